// The buy file import from the header screen over the sample PC: the sample
// buy files taken over and saved, their files checked against the buy's own
// contents; a buy of an unknown market taken without it; every malformed buy
// refused with nothing changed.
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "formats/buyfile.h"
#include "postbuy/shared/pbworkrec.h"
#include "postbuy/shared/thsnds.h"
#include "tests/yx03a/hdrrun.h"

namespace {

using V = std::vector<std::string>;

// The tests share one pattern: they build a buy in memory, run the program on the buy file of the
// same name, then compare the screens and the saved files with that buy. The base fixture's SetUp
// has already put the market lists and the sample buy files on the machine.
class Import : public HdrRun {};

// Looks a sample market up by its code. A code that is not in the list gives the first market
// instead of a failure, so a new test must pass a code the sample data really has.
const SampleMarket& market(int code) {
    for (const SampleMarket& m : sample_markets())
        if (m.code == code) return m;
    return sample_markets().front();
}

std::string upper(std::string s) {
    // toupper is defined for unsigned char values and EOF, so a char that may be negative goes
    // through unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Gives a number as it stands in a five-character field, right-justified: 105 becomes "  105".
// Callers that check a four-character field drop the first character with substr(1), which is
// right for values up to 9999.
std::string code5(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%5d", n);
    return b;
}

// Reads a 16-bit value stored low byte first. The bytes pass through uint8_t because a plain char
// of 0x80 or more could be negative and would spoil the other half when the two are joined.
int16_t i16(const std::string& s, size_t o) {
    return static_cast<int16_t>(static_cast<uint8_t>(s[o]) | static_cast<uint8_t>(s[o + 1]) << 8);
}
// Joins two 16-bit halves, the low one first. The low half goes through uint16_t before it is
// widened; a low half of 0xFFFF would otherwise extend its sign and overwrite the high half.
int32_t i32(const std::string& s, size_t o) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(i16(s, o))) |
                                static_cast<uint32_t>(static_cast<uint16_t>(i16(s, o + 2))) << 16);
}

// Reads a seven-character thousands field back as a number. A field that cannot be read is
// reported with its text, but the test goes on, so one bad figure does not hide the ones after it.
double th(const char* f) {
    double v = -1;
    EXPECT_TRUE(thsnds_get(f, &v)) << std::string(f, 7);
    return v;
}

// The typed records of a post-buy file after reca, recb and recc.
std::vector<std::string> typed_records(const std::string& pbh) {
    // Walks the file from the end of the three fixed records, taking the length of each record
    // from its type byte. Records are returned whole, type byte included, so the offsets used by
    // the tests count from that byte.
    std::vector<std::string> out;
    size_t o = RECA_LEN + RECB_LEN + RECC_LEN;
    while (o < pbh.size()) {
        size_t n = 0;
        switch (pbh[o]) {
        case 'D': n = RECD_LEN; break;
        case 'E': n = RECE_LEN; break;
        case 'F': n = RECF_LEN; break;
        // The slot list is the one type of varying length: the 16-bit number after its type byte
        // counts the bytes that follow the header.
        case 'S': n = RECS_HDR + static_cast<size_t>(i16(pbh, o + 1)); break;
        case 'G': n = RECG_LEN; break;
        case 'Z': n = RECZ_LEN; break;
        // Without a known type there is no length to step by, so the walk stops here and returns
        // the records read so far.
        default: ADD_FAILURE() << "type byte " << int(pbh[o]); return out;
        }
        out.push_back(pbh.substr(o, n));
        o += n;
    }
    return out;
}

