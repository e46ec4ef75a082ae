// Other application lists for tests of the application menu: none, five,
// twelve, and thirteen lines with one title too long for its slot.
#include <string>

#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"

namespace {

const char* const titles[] = {
    "POST-BUY ANALYSIS", "TELEVISION BUYING", "RADIO BUYING AND PLANNING", "RADIO PLANNER",
    "TEN LETTER",        "INVOICE MATCHING",  "STATION REPORTS",           "MARKET SUMMARIES",
    "BOOK VIEWER",       "SIGNAL-TRACE",      "QUALITATIVE DATA",          "UTILITIES",
    "A THIRTEENTH TITLE",
};

std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(titles[i]) + "\r\n";
    return text;
}

}  // namespace

const char* sample_app_title(int line) { return titles[line - 1]; }

bool write_app_lists(const std::string& root) {
    std::string var = root + "/variants/";
    std::string thirteen = lines(13);
    // line 12 longer than the 31 columns of its field
    thirteen.replace(thirteen.find("UTILITIES"), 9, "UTILITIES AND HOUSEKEEPING OF THE DATA");
    return host_write(var + "yex-0.app", std::string()) && host_write(var + "yex-5.app", lines(5)) &&
           host_write(var + "yex-12.app", lines(12)) && host_write(var + "yex-13.app", thirteen);
}
