// Readers of the schedule's post-buy file into the report program's lists:
// the header records, the flight months, the reportable stations, the
// dayparts with their station lists and the week structure.
#include <cstdio>
#include <cstring>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "formats/le.h"
#include "platform/dos/dos.h"
#include "postbuy/yx03c/rpt.h"

// Loads the typed records of a schedule file into linked lists and a few globals. Apart from
// reca_c, which decodes the headers, each reader opens the file anew, starts just after the
// headers and lets next_rec hand it one record at a time, skipping or stopping by type letter.
// This relies on the file's order: D, then E, then F and S records. Stations, dayparts and weeks
// are loaded once per run, while rec_d rebuilds the flight list at each call. Read and list
// failures end the program through log_fatal.
LLSTHEAD* fltlist = nullptr;
LLSTHEAD* stnlist = nullptr;
LLSTHEAD* dptlist = nullptr;
// Filled in file order beside dptlist; a node holds just the station text and nothing that names
// its daypart.
LLSTHEAD* dptstns = nullptr;
LLSTHEAD* weeks = nullptr;
char lastbook[7] = "";
char univ[3][21];

namespace {

// Holds for a file with exactly one A, one B and one C record in front; otherwise the first byte
// read would not be a type letter.
constexpr int32_t AFTER_HEADERS = RECA_LEN + RECB_LEN + RECC_LEN;   // 194
constexpr int STNLIST_MAX = 512;    // room for any daypart's station list

// These are set on the first call and not cleared here, so a later call with another file name
// still leaves the first file's lists in place.
bool stations_read = false;
bool dayparts_read = false;
bool weeks_read = false;

// One typed record of the file after the headers; `text` holds its bytes
// after the type letter (for S: the station list text, `len` its length).
struct PbhRec {
    char type;
    uint8_t body[STNLIST_MAX + 1];
    int16_t len;
};

// The file opened, registered and placed after the headers; `named` failures
// say which file it was.
int16_t open_pbh(const char* name, bool named) {
    int16_t fd = -1;
    int rc = osopen(name, DOS_O_READ, &fd);
    if (rc != 0 && !named) log_fatal("schedule file was not opened ", rc);
    if (rc != 0) {
        char text[96];
        std::snprintf(text, sizeof text, "trying to open %s file fname = %s error code = %d\n", name, schfile, rc);
        log_fatal(text, rc);
    }
    op_file(fd, name, FK_PLAIN, 0);
    int32_t pos = 0;
    rc = oslseek(fd, DOS_SEEK_SET, AFTER_HEADERS, &pos);
    if (rc != 0) log_fatal("Problem with fread x = ", rc);
    return fd;
}

// Lengths are one less than the record because next_rec has already taken the type letter. S is
// absent here, as it carries its own length.
int body_len(char type) {
    switch (type) {
    case 'D': return RECD_LEN - 1;
    case 'E': return RECE_LEN - 1;
    case 'F': return RECF_LEN - 1;
    case 'G': return RECG_LEN - 1;
    case 'Z': return RECZ_LEN - 1;
    default: return -1;
    }
}

void read_exact(int16_t fd, void* buf, int len, const char* failure) {
    uint16_t got = 0;
    int rc = osread(fd, buf, static_cast<uint16_t>(len), &got);
    // A short read is fatal too; with rc 0 the logged code is the number of bytes that did arrive.
    if (rc != 0 || got != len) log_fatal(failure, rc != 0 ? rc : got);
}

// The next record: false at the end of the file or at a type letter this
// reader does not know (left in r->type). A station list longer than its
// buffer or than what the file still holds ends the program.
bool next_rec(int16_t fd, PbhRec* r, const char* failure) {
    uint8_t t = 0;
    uint16_t got = 0;
    int rc = osread(fd, &t, 1, &got);
    // The end of the file is accepted only here, between records; inside a record read_exact
    // treats the same result as fatal.
    if (rc == -1) return false;
    if (rc != 0) log_fatal(failure, rc);
    r->type = static_cast<char>(t);
    if (r->type == 'S') {
        uint8_t n2[2];
        read_exact(fd, n2, 2, failure);
        int16_t n = le_geti16(n2);
        int32_t here = 0, end = 0;
        // The file's end is found by seeking there, and the third seek returns to the text;
        // without it the read would start at the end.
        oslseek(fd, DOS_SEEK_CUR, 0, &here);
        oslseek(fd, DOS_SEEK_END, 0, &end);
        oslseek(fd, DOS_SEEK_SET, here, &here);
        // A length with its top bit set comes out negative and must stop here, before read_exact
        // turns it into a large unsigned count.
        if (n < 0 || n > STNLIST_MAX || n > end - here) log_fatal(failure, n);
        read_exact(fd, r->body, n, failure);
        // body has one byte more than STNLIST_MAX, so a list of 512 bytes still gets its
        // terminator.
        r->body[n] = 0;
        r->len = n;
        return true;
    }
    int len = body_len(r->type);
    if (len < 0) return false;
    read_exact(fd, r->body, len, failure);
    r->len = static_cast<int16_t>(len);
    return true;
}

// Copies a fixed field and its terminator into a node.
void put_text(uint8_t* node, const uint8_t* from, int len) {
    // Uses len + 1 bytes of the node, which is why the readers place a 5-byte field at 0 and the
    // next at 6.
    std::memcpy(node, from, len);
    node[len] = 0;
}

void new_list(LLSTHEAD** head, char kind, int size, const char* failure) {
    int rc = LLSTCREA(head, 'b', kind, size, 0, 0);
    if (rc != 0) log_fatal(failure, rc);
}

void add(LLSTHEAD* head, const void* rec, const char* failure) {
    int rc = LLSTADD(head, rec);
    if (rc != 0) log_fatal(failure, rc);
}

}  // namespace

