// The SIGNAL-TRACE product sets of the data drive: read from pib.idx, the
// television market list and the header records of the data files; deleted
// with the data files and the index compacted in one step; and the index
// compacted when the deletion screen is left.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "common/lists/llst.h"
#include "datamenu/menu/datafiles.h"
#include "datamenu/menu/menu.h"
#include "formats/mktlist.h"
#include "formats/sigtrace.h"
#include "platform/dos/dos.h"

namespace {

constexpr int MARKET_NAME = 27;

[[noreturn]] void fail(const char* message, int code) {
    debuglog(message, static_cast<int16_t>(code));
    ftl_menu(static_cast<int16_t>(code));
}

const char* const month_abbr[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string field(const char* at, size_t len) { return std::string(at, strnlen(at, len)); }

// A deletion of product sets, made as one step: the compacted copies of the
// data files and of pib.idx are written first and take the old files' places
// together once all are whole, so that a failure on the way leaves the files
// as they were.
struct SetFile {
    std::string name;              // the data file ("1051189.sgt")
    std::set<int32_t> headers;     // header records of the sets that go
    int32_t kept = 0;              // records of its compacted copy
};
struct Deletion {
    std::vector<SetFile> files;
    std::set<int32_t> entries;                            // pib.idx entries that go
    std::vector<std::pair<std::string, int32_t>> moves;   // key, new header record
};

// The work names beside a data file: its compacted copy and the old file
// while the copies go in.
std::string copy_of(const std::string& name) { return name.substr(0, name.find('.')) + ".$$$"; }
std::string aside_of(const std::string& name) { return name.substr(0, name.find('.')) + ".bak"; }
constexpr const char* INDEX_COPY = "temp.idx";
constexpr const char* INDEX_ASIDE = "pib.bak";

void drop_copies(const Deletion& del) {
    std::string dir = sgt_dir();
    for (const SetFile& f : del.files) zap_file(dir + copy_of(f.name));
    zap_file(dir + INDEX_COPY);
}

// A step that fails before the copies go in: they are removed, then the fatal end.
[[noreturn]] void fail_copy(const Deletion& del, dbcfile* out, const char* message, int code) {
    if (out) dbclose(out);
    drop_copies(del);
    fail(message, code);
}

// Writes the live entries of pib.idx, but those that go, into temp.idx, the
// moved headers' HDRREC rewritten left-aligned; the number written.
int32_t copy_idx(const Deletion& del, dbcfile* idx) {
    std::string temp = sgt_dir() + INDEX_COPY;
    dbcfile* out = nullptr;
    if (dbcreate(temp.c_str(), 4, SGT_INDEX_FIELDS) != 0)
        fail_copy(del, nullptr, "pack_idx() problem creating tempfile ", _dbcerr);
    if (dbopen(temp.c_str(), &out) != 0) fail_copy(del, nullptr, "pack_idx() problem opening tempfile ", _dbcerr);
    std::vector<bool> moved(del.moves.size(), false);
    int32_t written = 0;
    for (int32_t n = 1;; ++n) {
        char entry[SGT_IDX];
        uint8_t deleted = 0;
        int rc = dbgetr(idx, n, entry, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) fail_copy(del, out, "pack_idx() error reading .idx file ", _dbcerr);
        if (deleted || del.entries.count(n)) continue;
        // the first live entry of a moved header's key follows it
        for (size_t m = 0; m < del.moves.size(); ++m)
            if (!moved[m] && std::memcmp(entry, del.moves[m].first.data(), SGT_KEY) == 0) {
                sgt_index_moved(del.moves[m].second, entry + SGT_HDRREC_AT);
                moved[m] = true;
                break;
            }
        if (dbputr(out, ++written, entry) != 0) fail_copy(del, out, "pack_idx() error dbputr tempfile ", _dbcerr);
    }
    // the copy's last records go out as it is closed: only a whole copy goes in
    if (dbclose(out) != 0) fail_copy(del, nullptr, "pack_idx() error closing tempfile ", _dbcerr);
    return written;
}

// Checks the header of a marked row and notes its set and its index entry
// for the deletion.
void zap_pib(Deletion* del, SetFile* file, dbcfile* data, dbcfile* idx, const char* row) {
    char rec[SGT_REC];
    uint8_t deleted = 0;
    int32_t hdrrec = std::atol(row + SGT_ROW_HDRREC);
    if (dbgetr(data, hdrrec, rec, &deleted) != 0 || deleted || !sgt_rec_is_header(rec)) {
        int16_t code = _dbcerr;
        dbclose(data);
        drop_copies(*del);
        debuglog(("zap_pib() Problem with header record in .sgt file " + file->name).c_str(), code);
        ftl_menu(1);
    }
    std::string key = sgt_row_key(row);
    for (int32_t n = 1;; ++n) {
        char entry[SGT_IDX];
        if (dbgetr(idx, n, entry, &deleted) != 0) break;
        if (deleted || del->entries.count(n) || std::memcmp(entry, key.data(), SGT_KEY) != 0) continue;
        del->entries.insert(n);
        file->headers.insert(hdrrec);
        return;
    }
    dbclose(data);
    fail_copy(*del, nullptr, "zap_pib() Problem deleting rec in pib.idx ", 1);
}

// Writes the compacted copy of a data file (and closes the file): the sets
// that go and records ahead of the first header are left out; the headers
// that move are noted with their new numbers.
void pack_sgt(Deletion* del, SetFile* file, dbcfile* data) {
    std::string temp = sgt_dir() + copy_of(file->name);
    dbcfile* out = nullptr;
    if (dbcreate(temp.c_str(), 2, SGT_DATA_FIELDS) != 0)
        fail_copy(*del, nullptr, "pack_sgt() problem creating tempfile ", _dbcerr);
    if (dbopen(temp.c_str(), &out) != 0) fail_copy(*del, nullptr, "pack_sgt() problem opening tempfile ", _dbcerr);
    bool keep = false;
    int32_t written = 0;
    for (int32_t n = 1;; ++n) {
        char rec[SGT_REC];
        uint8_t deleted = 0;
        int rc = dbgetr(data, n, rec, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) {
            dbclose(data);
            fail_copy(*del, out, "pack_sgt() error reading .sgt file ", _dbcerr);
        }
        if (sgt_rec_is_header(rec)) {
            keep = !deleted && file->headers.count(n) == 0;
            if (!keep) continue;
        } else if (!keep) {
            continue;
        }
        if (dbputr(out, ++written, rec) != 0) {
            dbclose(data);
            fail_copy(*del, out, "pack_sgt() error dbputr tempfile ", _dbcerr);
        }
        if (sgt_rec_is_header(rec) && written != n) del->moves.emplace_back(std::string(sgt_rec_key(rec), SGT_KEY), written);
    }
    dbclose(data);
    if (dbclose(out) != 0) fail_copy(*del, nullptr, "pack_sgt() error closing tempfile ", _dbcerr);
    file->kept = written;
}

// The copies take the old files' places: each old file steps aside first and
// comes back when a step fails. Copies left without records take no place, so
// that their files are gone.
void put_in(const Deletion& del) {
    std::string dir = sgt_dir();
    struct Swap {
        std::string path, aside, copy;
        bool has_copy;
    };
    std::vector<Swap> swaps;
    for (const SetFile& f : del.files)
        swaps.push_back({dir + f.name, dir + aside_of(f.name), dir + copy_of(f.name), f.kept > 0});
    swaps.push_back({dir + SGT_INDEX_FILE, dir + INDEX_ASIDE, dir + INDEX_COPY, true});
    size_t done = 0;
    int rc = 0;
    for (; done < swaps.size(); ++done) {
        const Swap& s = swaps[done];
        zap_file(s.aside);
        if ((rc = dos_rename(s.path.c_str(), s.aside.c_str())) != 0) break;
        if (s.has_copy && (rc = dos_rename(s.copy.c_str(), s.path.c_str())) != 0) {
            dos_rename(s.aside.c_str(), s.path.c_str());
            break;
        }
    }
    if (rc != 0) {
        for (size_t i = 0; i < done; ++i) {
            zap_file(swaps[i].path);
            dos_rename(swaps[i].aside.c_str(), swaps[i].path.c_str());
        }
        for (const Swap& s : swaps) zap_file(s.copy);
        fail("pack_sgt() error renaming the temp.sgt file", rc);
    }
    for (const Swap& s : swaps) {
        zap_file(s.aside);
        zap_file(s.copy);
    }
}

}  // namespace

std::string sgt_dir() { return data_drive() + SGT_DIR; }

std::string sgt_row_key(const char* row) {
    return field(row + SGT_ROW_MKT, 3) + field(row + SGT_ROW_MMYY, 4) + field(row + SGT_ROW_PIB, 4);
}

int16_t rd_pib(LLSTHEAD* ll_pib) {
    LLSTHEAD* markets = nullptr;
    int rc = LLSTCREA(&markets, 'a', 'v', 0, 0, 3);
    if (rc != 0) fail("rd_pib() llstcrea error ", rc);
    std::vector<MarketLine> lines;
    if (mkt_read((data_drive() + "\\tvbkdata\\zrxname.mkt").c_str(), &lines, 255) != 0)
        fail("rd_pib() problem opening zrxname.mkt file ", 1);
    for (const MarketLine& m : lines) {
        if (m.name.size() >= MARKET_NAME) fail("rd_pib() corrupt zrxname file ", 1);
        rc = LLSTADD(markets, (std::string(m.code) + m.name).c_str());
        if (rc != 0) fail("rd_pib() llstadd error ", rc);
    }

    // no index, an empty one, or none of its entries live: nothing to show
    dbcfile* idx = nullptr;
    std::string index = sgt_dir() + SGT_INDEX_FILE;
    int32_t count = 0;
    rc = sgt_open_index(index.c_str(), &idx);
    if (rc == DBC_BADFILE) fail(("rd_pib() damaged file " + index + ", _dbcerr = ").c_str(), _dbcerr);
    if (rc != 0 || dbsize(idx, &count) != 0 || count == 0) {
        if (idx) dbclose(idx);
        LLSTCLOS(markets);
        return 0;
    }
    for (int32_t n = 1; n <= count; ++n) {
        char rec[SGT_IDX];
        uint8_t deleted = 0;
        rc = dbgetr(idx, n, rec, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) fail("rc_pib() - dbgetr error ", rc);
        SgtEntry e;
        if (deleted || !sgt_decode_entry(rec, &e)) continue;
        // a market that zrxname.mkt does not know is shown by its code
        LLSTTOP(markets);
        std::string market(e.key, 3);
        if (LLSTKFND(markets, e.key) == 0) market = static_cast<const char*>(llst_rec(markets->current)) + 3;
        char pib[SGT_PIB_LEN];
        std::memset(pib, 0, sizeof pib);
        std::snprintf(pib, MARKET_NAME, "%s", market.c_str());
        std::memcpy(pib + 27, e.key, 3);
        std::memcpy(pib + 31, e.key + 3, 4);
        std::memcpy(pib + 36, e.key + 7, 4);
        std::snprintf(pib + 41, 6, "%ld", static_cast<long>(e.hdrrec));
        rc = LLSTADD(ll_pib, pib);
        if (rc != 0) fail("rd_pib() - llstadd error ", rc);
    }
    dbclose(idx);
    LLSTCLOS(markets);
    return ll_pib->count > 0 ? 1 : 0;
}

int16_t mk_desc(LLSTHEAD* ll_choice, LLSTHEAD* ll_pib) {
    std::string open_name;
    dbcfile* data = nullptr;
    for (LLSTNODE* n = ll_pib->first; n != llst_end(ll_pib); n = n->next) {
        const char* pib = static_cast<const char*>(llst_rec(n));
        std::string mkt = field(pib + 27, 3), mmyy = field(pib + 31, 4), set = field(pib + 36, 4);
        std::string name = mkt + mmyy + ".sgt";
        // an entry that leads to no live header of its data file is left out
        if (!name83_ok(name.c_str()) || mmyy.size() != 4) continue;
        int month = (mmyy[0] - '0') * 10 + (mmyy[1] - '0');
        if (month < 1 || month > 12) continue;
        if (name != open_name) {
            if (data) dbclose(data);
            data = nullptr;
            open_name = name;
            int rc = sgt_open_data((sgt_dir() + name).c_str(), &data);
            if (rc == DBC_BADFILE) fail(("mk_desc() damaged file " + sgt_dir() + name + ", _dbcerr = ").c_str(), _dbcerr);
            if (rc != 0) data = nullptr;
        }
        if (data == nullptr) continue;
        char rec[SGT_REC];
        uint8_t deleted = 0;
        int rc = dbgetr(data, std::atol(pib + 41), rec, &deleted);
        if (rc == DBC_RANGE) continue;
        if (rc != 0) fail("mk_desc() - dbgetr error, _dbcerr = ", _dbcerr);
        if (deleted || !sgt_rec_is_header(rec) || std::memcmp(sgt_rec_key(rec), (mkt + mmyy + set).c_str(), SGT_KEY) != 0)
            continue;

        char row[SGT_ROW_SIZE];
        std::memset(row, ' ', SGT_ROW_SIZE - 1);
        row[SGT_ROW_SIZE - 1] = '\0';
        std::string market = field(pib, MARKET_NAME);
        std::memcpy(row + 1, market.data(), std::min<size_t>(29, market.size()));
        std::memcpy(row + 30, sgt_rec_desc(rec), SGT_DESC);
        std::memcpy(row + 68, month_abbr[month - 1], 3);
        std::memcpy(row + 72, mmyy.data() + 2, 2);
        std::memcpy(row + SGT_ROW_MKT, mkt.data(), 3);
        std::memcpy(row + SGT_ROW_MMYY, mmyy.data(), 4);
        std::memcpy(row + SGT_ROW_PIB, set.data(), set.size());
        std::string hdrrec = field(pib + 41, 5);
        std::memcpy(row + SGT_ROW_HDRREC, hdrrec.data(), hdrrec.size());
        rc = LLSTADD(ll_choice, row);
        if (rc != 0) fail("mk_desc() - llstadd error ", rc);
    }
    if (data) dbclose(data);
    return 0;
}

void zap_sets(LLSTHEAD* ll_choice, dbcfile** idx) {
    Deletion del;
    std::string dir = sgt_dir();
    // the marked sets of each data file, the files in the order first met
    for (LLSTNODE* p = ll_choice->first; p != llst_end(ll_choice); p = p->next) {
        const char* row = static_cast<const char*>(llst_rec(p));
        if (row[SGT_ROW_MARK] != 't') continue;
        std::string name = sgt_data_name_of_key(sgt_row_key(row).c_str());
        SetFile* file = nullptr;
        for (SetFile& f : del.files)
            if (f.name == name) file = &f;
        if (file == nullptr) {
            del.files.push_back({name, {}, 0});
            file = &del.files.back();
        }
        dbcfile* data = nullptr;
        if (sgt_open_data((dir + name).c_str(), &data) != 0) fail_copy(del, nullptr, "zap() 1. problem opening .sgt file ", _dbcerr);
        zap_pib(&del, file, data, *idx, row);
        dbclose(data);
    }
    for (SetFile& f : del.files) {
        dbcfile* data = nullptr;
        if (sgt_open_data((dir + f.name).c_str(), &data) != 0) fail_copy(del, nullptr, "zap() 2. problem opening .sgt file ", _dbcerr);
        pack_sgt(&del, &f, data);
    }
    copy_idx(del, *idx);
    dbclose(*idx);
    *idx = nullptr;
    put_in(del);
    if (sgt_open_index((dir + SGT_INDEX_FILE).c_str(), idx) != 0) fail("zap problem opening pib.idx file ", _dbcerr);
    // the rows still listed follow their headers
    for (const auto& [key, recno] : del.moves)
        for (LLSTNODE* p = ll_choice->first; p != llst_end(ll_choice); p = p->next) {
            char* row = static_cast<char*>(llst_rec(p));
            if (sgt_row_key(row) != key) continue;
            sgt_index_moved(recno, row + SGT_ROW_HDRREC);
        }
}

void pack_idx(dbcfile* idx) {
    Deletion none;
    int32_t written = copy_idx(none, idx);
    dbclose(idx);
    std::string dir = sgt_dir();
    std::string temp = dir + INDEX_COPY, path = dir + SGT_INDEX_FILE;
    if (written == 0) {
        int rc = zap_file(path);
        zap_file(temp);
        if (rc != 0) fail("pack_idx() error removing old .idx ", rc);
        return;
    }
    // one step: no moment without pib.idx
    dos_setattr(path.c_str(), 0);
    int rc = dos_replace(temp.c_str(), path.c_str());
    if (rc != 0) {
        zap_file(temp);
        fail("pack_idx() error renaming the temp.idx file ", rc);
    }
}
