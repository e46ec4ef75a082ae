// ATL89INV: the buy of ATL89BUY with typed station invoices, as a session
// leaves it after the match menu built the aired spots and invoice records,
// the invoice matching worked on them, and spot entry changed spots since.
//
// Invoices (station WAAA is the buy's first station, WBBB its second):
//   I1  WAAA A-4001  10/30/89-11/26/89  spots 1-4: 1 and 2 paired (pairs 1, 2),
//                                        3 approved by hand, 4 disapproved
//   I2  WAAA A-4002  10/31/89-11/26/89  spot 5, unmatched (a day after I1)
//   I3  WBBB B-4001  10/30/89-11/26/89  spots 6 (paired, pair 1) and 7
// I1 and I3 are matched (DEG_MTCH 1), the file is "0001". Then typed since:
//   spot 1 moved to I2; spot 2's cost changed; spots 6 and 7 deleted (I3 is
//   left without spots); spot 8 new on I1; spot 9 new on a new invoice
//   I4  WBBB B-4002  11/27/89-12/31/89; spot 10 entered and deleted again.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/link/linkrec.h"
#include "invoice/shared/pbmupd.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "tools/sampledata/invoices.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *I1 = "103089", *I2 = "103189", *IE = "112689";

// A record of the open match or spots file, and its write-back.
template <class R, int LEN> R read_rec(dbcfile* f, int32_t r, void (*get)(const uint8_t*, R*)) {
    uint8_t b[LEN], del = 0;
    dbgetr(f, r, b, &del);
    R x;
    get(b, &x);
    return x;
}

template <class R, int LEN> void write_rec(dbcfile* f, int32_t r, const R& x, void (*put)(const R&, uint8_t*)) {
    uint8_t b[LEN];
    put(x, b);
    dbupdr(f, r, b);
}

mtchrec read_m(int32_t r) { return read_rec<mtchrec, MTCH_RECLEN>(fpmtch, r, get_mtch); }
void write_m(int32_t r, const mtchrec& m) { write_rec<mtchrec, MTCH_RECLEN>(fpmtch, r, m, put_mtch); }
pbact_rec read_s(int32_t r) { return read_rec<pbact_rec, ACT_RECLEN>(pbact, r, get_pbact); }
void write_s(int32_t r, const pbact_rec& s) { write_rec<pbact_rec, ACT_RECLEN>(pbact, r, s, put_pbact); }

void pair_text(char* field, int n) {
    char t[8];
    std::snprintf(t, sizeof t, "%4d", n);
    std::memcpy(field, t, 4);
}

// Pairs the spot's A record with the first unpaired E record of its station,
// as the invoice matching does.
void pair(int spot, int n) {
    const pbact_rec s = read_s(spot);
    mtchrec a = read_m(static_cast<int32_t>(s.pbmnum));
    int32_t count = 0;
    dbsize(fpmtch, &count);
    for (int32_t r = 2; r <= count; ++r) {
        mtchrec e = read_m(r);
        if (e.rectype != 'E' || std::memcmp(e.stncode, a.stncode, 5) != 0 ||
            std::memcmp(e.m_status, "0000", 4) != 0)
            continue;
        pair_text(e.m_status, n);
        std::memcpy(e.invdate, a.invdate, 6);
        e.deg_mtch = 0;
        write_m(r, e);
        break;
    }
    pair_text(a.m_status, n);
    a.appr = 'Y';
    a.newval = 0;
    write_m(static_cast<int32_t>(s.pbmnum), a);
}

// The invoice record of a station and first date.
int32_t invoice(const char* stn, const char* date) {
    int32_t count = 0;
    dbsize(fpmtch, &count);
    for (int32_t r = 2; r <= count; ++r) {
        mtchrec m = read_m(r);
        if (m.rectype == 'S' && std::memcmp(m.stncode, stn, 5) == 0 && std::memcmp(m.invdate, date, 6) == 0)
            return r;
    }
    return 0;
}

void matched(const char* stn, const char* date, int pairs) {
    const int32_t r = invoice(stn, date);
    mtchrec m = read_m(r);
    pair_text(m.m_status, pairs);
    m.wk_jul = pairs;
    m.deg_mtch = 1;
    write_m(r, m);
}