bool later_book(const char* a, const char* b) {
    // Books are month and year digits, so the year at offset 2 is compared first: 011990 is later
    // than 121989. Equal books give false.
    int c = std::memcmp(a + 2, b + 2, 4);
    if (c != 0) return c > 0;
    return std::memcmp(a, b, 2) > 0;
}

void reca_c(const char* name, pbreca* a, pbrecb* b, pbrecc* c) {
    set_rtn("reca_c 0.02");
    int16_t fd = open_reg(name, DOS_O_READ, 0, "schedule file was not opened sched = ");
    // Shared by the three header types, so RECA_LEN must be no smaller than RECB_LEN and RECC_LEN.
    uint8_t buf[RECA_LEN];
    for (;;) {
        uint16_t got = 0;
        int rc = osread(fd, buf, 1, &got);
        if (rc == -1) break;
        if (rc != 0) log_fatal("Problem reading .pbh file stat1 = ", rc);
        char t = static_cast<char>(buf[0]);
        // The first letter from D upward ends the headers; a lower letter other than A, B or C is
        // fatal below.
        if (t >= 'D') break;
        int len = t == 'A' ? RECA_LEN : t == 'B' ? RECB_LEN : t == 'C' ? RECC_LEN : 0;
        if (len == 0) log_fatal("Problem with switch x = ", 2);
        read_exact(fd, buf + 1, len - 1, "Problem reading .pbh file stat1 = ");
        if (t == 'A') get_reca(buf, a);
        if (t == 'B') get_recb(buf, b);
        if (t == 'C') get_recc(buf, c);
    }
    cl_file(fd, FK_PLAIN, 0);
}

void rec_d(const char* name, int16_t mode) {
    set_rtn("rec_d 0.03");
    // Mode 0 leaves the universes as text in univ, 20 blanks each if there is no D record; mode 1
    // leaves univ alone and stores numbers in the current market node.
    if (mode == 0)
        for (auto& u : univ) {
            std::memset(u, ' ', 20);
            u[20] = '\0';
        }
    if (fltlist) {
        int rc = LLSTCLOS(fltlist);
        fltlist = nullptr;
        if (rc != 0) log_fatal("problem closing flight linked list rc = ", rc);
    }
    new_list(&fltlist, 'f', 16, "Problem with llstcrea rc = ");
    int16_t fd = open_pbh(name, false);
    int32_t last_univ[3] = {0, 0, 0};
    // Zeros sort below a real month and year, so the first D record replaces them.
    std::memset(lastbook, '0', 6);
    lastbook[6] = '\0';
    PbhRec r;
    while (next_rec(fd, &r, "Problem with fread x = ") && r.type == 'D') {
        pbrecd d;
        uint8_t raw[RECD_LEN];
        // get_recd takes a whole record, so the type letter that next_rec removed is put back in
        // front.
        raw[0] = 'D';
        std::memcpy(raw + 1, r.body, RECD_LEN - 1);
        get_recd(raw, &d);
        uint8_t node[16] = {};
        put_text(node, raw + 1, 6);
        put_text(node + 8, raw + 7, 6);
        add(fltlist, node, "llstadd in rec_d rc = ");
        if (later_book(d.bkmonth, lastbook)) std::memcpy(lastbook, d.bkmonth, 6);
        if (mode == 0)
            for (int k = 0; k < 3; ++k) ltostr(d.univ[k], univ[k], 21, 10);
        // Each D record overwrites these, so the last one's universes remain, whereas lastbook
        // keeps the latest month wherever it stands.
        for (int k = 0; k < 3; ++k) last_univ[k] = d.univ[k];
    }
    cl_file(fd, FK_PLAIN, 0);
    if (mode == 1) {
        // into the brand report's market file in hand
        if (mktfiles == nullptr || mktfiles->current == nullptr)
            log_fatal("problem with llstdata in rec_d rc = ", LLST_END);
        auto* node = static_cast<uint8_t*>(llst_rec(mktfiles->current));
        // The book takes bytes 47 to 53 with its terminator, and the three universes follow as
        // 4-byte numbers at 54, 58 and 62.
        put_text(node + 47, reinterpret_cast<const uint8_t*>(lastbook), 6);
        for (int k = 0; k < 3; ++k) le_put32(node + 54 + 4 * k, static_cast<uint32_t>(last_univ[k]));
    }
}

