// What the data files screen reads from the ratings books: the header records
// into the D records and the station index records into rptstns.
#include <cstdio>
#include <cstring>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "formats/book.h"
#include "formats/le.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/datafiles.h"
#include "postbuy/yx03a/pbmain.h"

LLSTHEAD* pfiles = nullptr;
LLSTHEAD* rptstns = nullptr;
// Universe figures of the book being read, indexed by demographic cell: 0-10 come from its B
// record, 11 on from its C record. rdbkhdr clears the table for each book.
int32_t cells[CELL_TABLE];

namespace {

// The universe lists of the three demographic positions (null: blank).
const int16_t* univ_cells[3];

// The first station index record after the market total (station 5000).
constexpr int32_t STATIONS_AT = 4 * static_cast<int32_t>(BOOK_REC);

int16_t open_book(const char* name) {
    int16_t fh = -1;
    int rc = osopen(name, DOS_O_READ, &fh);
    if (rc != 0) log_fatal("Error in osopen. Rc = ", rc);
    return fh;
}

void close_book(int16_t fh) {
    int rc = osclose(fh);
    if (rc != 0) log_fatal("Error in osclose. Rc = ", rc);
}

// Reads one whole record: 0, or non-zero at the end of the file.
int read_rec(int16_t fh, uint8_t* rec, const char* message) {
    uint16_t got = 0;
    int rc = osread(fh, rec, BOOK_REC, &got);
    // A result of -1 or a partial last record counts as the end of the file; other errors go to
    // log_fatal.
    if (rc == -1 || (rc == 0 && got < BOOK_REC)) return 1;
    if (rc != 0) log_fatal(message, rc);
    return 0;
}

// Besides returning the name, this moves pfiles->current to the entry found, and rdbkhdr takes its
// file from there. An index past the end gives null and leaves current alone.
const char* name_at(int index) {
    int i = 0;
    for (LLSTNODE* n = pfiles->first; n != llst_end(pfiles); n = n->next, ++i)
        if (i == index) {
            pfiles->current = n;
            return static_cast<const char*>(llst_rec(n));
        }
    return nullptr;
}

// The book id of a file name: the eight characters before the extension.
void id_of(const char* name, char id[8]) {
    const char* dot = std::strrchr(name, '.');
    std::memset(id, ' ', 8);
    // A name ending in 105MAY89.ZRX gives 105MAY89. Without a dot, or with fewer than eight
    // characters before it, the id stays blank.
    if (dot != nullptr && dot - name >= 8) std::memcpy(id, dot - 8, 8);
}

bool has_station(const char code[5]) {
    for (LLSTNODE* n = rptstns->first; n != llst_end(rptstns); n = n->next)
        if (std::memcmp(static_cast<const char*>(llst_rec(n)) + 1, code, 5) == 0) return true;
    return false;
}

// Adds the stations of one file to rptstns, stopping at the first record that is not of type X.
void read_stations(const char* name) {
    int16_t fh = open_book(name);
    int32_t at = 0;
    int rc = oslseek(fh, DOS_SEEK_SET, STATIONS_AT, &at);
    if (rc != 0) log_fatal("Error in oslseek 1. Rc = ", rc);
    uint8_t rec[BOOK_REC];
    while (read_rec(fh, rec, "Error in osread. Rc = ") == 0 && rec[0] == 'X') {
        char digits[12];
        std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(le_get24(rec + 1)));
        char code[6];
        // The number is right-aligned in five places, so 5000 becomes " 5000", the form
        // has_station compares.
        std::snprintf(code, sizeof code, "%5.5s", digits);
        // A station already listed by an earlier book is skipped, so the first book's call letters
        // and marker stay.
        if (has_station(code)) continue;
        pbrece e;
        blank_rece(&e);
        std::memcpy(e.stncode, code, 5);
        std::memcpy(e.calls, rec + 4, 4);
        e.marker = static_cast<char>(rec[8]);
        std::memcpy(e.extra, rec + 10, 5);
        uint8_t node[STN_NODE] = {};
        put_rece(e, node);
        rc = LLSTADD(rptstns, node);
        if (rc != 0) log_fatal("Error in llstadd(rptstns). Rc = ", rc);
    }
    close_book(fh);
}

}  // namespace

int files_per_book() { return mktimp == 0 ? 4 : 2; }

void rdcells(const uint8_t* record, int index) {
    uint32_t univ[BOOK_UNIVERSES] = {};
    book_decode_c(record, univ);
    // With index 11, figure c lands in cell c; figures beyond the end of the table are dropped.
    for (int c = 11; c < BOOK_UNIVERSES && index < CELL_TABLE; ++c, ++index)
        cells[index] = static_cast<int32_t>(univ[c]);
}