// Takes two sample buys through import, flight dates and save, then checks the four places the
// data ends up: the screen, the post-buy file, the estimates and the match file. The expected
// values come from the buy in memory, not from a stored copy of the output.
TEST_F(Import, SampleBuysAreTakenOverAndSavedWithTheirContents) {
    for (int code : {105, 217}) {
        SCOPED_TRACE(code);
        const SampleMarket& mk = market(code);
        BuyFile buy = sample_buy(mk);
        std::string name = upper(mk.buy_name);
        // The import leaves the cursor on the first flight date, so the dates can be typed
        // straight after the snapshot. October 2, 1989 is a Monday and day 275 of the year, which
        // the week checks on the match file further down rely on.
        RunResult r = run(script({
            "Enter", "Enter", "\"" + std::string(mk.buy_name) + "\"", "Enter",
            "@expect 5 29 \"Import the buy file of this name?\"", "Enter",   // YES
            "@snap imported",
            "\"100289\"", "Enter", "\"122489\"", "F10", "Right*2", "Enter",    // SAVE & QUIT
            "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
        }));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(elog(), "");
        Snapshot s = snap("imported");
        EXPECT_EQ(snap_text(s, 7, 12, 25), pad(buy.hdr.agency.text, 25));
        EXPECT_EQ(snap_text(s, 11, 12, 25), pad(upper(buy.hdr.brand.text), 25));
        EXPECT_EQ(snap_text(s, 7, 46, 3), std::to_string(code));
        EXPECT_EQ(snap_text(s, 7, 50, 26), pad(mk.name, 26));
        EXPECT_EQ(snap_text(s, 15, 51, 22), "HH      W25-54  A18-49");
        // The highlighted box tells which impressions type was chosen: column 64 when the buy's
        // area is set, column 51 when it is not. The saved header has the same choice as 'S' or
        // 'D'.
        EXPECT_EQ(snap_attr(s, 9, buy.hdr.area ? 64 : 51), 30);   // the impressions type of the buy
        EXPECT_EQ(snap_attr(s, 11, 64), 30);                      // four-week averages
        EXPECT_EQ(s.cursor_row, 13);                              // on FLDATE1
        EXPECT_EQ(s.cursor_col, 12);

        // The post-buy file.
        std::string pbh = machine_read(m, post(name + ".PBH"));
        ASSERT_FALSE(pbh.empty());
        Sched h = sched(pbh);
        EXPECT_EQ(std::string(h.a.brand, 25), pad(upper(buy.hdr.brand.text), 25));
        EXPECT_EQ(std::string(h.b.client, 25), pad(buy.hdr.client.text, 25));
        EXPECT_EQ(std::string(h.b.camp, 25), pad(buy.hdr.campaign.text, 25));
        EXPECT_EQ(std::string(h.a.mktcode, 3), std::to_string(code));
        EXPECT_EQ(h.a.imptype, buy.hdr.area ? 'S' : 'D');
        EXPECT_EQ(h.a.avgtype, 'F');
        // An imported buy brings estimates with it, so the kind is 'D'; a header typed in by hand
        // is saved with 'N'.
        EXPECT_EQ(h.c.estkind, 'D');
        EXPECT_EQ(h.c.projprec, buy.hdr.hundreds_mode ? '1' : '0');
        char budget[8];
        // The budget is right-justified in seven characters, while the GRP goal below is
        // left-justified and filled with blanks to four.
        std::snprintf(budget, sizeof budget, "%7d", buy.hdr.budget);
        EXPECT_EQ(std::string(h.c.budget, 7), budget);
        EXPECT_EQ(std::string(h.c.grp, 4), pad(std::to_string(buy.hdr.grp_goal), 4));
        std::vector<std::string> recs = typed_records(pbh);
        std::vector<std::string> e, f, g;
        std::vector<std::string> sl;
        // Sorts the records by type and keeps their file order within a type, since the checks
        // below pair them with the buy by position. Slot lists are stored without their header, so
        // they can be compared directly with joined call letters.
        for (const std::string& x : recs) {
            if (x[0] == 'E') e.push_back(x);
            if (x[0] == 'F') f.push_back(x);
            if (x[0] == 'S') sl.push_back(x.substr(RECS_HDR));
            if (x[0] == 'G') g.push_back(x);
        }
        // The loop uses the same index for the records and the buy's stations, so a wrong count
        // must end the test here.
        ASSERT_EQ(e.size(), buy.stations.size());
        std::map<int, std::string> calls;
        for (size_t i = 0; i < e.size(); i++) {
            const std::string& n = buy.stations[i].name.text;
            EXPECT_EQ(e[i].substr(1, 5), code5(buy.stations[i].code));
            // The station name is split in the record: its first four characters at offset 6, a
            // blank at 10, the fifth character at 11 and the sixth, if there is one, at 12.
            EXPECT_EQ(e[i].substr(6, 4), n.substr(0, 4));
            EXPECT_EQ(e[i][10], ' ');
            EXPECT_EQ(e[i][11], n[4]);
            EXPECT_EQ(e[i][12], n.size() > 5 ? n[5] : ' ');
            EXPECT_EQ(e[i][17], 'Y');
            // Keeps the six characters from offset 6, that is four letters, the blank and the
            // fifth character. The slot lists name their stations in this form.
            calls[buy.stations[i].code] = e[i].substr(6, 6);
        }
        // Dayparts grouped by code in the order of each code's first appearance.
        std::vector<const BuyDaypart*> order;
        // Builds the expected order. The first time a code is met, the dayparts with that code are
        // taken together, and later meetings are skipped so that none is listed twice. Codes A, B,
        // A come out as A, A, B.
        std::vector<std::string> seen;
        for (const BuyDaypart& d : buy.dayparts) {
            if (std::find(seen.begin(), seen.end(), d.code.text) != seen.end()) continue;
            seen.push_back(d.code.text);
            for (const BuyDaypart& x : buy.dayparts)
                if (x.code.text == d.code.text) order.push_back(&x);
        }
        ASSERT_EQ(f.size(), order.size());
        ASSERT_EQ(sl.size(), order.size());
        for (size_t i = 0; i < f.size(); i++) {
            EXPECT_EQ(f[i].substr(1, 3), pad(order[i]->code.text, 3));
            EXPECT_EQ(f[i].substr(4, 14), pad(order[i]->definition.text, 14));
            EXPECT_EQ(static_cast<uint8_t>(f[i][28]), order[i]->days);
            // A slot list is the call letters of the daypart's stations run together, six
            // characters a station, in the order the daypart names them. A daypart with three
            // stations gives 18 characters.
            std::string want;
            for (int16_t st : order[i]->stations) want += calls[st];
            EXPECT_EQ(sl[i], want);
        }
        // One spot line per daypart group and station, with its weekly counts.
        size_t totals = 0;
        for (const BuyGroup& gr : buy.groups) totals += gr.totals.size();
        ASSERT_EQ(g.size(), totals);
        size_t k = 0;
        for (const BuyGroup& gr : buy.groups)
            for (const BuyTotal& t : gr.totals) {
                EXPECT_EQ(g[k].substr(1, 5), code5(t.station));
                EXPECT_EQ(g[k].substr(6, 3), pad(gr.code.text, 3));
                // The weekly counts follow the type byte, the five-character station code and the
                // three-character daypart code, so they start at offset 9 and take two bytes a
                // week: week index 3 is at 15.
                for (int w = 0; w < BUY_WEEKS; w++) EXPECT_EQ(i16(g[k], 9 + 2 * w), t.week[w]);
                k++;
            }
        // The closing record carries the buy's code and revision, each in four bytes, so the saved
        // schedule can be traced to the buy it came from.
        const std::string& z = recs.back();
        ASSERT_EQ(z[0], 'Z');
        EXPECT_EQ(static_cast<uint32_t>(i32(z, 1)), buy.buy_code);
        EXPECT_EQ(static_cast<uint32_t>(i32(z, 5)), buy.revision);

        // The estimates: one record per group and station, then one total per
        // station whose figures are the sums of its dayparts'.
        DbcRecs pbe = dbc_records(machine_read(m, post(name + ".PBE")));
        // A station may appear in several groups but gets a single total record, so its code is
        // collected in a set.
        std::set<int> with_totals;
        for (const BuyGroup& gr : buy.groups)
            for (const BuyTotal& t : gr.totals) with_totals.insert(t.station);
        ASSERT_EQ(pbe.recs.size(), totals + with_totals.size());
        // The index runs on through both parts of the estimates file: first over the group and
        // station records in the buy's order, then, without being reset, over the station totals
        // behind them.
        k = 0;
        std::map<std::string, double> sum_th, sum_spots;
        for (const BuyGroup& gr : buy.groups)
            for (const BuyTotal& t : gr.totals) {
                pbest_rec x;
                get_pbest(reinterpret_cast<const uint8_t*>(pbe.recs[k].data()), &x);
                EXPECT_EQ(std::string(x.stncode, 5), code5(t.station));
                EXPECT_EQ(std::string(x.dptcode, 3), pad(gr.code.text, 3));
                EXPECT_EQ(x.stn_day, 'D');
                EXPECT_EQ(std::string(x.nospots, 4), code5(t.spots).substr(1));
                EXPECT_EQ(std::atol(std::string(x.cost, 7).c_str()), std::lround(t.cost));
                // The figure went through text and lost digits. The tolerance covers rounding to
                // one decimal, which is off by 0.05 at most, and a little for the float
                // arithmetic.
                EXPECT_NEAR(th(x.thsnds[0]), t.thousands[0], 0.051);
                EXPECT_EQ(std::atoi(std::string(x.grps[1], 4).c_str()), std::lround(t.grp[1]));
                sum_th[code5(t.station)] += th(x.thsnds[0]);
                sum_spots[code5(t.station)] += t.spots;
                k++;
            }
        // The flag byte follows the five-character station code and the three-character daypart
        // code, hence index 8: 'D' marks a daypart's estimate and 'S' a station total.
        for (; k < pbe.recs.size(); k++) EXPECT_EQ(pbe.recs[k][8], 'S');   // the station totals
        EXPECT_FALSE(exists(name + ".PBS"));   // no spots yet

        // The match file: the H record and one E record per ordered spot and
        // week, the weeks counted from the Monday of the flight's start.
        DbcRecs pbm = dbc_records(machine_read(m, post(name + ".PBM")));
        // A line of several spots becomes as many records, so the expected count is the sum of the
        // spots and not the number of lines. The H record adds one.
        size_t spots = 0;
        for (const BuyLine& l : buy.lines) spots += static_cast<size_t>(l.spots);
        ASSERT_EQ(pbm.recs.size(), 1 + spots);
        mtchrec hr;
        get_mtch(reinterpret_cast<const uint8_t*>(pbm.recs[0].data()), &hr);
        EXPECT_EQ(hr.rectype, 'H');
        EXPECT_EQ(std::string(hr.m_status, 4), "0000");
        EXPECT_EQ(hr.deg_mtch, '1');
        k = 1;
        for (const BuyLine& l : buy.lines)
            for (int w = 0; w < BUY_WEEKS; w++)
                for (int n = 0; n < l.week[w]; n++, k++) {
                    // The index moves on with the innermost loop, once a spot. A line with weeks
                    // 2, 0, 1 takes three records, two for the first week and one for the third.
                    mtchrec x;
                    get_mtch(reinterpret_cast<const uint8_t*>(pbm.recs[k].data()), &x);
                    EXPECT_EQ(x.rectype, 'E');
                    EXPECT_EQ(std::string(x.stncode, 5), code5(l.station));
                    EXPECT_EQ(x.days, l.days);
                    EXPECT_EQ(x.st_qh, l.start);
                    EXPECT_EQ(x.end_qh, l.end);
                    // The date is year and day of the year, 89275 being October 2, 1989. The
                    // second week starts on 89282. Plain addition holds while the week starts in
                    // 1989, which from this date is up to week index 12 (89359).
                    EXPECT_EQ(x.wk_jul, 89275 + 7 * w);
                    EXPECT_EQ(x.newval, 0);
                    // The length is stored without its inch mark and right-justified in three
                    // characters: 30" becomes " 30". The subtraction needs a length of at most
                    // three characters before the mark.
                    EXPECT_EQ(std::string(x.dur, 3), pad("", 3 - l.length.text.substr(0, l.length.text.find('"')).size()) +
                                                         l.length.text.substr(0, l.length.text.find('"')));
                    EXPECT_EQ(std::string(x.filmnum, 8), pad(l.film.text, 8));
                    EXPECT_EQ(std::atol(std::string(x.cost, 6).c_str()), std::lround(l.spot_cost));
                    EXPECT_EQ(x.mdata[0].rating, l.est_rating[0]);
                    // The flag is 1 when the buy's estimated rating differs from its projected
                    // one, and 0 when the two are equal.
                    EXPECT_EQ(x.mdata[0].rtg_given, l.est_rating[0] != l.proj_rating[0] ? 1 : 0);
                }
        for (const char* w : {"WORK.PBE", "WORK.PBS", "SPTS_WK.TMP", "WORK.PBH"})
            EXPECT_FALSE(exists(w)) << w;
    }
}

