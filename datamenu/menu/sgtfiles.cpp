// The SIGNAL-TRACE product sets of the data drive: read from pib.idx, the
// television market list and the header records of the data files; flagged
// for deletion; and the data files and the index compacted afterwards.
#include <cstdio>
#include <cstring>
#include <string>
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

// A compaction that fails: its unfinished copy goes before the fatal end.
[[noreturn]] void fail_copy(dbcfile* out, const std::string& temp, const char* message, int code) {
    if (out) dbclose(out);
    zap_file(temp);
    fail(message, code);
}

// The compacted copy takes the old file's place; with no records both go.
void put_back(const std::string& temp, const std::string& path, int32_t records, const char* remove_failure,
              const char* rename_failure) {
    int rc = zap_file(path);
    if (rc != 0) fail(remove_failure, rc);
    if (records == 0) {
        zap_file(temp);
        return;
    }
    rc = dos_rename(temp.c_str(), path.c_str());
    if (rc != 0) fail(rename_failure, rc);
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
        LLSTTOP(markets);
        if (LLSTKFND(markets, e.key) != 0) fail("rd_pib() llstkfnd error ", e.hdrrec);
        const char* market = static_cast<const char*>(llst_rec(markets->current));
        char pib[SGT_PIB_LEN];
        std::memset(pib, 0, sizeof pib);
        std::snprintf(pib, MARKET_NAME, "%s", market + 3);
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

void zap_pib(const std::string& name, dbcfile* data, dbcfile* idx, const char* row) {
    char rec[SGT_REC];
    uint8_t deleted = 0;
    int32_t hdrrec = std::atol(row + SGT_ROW_HDRREC);
    if (dbgetr(data, hdrrec, rec, &deleted) != 0 || deleted || !sgt_rec_is_header(rec)) {
        debuglog(("zap_pib() Problem with header record in .sgt file " + name).c_str(), _dbcerr);
        ftl_menu(1);
    }
    if (dbflush(data) != 0) fail("zap_pib() Problem with dbflush of .sgt ", _dbcerr);
    if (dbdelete(data, hdrrec) != 0) fail("zap_pib() Problem with dbdelete of .sgt ", _dbcerr);
    std::string key = sgt_row_key(row);
    int32_t count = 0;
    dbsize(idx, &count);
    for (int32_t n = 1; n <= count; ++n) {
        char entry[SGT_IDX];
        if (dbgetr(idx, n, entry, &deleted) != 0) break;
        if (deleted || std::memcmp(entry, key.data(), SGT_KEY) != 0) continue;
        if (dbflush(idx) != 0) fail("zap_pib() Problem with dbflush of .idx ", _dbcerr);
        if (dbdelete(idx, n) != 0) fail("zap_pib() Problem with dbdelete of .idx ", _dbcerr);
        return;
    }
    fail("zap_pib() Problem deleting rec in pib.idx ", 1);
}

void pack_sgt(const std::string& name, dbcfile* data, dbcfile* idx, LLSTHEAD* ll_choice) {
    std::string dir = sgt_dir();
    std::string temp = dir + "temp.sgt";
    dbcfile* out = nullptr;
    if (dbcreate(temp.c_str(), 2, SGT_DATA_FIELDS) != 0)
        fail_copy(nullptr, temp, "pack_sgt() problem creating tempfile ", _dbcerr);
    if (dbopen(temp.c_str(), &out) != 0) fail_copy(nullptr, temp, "pack_sgt() problem opening tempfile ", _dbcerr);
    bool keep = false;
    int32_t written = 0;
    for (int32_t n = 1;; ++n) {
        char rec[SGT_REC];
        uint8_t deleted = 0;
        int rc = dbgetr(data, n, rec, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) fail_copy(out, temp, "pack_sgt() error reading .sgt file ", _dbcerr);
        if (sgt_rec_is_header(rec)) {
            keep = !deleted;
            if (deleted) continue;
        } else if (!keep) {
            continue;
        }
        if (dbputr(out, ++written, rec) != 0) fail_copy(out, temp, "pack_sgt() error dbputr tempfile ", _dbcerr);
        if (!sgt_rec_is_header(rec) || written == n) continue;

        // the header moved: its index entry and its row follow it
        char moved[6];
        sgt_index_moved(written, moved);
        moved[5] = '\0';
        int32_t entries = 0;
        if (dbsize(idx, &entries) != 0) fail_copy(out, temp, "pack_sgt() - problem with DBC calls", _dbcerr);
        for (int32_t e = 1; e <= entries; ++e) {
            char entry[SGT_IDX];
            rc = dbgetr(idx, e, entry, &deleted);
            if (rc == DBC_RANGE) break;
            if (rc != 0) fail_copy(out, temp, "pack_sgt() - problem with DBC calls", _dbcerr);
            if (deleted || std::memcmp(entry, sgt_rec_key(rec), SGT_KEY) != 0) continue;
            std::memcpy(entry + SGT_HDRREC_AT, moved, 5);
            if (dbupdr(idx, e, entry) != 0) fail_copy(out, temp, "pack_sgt() - dbupdr error", _dbcerr);
            break;
        }
        for (LLSTNODE* p = ll_choice->first; p != llst_end(ll_choice); p = p->next) {
            char* row = static_cast<char*>(llst_rec(p));
            if (std::memcmp(sgt_row_key(row).c_str(), sgt_rec_key(rec), SGT_KEY) == 0)
                std::memcpy(row + SGT_ROW_HDRREC, moved, 5);
        }
    }
    dbclose(data);
    // the copy's last records go out as it is closed: only a whole copy replaces the file
    if (dbclose(out) != 0) fail_copy(nullptr, temp, "pack_sgt() error closing tempfile ", _dbcerr);
    put_back(temp, dir + name, written, "pack_sgt() error removing old .sgt ",
             "pack_sgt() error renaming the temp.sgt file");
}

void pack_idx(dbcfile* idx) {
    std::string dir = sgt_dir();
    std::string temp = dir + "temp.idx";
    std::string path = dir + SGT_INDEX_FILE;
    dbcfile* out = nullptr;
    if (dbcreate(temp.c_str(), 4, SGT_INDEX_FIELDS) != 0)
        fail_copy(nullptr, temp, "pack_idx() problem creating tempfile ", _dbcerr);
    if (dbopen(temp.c_str(), &out) != 0) fail_copy(nullptr, temp, "pack_idx() problem opening tempfile ", _dbcerr);
    int32_t written = 0;
    for (int32_t n = 1;; ++n) {
        char entry[SGT_IDX];
        uint8_t deleted = 0;
        int rc = dbgetr(idx, n, entry, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) fail_copy(out, temp, "pack_idx() error reading .idx file ", _dbcerr);
        if (deleted) continue;
        if (dbputr(out, ++written, entry) != 0) fail_copy(out, temp, "pack_idx() error dbputr tempfile ", _dbcerr);
    }
    dbclose(idx);
    if (dbclose(out) != 0) fail_copy(nullptr, temp, "pack_idx() error closing tempfile ", _dbcerr);
    put_back(temp, path, written, "pack_idx() error removing old .idx ", "pack_idx() error renaming the temp.idx file ");
}