void rdbkhdr() {
    if (pfiles->current == nullptr) log_fatal("Error in llstdata(pfiles). Rc = ", LLST_END);
    const char* name = static_cast<const char*>(llst_rec(pfiles->current));
    char id[8];
    id_of(name, id);
    uint8_t* target = nullptr;
    for (LLSTNODE* n = flthead->first; n != llst_end(flthead) && target == nullptr; n = n->next) {
        uint8_t* d = static_cast<uint8_t*>(llst_rec(n));
        // Takes the first D record of this book whose date is still blank. When two months share a
        // book, each pass over it therefore fills the next month.
        if (std::memcmp(d + 13, id, 8) == 0 && std::memcmp(d + 21, "      ", 6) == 0) target = d;
    }
    std::memset(cells, 0, sizeof cells);
    char date[6];
    std::memset(date, ' ', sizeof date);
    int16_t fh = open_book(name);
    for (int r = 0; r < 4; ++r) {
        uint8_t rec[BOOK_REC];
        if (read_rec(fh, rec, "error osread ") != 0) log_fatal("error osread ", -1);
        if (rec[0] == 'A') {
            BookHeaderA a;
            book_decode_a(rec, &a);
            recc.projprec = a.precision == 1 ? '0' : '1';
            char ymd[8];
            if (JTOC(static_cast<int32_t>(a.week_start[0]), ymd) == 0) {
                // JTOC gives yymmdd and the record wants mmddyy: 890201 becomes 020189.
                const char mdy[6] = {ymd[2], ymd[3], ymd[4], ymd[5], ymd[0], ymd[1]};
                std::memcpy(date, mdy, 6);
            }
        } else if (rec[0] == 'B') {
            uint32_t univ[BOOK_UNIVERSES] = {};
            book_decode_b(rec, univ);
            for (int c = 0; c < 11; ++c) cells[c] = static_cast<int32_t>(univ[c]);
        } else if (rec[0] == 'C') {
            rdcells(rec, 11);
        }
    }
    if (target != nullptr) {
        pbrecd d;
        get_recd(target, &d);
        std::memcpy(d.bookdate, date, 6);
        for (int k = 0; k < 3; ++k) {
            if (univ_cells[k] == nullptr) continue;
            int64_t sum = 0;
            // The cell list ends at DEMO_END or after DEMO_CELLS entries; cell numbers outside the
            // table add nothing.
            for (int i = 0; i < DEMO_CELLS && univ_cells[k][i] != DEMO_END; ++i)
                if (univ_cells[k][i] >= 0 && univ_cells[k][i] < CELL_TABLE) sum += cells[univ_cells[k][i]];
            d.univ[k] = static_cast<int32_t>(sum);
        }
        put_recd(d, target);
    }
    close_book(fh);
}

// Rebuilds rptstns from the books in pfiles and fills date and universes of the D records in
// flthead. Both lists must exist before the call.
void bldstns() {
    for (int k = 0; k < 3; ++k) {
        univ_cells[k] = nullptr;
        if (reca.demo[k][0] == ' ' || reca.demo[k][0] == '\0') continue;
        int seq = reca.demo_seq[k];
        if (seq > 2) log_fatal("invalid reca.demo_seq[x], ", 99);
        // demo_seq says which of the three cell lists belongs to this position.
        univ_cells[k] = demo_cells_b[seq];
    }
    int rc = LLSTTOP(pfiles);
    if (rc != 0) log_fatal("Error in llsttop(pfiles). Rc = ", rc);
    if (rptstns != nullptr) LLSTCLOS(rptstns);
    rptstns = nullptr;
    rc = LLSTCREA(&rptstns, 'b', 'f', STN_NODE, 0, 0);
    if (rc != 0) log_fatal("Error in llstcrea(rptstns). Rc = ", rc);
    // Blank dates mark the D records still to be filled; without this a second run would find none
    // for rdbkhdr.
    for (LLSTNODE* n = flthead->first; n != llst_end(flthead); n = n->next)
        std::memset(static_cast<char*>(llst_rec(n)) + 21, ' ', 6);

    int per = files_per_book();
    // An incomplete group at the end is ignored: seven entries at four a book make one book.
    int books = pfiles->count / per;
    for (int b = 0; b < books; ++b) {
        name_at(b * per);
        rdbkhdr();
        // With station totals the stations come from the third file of the group, otherwise from
        // the first.
        const char* stations = name_at(b * per + (mktimp == 0 ? 2 : 0));
        read_stations(stations);
    }
}
