// The spot printout byte for byte: heading, body lines at their columns, a
// page break by the control file's page length, the closing line.
#include "postbuy/yx03a/spotprn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "common/lists/dates.h"
#include "common/link/linkrec.h"
#include "formats/ctlfile.h"
#include "postbuy/yx03a/spotfile.h"
#include "postbuy/yx03a/spotline.h"
#include "tests/support/machine.h"

namespace {

// `size` counts the NUL, as HEAD_LEN and BODY_LEN do: 104 gives 103 characters, CR and LF
// included. Each text replaces as many characters as it is long, so the length stays the same.
std::string line(int size, std::initializer_list<std::pair<int, std::string>> texts) {
    std::string b(size - 1, ' ');
    b[0] = '\r';
    b[1] = '\n';
    for (const auto& t : texts) b.replace(t.first, t.second.size(), t.second);
    return b;
}

// Prints into the machine's printer file and compares the bytes. Three spots at ten lines a page
// give both kinds of page break: one between spots, and one after the last spot, which leaves a
// heading alone above the closing line.
TEST(SpotPrn, PrintsTheInvoiceByteForByte) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    CtlRecord ctl;
    std::strcpy(ctl.lines, "10");
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl_build(ctl)));
    std::strcpy(schname, "SPRING91");
    std::strcpy(hdr_station, "WBB+");
    std::strcpy(hdr_date1, "03/04/91");
    std::strcpy(hdr_date2, "03/10/91");
    std::strcpy(hdr_invoice, "INV1");
    std::strcpy(hdr_contract, "C77");
    LLSTHEAD* list = nullptr;
    ASSERT_EQ(LLSTCREA(&list, 'b', 'f', SPOTLINE_LEN, 0, 0), 0);
    const char* costs[] = {"   250", "  1200", "     5"};
    for (int i = 0; i < 3; i++) {
        SpotLine l;
        // Also sets state, record and mark, which line_text does not touch; the day is copied in
        // separately for the same reason.
        line_empty(&l);
        // The short film AB and the empty OV show that missing characters are printed as blanks.
        line_text(&l, "03/04/91", "06:00p", costs[i], " 30", i == 1 ? "AB" : "FILM1234", "EN",
                  i == 0 ? "O" : "", "100");
        std::strcpy(l.day, "Mon");
        uint8_t node[SPOTLINE_LEN];
        line_put(l, node);
        ASSERT_EQ(LLSTADD(list, node), 0);
    }
    ASSERT_EQ(spotprn(list), 0);
    LLSTCLOS(list);
    std::string got;
    {
        // Opened as binary so that CR LF, form feeds and zero bytes are compared as written.
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        got = s.str();
    }
    ASSERT_GT(got.size(), 100u);
    // the control file's three set-up codes (none: zero bytes) come first
    std::string time = got.substr(3 + 103 + 89, 8);
    // The clock may move on between the print and this call, so the expected text takes the time
    // from the output, and only its hour is compared with the new reading.
    char today[9], now[9];
    GETDTIME(today, now);
    std::string blank = line(104, {});
    std::string head = blank +
                       line(104, {{2, "Date: "}, {8, today}, {38, "S P O T   P R I N T O U T"},
                                  {83, "Time: "}, {89, time}}) +
                       blank +
                       line(104, {{5, "STATION:      "}, {19, "WBB+"}, {80, " INVOICE: "}, {90, "INV1"}}) +
                       line(104, {{5, "INVOICE DATE: "}, {19, "03/04/91"}, {27, " - "}, {30, "03/10/91"},
                                  {80, "CONTRACT: "}, {90, "C77"}}) +
                       blank +
                       line(104, {{11, "MM/DD/YY"}, {24, "DAY"}, {33, "TIME"}, {44, "COST"}, {54, "DUR"},
                                  {64, "FILM"}, {76, "DP"}, {83, "OV"}, {90, "ADJ"}}) +
                       blank;
    // DP is printed three wide, so EN gets a blank behind it; film and OV are passed in already
    // padded.
    auto body = [](const char* cost, const char* film, const char* ov) {
        return line(102, {{11, "03/04/91"}, {24, "Mon"}, {32, "06:00p"}, {43, cost}, {54, " 30"},
                          {62, film}, {75, "EN "}, {83, ov}, {89, "100"}});
    };
    // ten lines a page: the heading's eight and two spots, then a form feed
    std::string want = std::string(3, '\0') + head + body("   250", "FILM1234", "O") + body("  1200", "AB      ", " ") +
                       "\f" + "\r\n" + head + body("     5", "FILM1234", " ") + "\f" + "\r\n" + head +
                       "\r\n\r\nSchedule in use: SPRING91\r\n" + "\f";
    EXPECT_EQ(time.substr(0, 3), std::string(now, 3));
    EXPECT_EQ(got, want);
}

}  // namespace
