// The installation's settings: client.ctl, the application list and the
// year file of \kvrmenu\, and other versions of them for tests.
#include <cstring>

#include "formats/ctlfile.h"
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"

namespace {

// 66 lines, condensed print (SI, 15), form feed 12, eight lines per inch
// (ESC '0': 27 then 48), diskettes in A:, data on C:.
CtlRecord sample_ctl() {
    CtlRecord r;
    strcpy(r.lines, "66");
    strcpy(r.cpi, "15");
    strcpy(r.ffeed, "12");
    strcpy(r.lpi, "27");
    strcpy(r.lpi2, "48");
    r.loaddrive = 'A';
    r.datadrive = 'C';
    return r;
}

// The titles of yex.app; the line number is menu's exit code.
const char* const applications[] = {
    "POST-BUY ANALYSIS",
    "TELEVISION BUYING",
    "RADIO BUYING AND PLANNING",
};

}  // namespace

bool write_control_files(const std::string& root) {
    std::string menu = root + "/c/kvrmenu/";
    std::string var = root + "/variants/";
    CtlRecord colour = sample_ctl();
    CtlRecord mono = colour;
    mono.mono = true;
    CtlRecord optical = colour;
    optical.optical = true;
    CtlRecord blank = colour;   // the codes a new file starts with, and no set-up codes
    strcpy(blank.cpi, "  ");
    strcpy(blank.ffeed, "  ");
    strcpy(blank.lpi, "  ");
    strcpy(blank.lpi2, "  ");
    strcpy(blank.lines, "  ");
    // A line whose drive columns hold no letters (the screen never writes one).
    std::string corrupt = ctl_build(colour);
    corrupt[10] = '1';
    corrupt[12] = '2';

    std::string apps;
    for (const char* a : applications) apps += std::string(a) + "\r\n";

    return host_write(menu + "client.ctl", ctl_build(colour)) &&
           host_write(menu + "yex.app", apps) &&
           host_write(menu + "@#$.yr", std::string("1989\r\n")) &&
           host_write(var + "client-mono.ctl", ctl_build(mono)) &&
           host_write(var + "client-optical.ctl", ctl_build(optical)) &&
           host_write(var + "client-blank.ctl", ctl_build(blank)) &&
           host_write(var + "client-short.ctl", std::string("66\r\n")) &&
           host_write(var + "client-empty.ctl", std::string()) &&
           host_write(var + "client-corrupt.ctl", corrupt);
}