// The offer to import comes again for the next new schedule after one was
// left, and NO keeps the schedule as typed.
TEST_F(Import, EachNewScheduleIsOfferedItsBuyFile) {
    // The first schedule is left before a name is typed, so the offer tested here is the one made
    // to the second schedule in the same session.
    RunResult r = run(script({
        "Enter", "Enter", "Esc",                  // ENTER, the header left at once
        "Enter", "\"buy105\"", "Enter",           // ENTER again
        "@expect 5 29 \"Import the buy file of this name?\"", "Right", "Enter",   // NO
        "@snap kept", "Esc", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot s = snap("kept");
    // A blank agency and no match file among the work files show that NO brought nothing over from
    // the buy.
    EXPECT_EQ(snap_text(s, 7, 12, 25), pad("", 25));
    EXPECT_EQ(s.cursor_row, 7);   // on AGENCY, after the name
    EXPECT_FALSE(exists("WORK.PBM"));
}

// A spot line whose weeks hold fewer spots than the line: the rest are
// dropped, counted on the bottom line.
TEST_F(Import, SpotsOutsideTheWeeksAreDroppedAndCounted) {
    BuyFile buy = sample_buy(market(105));
    BuyLine& l = buy.lines[0];
    // The line claims five spots, but its weeks are cleared and then set to 2 and 2, so exactly
    // one spot has no week. The message must count that one.
    l.spots = 5;
    std::fill(std::begin(l.week), std::end(l.week), int16_t{0});
    l.week[0] = l.week[1] = 2;
    std::vector<uint8_t> bytes = buy_encode(buy);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\SHORTWK.BUY", std::string(bytes.begin(), bytes.end())));
    RunResult r = run(script({
        "Enter", "Enter", "\"shortwk\"", "Enter", "Enter",
        "@expect 24 0 \"1 spot(s) dropped; not assigned to a week in Quilbexer. Press any key.\"", "Enter",
        "\"100289\"", "Enter", "\"122489\"", "F10", "Right*2", "Enter", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    size_t spots = 0;
    for (const BuyLine& x : buy.lines) spots += static_cast<size_t>(x.spots);
    DbcRecs pbm = dbc_records(machine_read(m, post("SHORTWK.PBM")));
    // The sum includes the changed line with its five spots. The H record adds one and the dropped
    // spot takes one away.
    ASSERT_EQ(pbm.recs.size(), 1 + spots - 1);
    std::string weeks;
    // The changed line is the first of the buy, so its four remaining spots are records 1 to 4,
    // right behind the H record. Two in the first week and two in the second give "1122".
    for (int k = 1; k <= 4; k++) {
        mtchrec x;
        get_mtch(reinterpret_cast<const uint8_t*>(pbm.recs[k].data()), &x);
        weeks += std::to_string((x.wk_jul - 89275) / 7 + 1);
    }
    EXPECT_EQ(weeks, "1122");
}

// Spots of the buy's last week are kept in that week, and an estimate's cost
// is rounded to the dollar, not cut.
TEST_F(Import, TheLastWeeksSpotsAndRoundedCostsAreTaken) {
    BuyFile buy = sample_buy(market(105));
    BuyLine& l = buy.lines[0];
    // The line's count agrees with its weeks here, so nothing may be dropped even though both
    // spots stand in the last week the buy format has.
    l.spots = 2;
    std::fill(std::begin(l.week), std::end(l.week), int16_t{0});
    l.week[BUY_WEEKS - 1] = 2;
    // A half is exact in a float, so this figure tells rounding from cutting: rounded it is 1235,
    // cut it would be 1234. It lies in the first total of the first group, which becomes the first
    // estimates record.
    buy.groups[0].totals[0].cost = 1234.5f;
    std::vector<uint8_t> bytes = buy_encode(buy);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\LASTWK.BUY", std::string(bytes.begin(), bytes.end())));
    RunResult r = run(script({
        "Enter", "Enter", "\"lastwk\"", "Enter", "Enter", "@snap taken",
        "\"082889\"", "Enter", "\"120389\"", "F10", "Right*2", "Enter", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_row(snap("taken"), 24), "");   // nothing dropped
    // fourteen weeks from Monday, August 28, 1989
    size_t spots = 0;
    for (const BuyLine& x : buy.lines) spots += static_cast<size_t>(x.spots);
    DbcRecs pbm = dbc_records(machine_read(m, post("LASTWK.PBM")));
    ASSERT_EQ(pbm.recs.size(), 1 + spots);
    std::string weeks;
    for (int k = 1; k <= 2; k++) {
        mtchrec x;
        get_mtch(reinterpret_cast<const uint8_t*>(pbm.recs[k].data()), &x);
        // The flight starts on 89240, so the last week starts 13 weeks later on 89331, and (89331
        // - 89240) / 7 + 1 is 14. The blank keeps two-digit weeks apart.
        weeks += std::to_string((x.wk_jul - 89240) / 7 + 1) + " ";
    }
    EXPECT_EQ(weeks, "14 14 ");
    pbest_rec e;
    get_pbest(reinterpret_cast<const uint8_t*>(dbc_records(machine_read(m, post("LASTWK.PBE"))).recs[0].data()), &e);
    EXPECT_EQ(std::string(e.cost, 7), "   1235");
}

// A figure too long for its field is a run of '*', never its first digits.
TEST_F(Import, FiguresTooLongForTheirFieldsBecomeStars) {
    BuyFile buy = sample_buy(market(105));
    // The cost has nine digits for a field of seven, the spot cost below seven for six, and the
    // length four for three. The thousands figure does not fit its seven characters either.
    buy.groups[0].totals[0].cost = 123456789.0f;
    buy.groups[0].totals[0].thousands[0] = 1234567.0f;
    buy.lines[0].spot_cost = 1234567.0f;
    buy.lines[0].length = countstr("1200\"");
    std::vector<uint8_t> bytes = buy_encode(buy);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\BIGFIG.BUY", std::string(bytes.begin(), bytes.end())));
    RunResult r = run(script({
        "Enter", "Enter", "\"bigfig\"", "Enter", "Enter",
        "\"100289\"", "Enter", "\"122489\"", "F10", "Right*2", "Enter", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    pbest_rec e;
    get_pbest(reinterpret_cast<const uint8_t*>(dbc_records(machine_read(m, post("BIGFIG.PBE"))).recs[0].data()), &e);
    EXPECT_EQ(std::string(e.cost, 7), "*******");
    EXPECT_EQ(std::string(e.thsnds[0], 7), "*******");
    mtchrec x;
    // Record 0 of the match file is the H record, so the first spot is record 1.
    get_mtch(reinterpret_cast<const uint8_t*>(dbc_records(machine_read(m, post("BIGFIG.PBM"))).recs[1].data()), &x);
    EXPECT_EQ(std::string(x.cost, 6), "******");
    EXPECT_EQ(std::string(x.dur, 3), "***");
}

// Adds up the daypart records as they stand in the saved file and compares the sums with the saved
// totals. Because both sides were read back from the same file, the tolerance can be much tighter
// than in the comparison with the buy's own figures.
TEST_F(Import, StationTotalsAreTheSumsOfTheirDayparts) {
    const SampleMarket& mk = market(105);
    BuyFile buy = sample_buy(mk);
    std::string name = upper(mk.buy_name);
    RunResult r = run(script({
        "Enter", "Enter", "\"" + std::string(mk.buy_name) + "\"", "Enter", "Enter",
        "\"100289\"", "Enter", "\"122489\"", "F10", "Right*2", "Enter", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    DbcRecs pbe = dbc_records(machine_read(m, post(name + ".PBE")));
    std::map<std::string, double> sum_th, sum_spots;
    size_t k = 0;
    for (; k < pbe.recs.size() && pbe.recs[k][8] == 'D'; k++) {
        pbest_rec x;
        get_pbest(reinterpret_cast<const uint8_t*>(pbe.recs[k].data()), &x);
        sum_th[std::string(x.stncode, 5)] += th(x.thsnds[0]);
        sum_spots[std::string(x.stncode, 5)] += std::atof(std::string(x.nospots, 4).c_str());
    }
    // At least one station total must follow the daypart records; without this the loop below
    // could run over nothing and the test would pass unchecked.
    ASSERT_LT(k, pbe.recs.size());
        for (; k < pbe.recs.size(); k++) {
            pbest_rec x;
            get_pbest(reinterpret_cast<const uint8_t*>(pbe.recs[k].data()), &x);
            std::string st(x.stncode, 5);
            EXPECT_EQ(x.stn_day, 'S');
            // A station that had no daypart records gets a sum of zero from the map, so a total
            // with figures for it fails here.
            EXPECT_NEAR(th(x.thsnds[0]), sum_th[st], 0.001) << st;
            EXPECT_EQ(std::atof(std::string(x.nospots, 4).c_str()), sum_spots[st]);
        }
}

// A buy whose market the names file does not give: the ARB buy of the sample
// (market 1212, as the buying program writes it) and a KVR code missing from
// the list. The message shows, the market stays as it was in the form and
// the saved header, and the rest of the buy is taken and kept by the save.
TEST_F(Import, ABuyOfAnUnknownMarketIsTakenWithoutItsMarket) {
    struct Case {
        const char* name;
        int16_t market;
        const char* message;
    };
    // The two cases go wrong at different points and have their own messages: 1212 is refused as a
    // market code, while 330 is accepted as a code but not found in the names.
    const Case cases[] = {
        {"BUY212", 1212, "Invalid market from Quilbexer."},
        {"MKT330", 330, "Market code not found in the names file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuyFile buy = c.market == 1212 ? sample_buy(market(1212)) : sample_buy(market(105));
        // The program is given the name BUY212, so this makes sure that name leads to the sample
        // file whose contents are expected below.
        ASSERT_EQ(std::string(market(1212).buy_name), "buy212");
        buy.hdr.market = c.market;
        // The 1212 case uses the sample file already on the machine. The other is the 105 buy with
        // its market replaced, so it has to be written under its own name first.
        if (c.market != 1212) {
            std::vector<uint8_t> bytes = buy_encode(buy);
            ASSERT_TRUE(machine_write(m, std::string("C:\\KVRSPOT\\") + c.name + ".BUY",
                                      std::string(bytes.begin(), bytes.end())));
        }
        // The header insists on a market; the one typed is saved with the
        // rest of the buy.
        RunResult r = run(script({
            "Enter", "Enter", std::string("\"") + c.name + "\"", "Enter",
            "@expect 5 29 \"Import the buy file of this name?\"", "Enter",   // YES
            std::string("@expect 24 0 \"") + c.message + "\"", "@snap imported",
            "\"100289\"", "Enter", "\"122489\"", "F10", "@expect 24 0 \"This field is required\"",
            "\"105\"", "F10", "Right*2", "Enter",   // SAVE & QUIT
            "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
        }));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(elog(), "");
        Snapshot s = snap("imported");
        EXPECT_EQ(snap_attr(s, 24, 0), 7);                     // in white
        EXPECT_EQ(snap_text(s, 7, 46, 3), "   ");              // MARKET as it was
        EXPECT_EQ(snap_text(s, 7, 50, 26), pad("", 26));       // no market name
        EXPECT_EQ(snap_text(s, 7, 12, 25), pad(buy.hdr.agency.text, 25));
        EXPECT_EQ(snap_text(s, 11, 12, 25), pad(upper(buy.hdr.brand.text), 25));
        EXPECT_EQ(snap_text(s, 15, 51, 22), "HH      W25-54  A18-49");
        EXPECT_EQ(s.cursor_row, 13);   // on FLDATE1
        EXPECT_EQ(s.cursor_col, 12);

        // Flattens the groups into two parallel lists, so that one index serves the estimates, the
        // spot lines and their daypart codes. The pointers lead into the buy, which must not
        // change while they are in use.
        std::vector<const BuyTotal*> totals;
        std::vector<std::string> codes;
        std::set<int> with_totals;
        for (const BuyGroup& gr : buy.groups)
            for (const BuyTotal& t : gr.totals) {
                totals.push_back(&t);
                codes.push_back(pad(gr.code.text, 3));
                with_totals.insert(t.station);
            }
        // The estimates of each group and station, then the station totals.
        DbcRecs pbe = dbc_records(machine_read(m, post(std::string(c.name) + ".PBE")));
        ASSERT_EQ(pbe.recs.size(), totals.size() + with_totals.size());
        for (size_t k = 0; k < totals.size(); k++) {
            pbest_rec x;
            get_pbest(reinterpret_cast<const uint8_t*>(pbe.recs[k].data()), &x);
            EXPECT_EQ(std::string(x.stncode, 5), code5(totals[k]->station));
            EXPECT_EQ(std::string(x.dptcode, 3), codes[k]);
            EXPECT_EQ(std::string(x.nospots, 4), code5(totals[k]->spots).substr(1));
            EXPECT_EQ(std::atol(std::string(x.cost, 7).c_str()), std::lround(totals[k]->cost));
            EXPECT_NEAR(th(x.thsnds[0]), totals[k]->thousands[0], 0.051);
        }
        for (size_t k = totals.size(); k < pbe.recs.size(); k++) EXPECT_EQ(pbe.recs[k][8], 'S');
        std::string pbh = machine_read(m, post(std::string(c.name) + ".PBH"));
        ASSERT_FALSE(pbh.empty());
        Sched h = sched(pbh);
        // The saved market is the one typed after the import in both cases; neither 1212 nor 330
        // may reach the file.
        EXPECT_EQ(std::string(h.a.mktcode, 3), "105");
        EXPECT_EQ(std::string(h.b.client, 25), pad(buy.hdr.client.text, 25));
        EXPECT_EQ(std::string(h.b.camp, 25), pad(buy.hdr.campaign.text, 25));
        char budget[8];
        std::snprintf(budget, sizeof budget, "%7d", buy.hdr.budget);
        EXPECT_EQ(std::string(h.c.budget, 7), budget);
        EXPECT_EQ(h.c.estkind, 'D');
        std::vector<std::string> e, f, g, z;
        for (const std::string& x : typed_records(pbh)) {
            if (x[0] == 'E') e.push_back(x);
            if (x[0] == 'F') f.push_back(x);
            if (x[0] == 'G') g.push_back(x);
            if (x[0] == 'Z') z.push_back(x);
        }
        ASSERT_EQ(e.size(), buy.stations.size());
        for (size_t i = 0; i < e.size(); i++) {
            EXPECT_EQ(e[i].substr(1, 5), code5(buy.stations[i].code));
            EXPECT_EQ(e[i].substr(6, 4), buy.stations[i].name.text.substr(0, 4));
        }
        EXPECT_EQ(f.size(), buy.dayparts.size());
        ASSERT_EQ(g.size(), totals.size());
        for (size_t k = 0; k < g.size(); k++) {
            EXPECT_EQ(g[k].substr(1, 5), code5(totals[k]->station));
            EXPECT_EQ(g[k].substr(6, 3), codes[k]);
            for (int w = 0; w < BUY_WEEKS; w++) EXPECT_EQ(i16(g[k], 9 + 2 * w), totals[k]->week[w]);
        }
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(static_cast<uint32_t>(i32(z[0], 1)), buy.buy_code);
        EXPECT_EQ(static_cast<uint32_t>(i32(z[0], 5)), buy.revision);

        // The ordered spots, one E record per spot and week, with the film.
        DbcRecs pbm = dbc_records(machine_read(m, post(std::string(c.name) + ".PBM")));
        size_t spots = 0;
        for (const BuyLine& l : buy.lines) spots += static_cast<size_t>(l.spots);
        // Makes sure the buy has spots at all, since the loop over them would otherwise check
        // nothing.
        ASSERT_GT(spots, 0u);
        ASSERT_EQ(pbm.recs.size(), 1 + spots);
        size_t k = 1;
        for (const BuyLine& l : buy.lines)
            for (int w = 0; w < BUY_WEEKS; w++)
                for (int n = 0; n < l.week[w]; n++, k++) {
                    mtchrec x;
                    get_mtch(reinterpret_cast<const uint8_t*>(pbm.recs[k].data()), &x);
                    EXPECT_EQ(x.rectype, 'E');
                    EXPECT_EQ(std::string(x.stncode, 5), code5(l.station));
                    EXPECT_EQ(x.wk_jul, 89275 + 7 * w);
                    EXPECT_EQ(std::string(x.filmnum, 8), pad(l.film.text, 8));
                }
    }
}

// A buy file the import cannot take: its name, its bytes and the fault the
// message names.
struct Bad {
    // The name serves three ends: the buy file on the disk, the name typed in the header and the
    // snapshot taken after the refusal. It must fit the eight characters of the name field.
    const char* name;
    std::vector<uint8_t> bytes;
    // The text the bottom line shows after the file name and a colon, as in "BAD01.BUY: not a buy
    // file".
    const char* fault;
};

// Makes thirteen files from one good buy, each spoiled in a single place, so that the message can
// be tied to that fault.
std::vector<Bad> bad_buys() {
    const BuyFile good = sample_buy(market(105));
    std::vector<Bad> out;
    // Spoils a fresh copy of the good buy and encodes it, so changes do not add up from one file
    // to the next. This depends on the encoder writing wrong values as they are given.
    auto add = [&](const char* name, const char* fault, auto change) {
        BuyFile b = good;
        change(b);
        out.push_back({name, buy_encode(b), fault});
    };
    std::vector<uint8_t> bytes = buy_encode(good);
    std::vector<uint8_t> kind = bytes;
    // Flipping one bit of the first byte is enough for the file to be taken as something other
    // than a buy.
    kind[0] ^= 1;
    out.push_back({"BAD01", kind, "not a buy file"});
    out.push_back({"BAD02", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2), "the file is short"});
    // the count of spot lines runs past the end of the file
    BuyFile nolines = good;
    nolines.lines.clear();
    std::vector<uint8_t> past = bytes;
    // With no lines, the encoded buy ends in the two-byte count of lines, so its size less two is
    // where that count stands in the full file as well. The bytes 30 75, low byte first, make it
    // 30000 lines, far more than the file holds.
    size_t at = buy_encode(nolines).size() - 2;
    past[at] = 0x30;
    past[at + 1] = 0x75;
    out.push_back({"BAD03", past, "the file is short"});
    add("BAD04", "a text longer than 261", [](BuyFile& b) { b.hdr.agency = countstr(std::string(300, 'A')); });
    // The quarter-hour faults sit just outside the range: 0 below it in a daypart, and 97 above it
    // in a spot line. The two places are tried separately, as are the day masks further down,
    // where 0x80 is the first value too high.
    add("BAD05", "a quarter-hour code outside 1-96", [](BuyFile& b) { b.dayparts[1].start = 0; });
    add("BAD06", "a quarter-hour code outside 1-96", [](BuyFile& b) { b.lines[2].end = 97; });
    add("BAD07", "a day mask above 0x7F", [](BuyFile& b) { b.dayparts[0].days = 0x80; });
    add("BAD08", "a day mask above 0x7F", [](BuyFile& b) { b.lines[0].days = 0xFF; });
    add("BAD09", "a daypart's station is missing", [](BuyFile& b) { b.dayparts[2].stations.push_back(9999); });
    add("BAD10", "a total's station is missing", [](BuyFile& b) { b.groups[0].totals[0].station = 9999; });
    add("BAD11", "a spot's station is missing", [](BuyFile& b) { b.lines[3].station = 9999; });
    add("BAD12", "unknown buy code", [](BuyFile& b) { b.buy_code = 0; });
    add("BAD13", "a daypart without a code", [](BuyFile& b) { b.groups[1].code = countstr_none(); });
    return out;
}

// Tries the bad files one after another in a single session on the same header, so anything a
// refused file left in the form would also show in the later snapshots.
TEST_F(Import, EveryMalformedBuyIsRefusedWithNothingChanged) {
    std::vector<Bad> bad = bad_buys();
    V lines = {"Enter", "Enter"};
    for (const Bad& b : bad) {
        if (!b.bytes.empty()) {
            ASSERT_TRUE(machine_write(m, std::string("C:\\KVRSPOT\\") + b.name + ".BUY",
                                      std::string(b.bytes.begin(), b.bytes.end())));
        }
        // One round: empty the name field, type the next name, accept the import, check the
        // message and dismiss it, take the snapshot, then go up to the name field again. The last
        // key matters, because the next round starts by clearing the field the cursor is in.
        lines.insert(lines.end(), {"Ctrl-End", "Backspace*9", std::string("\"") + b.name + "\"", "Enter",
                                   "Enter",   // YES
                                   std::string("@expect 24 0 \"") + b.name + ".BUY: " + b.fault + "\"",
                                   "Enter", std::string("@snap ") + b.name, "Up"});
    }
    lines.insert(lines.end(), {"Esc", "Esc", "Esc"});
    RunResult r = run(script(lines));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    for (const Bad& b : bad) {
        Snapshot s = snap(b.name);
        // The fields an import would fill are still blank, while the name typed by the user stays.
        EXPECT_EQ(snap_text(s, 7, 12, 25), pad("", 25)) << b.name;   // AGENCY as it was
        EXPECT_EQ(snap_text(s, 7, 46, 3), "   ") << b.name;          // no market
        EXPECT_EQ(snap_text(s, 15, 51, 6), "      ") << b.name;
        EXPECT_EQ(snap_text(s, 4, 16, 8), pad(b.name, 8)) << b.name;
    }
    for (const char* w : {"WORK.PBM", "SPTS_WK.TMP", "WORK.PBH"}) EXPECT_FALSE(exists(w)) << w;
    // Esc left new empty work files behind, as it does for a schedule typed in
    EXPECT_EQ(dbc_records(machine_read(m, post("WORK.PBE"))).recs.size(), 0u);
    EXPECT_EQ(elog(), "");
}

}  // namespace