void typed_invoices(const BuyFile& buy) {
    const int waaa = buy.stations[0].code, wbbb = buy.stations[1].code;
    sample_aired({waaa, "PR", "110889", 57, "111989", "1200", "A-4001", I1, IE, 1}, -1);
    sample_aired({waaa, "EF", "110689", 45, "111989", "300", "A-4001", I1, IE, 2}, -1);
    sample_aired({waaa, "EM", "110789", 5, "111989", "150", "A-4001", I1, IE, 3}, -1);
    sample_aired({waaa, "PR", "111589", 57, "111989", "1200", "A-4001", I1, IE, 4}, -1);
    sample_aired({waaa, "EF", "110789", 45, "111989", "300", "A-4002", I2, IE, 1}, -1);
    sample_aired({wbbb, "PR", "110889", 57, "111989", "1100", "B-4001", I1, IE, 1}, -1);
    sample_aired({wbbb, "PR", "111589", 57, "111989", "1100", "B-4001", I1, IE, 2}, -1);

    // the match menu's first start, after the week dates and the index
    namesave = 0;
    mode = PB_ENTER;
    sav_pbm();
    pbm_cre();

    // the invoice matching
    pair(1, 1);
    pair(2, 2);
    pair(6, 1);
    pbact_rec s = read_s(3);
    mtchrec a = read_m(static_cast<int32_t>(s.pbmnum));
    a.appr = 'Y';
    a.man_mtch = 'M';
    write_m(static_cast<int32_t>(s.pbmnum), a);
    s = read_s(4);
    a = read_m(static_cast<int32_t>(s.pbmnum));
    a.appr = 'N';
    write_m(static_cast<int32_t>(s.pbmnum), a);
    s.bdar = 'D';
    write_s(4, s);
    char stn[8];
    std::snprintf(stn, sizeof stn, "%5d", waaa);
    matched(stn, I1, 2);
    std::snprintf(stn, sizeof stn, "%5d", wbbb);
    matched(stn, I1, 1);
    mtchrec h = read_m(1);
    std::memcpy(h.m_status, "0001", 4);
    write_m(1, h);

    // spot entry since
    s = read_s(1);
    std::memcpy(s.inv_dat1, I2, 6);
    set_field(s.invnum, 9, "A-4002");
    s.newval = 1;
    write_s(1, s);
    s = read_s(2);
    set_field(s.cost, 6, "   350");
    s.newval = 1;
    write_s(2, s);
    for (int32_t r : {6, 7}) {
        s = read_s(r);
        s.newval = 1;
        write_s(r, s);
        dbdelete(pbact, r);
    }
    sample_aired({waaa, "PR", "112089", 59, "111989", "1200", "A-4001", I1, IE, 5}, -1);
    sample_aired({wbbb, "PR", "112989", 57, "111989", "1100", "B-4002", "112789", "123189", 1}, -1);
    sample_aired({waaa, "EM", "111489", 5, "111989", "150", "A-4001", I1, IE, 6}, -1);
    dbdelete(pbact, 10);
    recc.firstspot = 89310;   // November 6, 1989
    recc.lastspot = 89333;    // November 29, 1989
}

}  // namespace

bool write_invoice_schedule() {
    if (!write_buy_schedule(SAMPLE_SCH_INV, typed_invoices)) return false;
    // kept apart from the schedules every session lists
    const fs::path to = fs::path("../..") / SAMPLE_INV_DIR;
    std::error_code ec;
    fs::create_directories(to, ec);
    for (const char* ext : {".pbe", ".pbh", ".pbm", ".pbs"}) {
        const std::string name = std::string("atl89inv") + ext;
        fs::rename(name, to / name, ec);
        if (ec) {
            std::fprintf(stderr, "sampledata: cannot move %s: %s\n", name.c_str(), ec.message().c_str());
            return false;
        }
    }
    return true;
}

bool copy_invoice_schedule(const std::string& machine_root) {
    std::error_code ec;
    fs::copy(fs::path(machine_root) / SAMPLE_INV_DIR, fs::path(machine_root) / "c/kvrpost", ec);
    return !ec;
}