void rec_e(const char* name) {
    set_rtn("rec_e 0.02");
    if (stations_read) return;
    stations_read = true;
    new_list(&stnlist, 'f', 20, "llstadd rc = ");
    int16_t fd = open_pbh(name, true);
    PbhRec r;
    while (next_rec(fd, &r, "Problem with read stat1 = ")) {
        if (r.type == 'D') continue;
        if (r.type != 'E') break;
        // Stations without Y in this byte are left out of the list.
        if (r.body[16] != 'Y') continue;
        uint8_t node[20] = {};
        put_text(node, r.body, 5);
        put_text(node + 6, r.body + 5, 5);
        put_text(node + 12, r.body + 10, 1);
        put_text(node + 14, r.body + 11, 5);
        add(stnlist, node, "llstadd rc = ");
    }
    cl_file(fd, FK_PLAIN, 0);
}

void rec_fs(const char* name) {
    set_rtn("rec_fs 0.02");
    if (dayparts_read) return;
    dayparts_read = true;
    new_list(&dptlist, 'f', 32, "Problem with llstcrea rc = ");
    new_list(&dptstns, 'v', 0, "Problem with llstcrea rc = ");
    int16_t fd = open_pbh(name, false);
    PbhRec r;
    while (next_rec(fd, &r, "Problem with fread x = ")) {
        if (r.type == 'D' || r.type == 'E') continue;
        if (r.type == 'F') {
            uint8_t node[32] = {};
            put_text(node, r.body, 3);
            put_text(node + 4, r.body + 3, 14);
            put_text(node + 19, r.body + 17, 5);
            put_text(node + 25, r.body + 22, 5);
            node[31] = r.body[27];
            add(dptlist, node, "llstadd rc = ");
        } else if (r.type == 'S') {
            // No length is passed along with the text, so the terminator set by next_rec marks its
            // end.
            add(dptstns, r.body, "llstadd rc = ");
        } else {
            break;
        }
    }
    cl_file(fd, FK_PLAIN, 0);
}

int16_t rec_g(const char* name) {
    set_rtn("rec_g 0.02");
    // A repeated call answers from the list already built: 0 when it has rows, 1 when it is empty.
    if (weeks_read) return weeks->count > 0 ? 0 : 1;
    weeks_read = true;
    new_list(&weeks, 'f', 37, "Problem with llstcrea for week structure rc = ");
    int16_t fd = open_pbh(name, true);
    PbhRec r;
    while (next_rec(fd, &r, "Problem with fread x = ")) {
        // Other known types are skipped rather than ending the loop, so G records are found
        // wherever they stand before an unknown letter.
        if (r.type != 'G') continue;
        uint8_t raw[RECG_LEN];
        raw[0] = 'G';
        std::memcpy(raw + 1, r.body, RECG_LEN - 1);
        pbrecg g;
        get_recg(raw, &g);
        // The station code fills bytes 0 to 4 without a terminator and the next field 5 to 8 with
        // one; the 28 bytes from 9 hold up to 14 two-byte spot counts.
        uint8_t node[37] = {};
        std::memcpy(node, g.stncode, 5);
        put_text(node + 5, raw + 6, 3);
        for (int w = 0; w < FLT_WEEKS; ++w) le_put16(node + 9 + 2 * w, static_cast<uint16_t>(g.spots[w]));
        add(weeks, node, "problem w/llstadd in recg rc = ");
    }
    cl_file(fd, FK_PLAIN, 0);
    return weeks->count > 0 ? 0 : 1;
}

void stnlook(int16_t* count, int16_t* index, int16_t* first, int16_t* found, const char* calls,
             const char* list, int16_t listlen, const char* dptcode, char* dptout) {
    if (listlen % STATLEN != 0) log_fatal("problem with dividing len of stations by STATLEN rem = ",
                                          listlen % STATLEN);
    *count = static_cast<int16_t>(listlen / STATLEN);
    for (int16_t i = 0; i < *count; ++i) {
        // The caller passes *first as 1 and *found as 0; the first match flips both, so later
        // entries, or later calls with the same variables, cannot replace the result. *count is
        // set even without a match.
        if (std::memcmp(list + i * STATLEN, calls, 5) == 0 && *first && !*found) {
            std::memcpy(dptout, dptcode, 3);
            dptout[3] = '\0';
            *index = i;
            *first = 0;
            *found = 1;
        }
    }
}
