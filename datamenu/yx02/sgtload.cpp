// Loading a restored SIGNAL-TRACE download into the data file of its market
// and month and into pib.idx. A product set loaded again replaces the old
// copy: its header and entry are flagged, the new copy appended, and the
// data file compacted. What the load changes in the two files is kept while
// it runs, so that a load that stops half way puts them back as they were.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/lists/dates.h"
#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "common/screen/qel.h"
#include "datamenu/yx02/recread.h"
#include "datamenu/yx02/sgtkeep.h"
#include "datamenu/yx02/yx02.h"
#include "formats/sigtrace.h"
#include "platform/dos/dos.h"

namespace {

// Where the data file that was there before the load is.
enum DataAt { AT_DATA, AT_WORK, GONE };

// The load that is running: what to put back or remove when it stops.
struct Running {
    bool active = false;
    std::string dir, data, index, download;
    bool data_new = false, index_new = false;
    FileKeep data_kept, index_kept;
    DataAt data_at = AT_DATA;
    dbcfile* datafile = nullptr;
    dbcfile* idx = nullptr;
    dbcfile* work = nullptr;
} run;

bool exists(const std::string& path) {
    uint16_t attr = 0;
    return dos_getattr(path.c_str(), &attr) == 0;
}

void remove_file(const std::string& path) {
    dos_setattr(path.c_str(), 0);
    dos_delete(path.c_str());
}

// A failure: logged, the files put back as they were, said, then the fatal end.
[[noreturn]] void fail(const char* message, int code) {
    debuglog(message, static_cast<int16_t>(code));
    undo_sgt();
    err_msg("SIGNAL-TRACE load stopped; the data on the disk is as it was.", 0);
    fatal(static_cast<int16_t>(code));
}

[[noreturn]] void fail_dbc(const char* message) { fail(message, _dbcerr); }

// Keeps the file when it is there: false when it is not.
bool keep_if_there(FileKeep* k, const std::string& path, const char* failure) {
    const int rc = keep_begin(k, path);
    if (rc == 0) return true;
    const bool opened = k->open;
    keep_end(k);
    if (!opened && (rc == DOS_ENOENT || rc == DOS_ENOPATH || !exists(path))) return false;
    fail(failure, rc);
}

// Before a record is changed in place: what it was is kept.
void keep_old(FileKeep* k, int32_t recno, const char* failure) {
    if (int rc = keep_record(k, recno); rc != 0) fail(failure, rc);
}

// The first live entry of pib.idx with the key (its record in rec), else 0.
int32_t find_entry(dbcfile* idx, const char* key, char* rec, const char* failure) {
    for (int32_t n = 1;; ++n) {
        uint8_t deleted = 0;
        int16_t rc = dbgetr(idx, n, rec, &deleted);
        if (rc == DBC_RANGE) return 0;
        if (rc != 0) fail_dbc(failure);
        if (!deleted && std::memcmp(rec, key, SGT_KEY) == 0) return n;
    }
}

int16_t GOT_PIB(dbcfile* idx, const uint8_t* raw, int32_t* entry) {
    char key[SGT_KEY];
    sgt_raw_key(raw, key);
    char rec[SGT_IDX];
    *entry = find_entry(idx, key, rec, "GOT_PIB():  error reading pib.idx, _dbcerr = ");
    return *entry != 0 ? 1 : 0;
}

void DEL_PIB(dbcfile* idx, int32_t entry, dbcfile* data) {
    char rec[SGT_IDX];
    uint8_t deleted = 0;
    if (dbgetr(idx, entry, rec, &deleted) != 0) fail_dbc("DEL_PIB(): error reading idx record, _dbcerr = ");
    SgtEntry e;
    sgt_decode_entry(rec, &e);
    keep_old(&run.index_kept, entry, "load_db() problem keeping pib.idx, rc = ");
    keep_old(&run.data_kept, e.hdrrec, "load_db() problem keeping the data file, rc = ");
    if (dbdelete(idx, entry) != 0) fail_dbc("DEL_PIB(): error deleting idx record, _dbcerr = ");
    if (dbdelete(data, e.hdrrec) != 0) fail_dbc("DEL_PIB(): error deleting data record, _dbcerr = ");
}

void ADD_PIB(const uint8_t* raw, dbcfile* data, int32_t recno, dbcfile* idx) {
    char rec[SGT_REC];
    sgt_data_header(raw, rec);
    if (dbputr(data, recno, rec) != 0) fail_dbc("ADD_PIB():  error adding to database, _dbcerr = ");
    char entry[SGT_IDX];
    sgt_index_entry(raw, recno, entry);
    int32_t count = 0;
    dbsize(idx, &count);
    if (dbputr(idx, count + 1, entry) != 0) fail_dbc("ADD_PIB():  error adding to pib.idx, _dbcerr = ");
}

void ADD_REC(const uint8_t* raw, dbcfile* data, int32_t recno) {
    char rec[SGT_REC];
    sgt_data_detail(raw, rec);
    if (dbputr(data, recno, rec) != 0) fail_dbc("ADD_REC():  error adding to database, _dbcerr = ");
}

// The first live entry with the key gets the header's new record number.
void move_entry(dbcfile* idx, const char* key, int32_t recno) {
    char rec[SGT_IDX];
    int32_t n = find_entry(idx, key, rec, "ZAP_PIBS(): error reading idx file, _dbcerr = ");
    if (n == 0) return;
    sgt_index_moved(recno, rec + SGT_HDRREC_AT);
    keep_old(&run.index_kept, n, "load_db() problem keeping pib.idx, rc = ");
    if (dbupdr(idx, n, rec) != 0) fail_dbc("ZAP_PIBS(): error updating PIB.IDX, _dbcerr = ");
}

void ZAP_PIBS(dbcfile* idx, const std::string& data_name) {
    std::string work = run.dir + SGT_WORK_FILE;
    int rc = dos_rename(data_name.c_str(), work.c_str());
    if (rc != 0) {
        // a work.sgt left by a load that was cut off goes first
        remove_file(work);
        rc = dos_rename(data_name.c_str(), work.c_str());
    }
    if (rc != 0) fail("ZAP_PIBS(): error renaming db file, rc = ", rc);
    run.data_at = AT_WORK;
    if (dbcreate(data_name.c_str(), 2, SGT_DATA_FIELDS) != 0) fail_dbc("ZAP_PIBS(): problem re-creating dbc data file.");
    if (sgt_open_data(data_name.c_str(), &run.datafile) != 0)
        fail_dbc("ZAP_PIBS(): problem opening new data file, _dbcerr = ");
    if (sgt_open_data(work.c_str(), &run.work) != 0) fail_dbc("ZAP_PIBS(): problem opening old data file, _dbcerr = ");
    bool skipping = false;
    int32_t out = 1;
    {
        // the kept read handle is on the renamed file: work.sgt
        RecordReader old =
            run.data_kept.open ? RecordReader(run.work, run.data_kept.handle) : RecordReader(run.work, work);
        for (int32_t in = 1;; ++in) {
            uint8_t deleted = 0;
            int16_t r = 0;
            if (skipping) {
                // the details of a set flagged: only whether the next set begins
                char first = 0;
                r = old.peek(in, &first, &deleted);
                if (r == 0 && !sgt_rec_is_header(&first)) continue;
            }
            const char* rec = nullptr;
            if (r == 0) r = old.view(in, &rec, &deleted);
            if (r == DBC_RANGE) break;
            if (r != 0) fail_dbc("ZAP_PIBS():  error reading data file, _dbcerr = ");
            bool header = sgt_rec_is_header(rec);
            if (header) skipping = deleted != 0;
            if (skipping) continue;
            if (dbputr(run.datafile, out, rec) != 0) fail_dbc("ZAP_PIBS():  error re-writing database, _dbcerr = ");
            if (header) move_entry(idx, sgt_rec_key(rec), out);
            ++out;
        }
    }
    dbcfile* d = run.datafile;
    run.datafile = nullptr;
    if (dbclose(d) != 0) fail_dbc("ZAP_PIBS(): problem closing new data file.");
    dbcfile* w = run.work;
    run.work = nullptr;
    if (dbclose(w) != 0) fail_dbc("ZAP_PIBS(): problem closing old data file.");
    rc = dos_delete(work.c_str());
    if (rc != 0) fail("ZAP_PIBS(): error removing work.sgt, rc = ", rc);
    run.data_at = GONE;
}

// Reads the download a block of records at a time.
struct Download {
    uint16_t handle = 0;
    uint8_t buf[SGT_RAW * 300];
    uint16_t have = 0, at = 0;
    // The next record, or null at the end (a short last record ends it too).
    // It stays in the buffer until the next call.
    const uint8_t* next() {
        if (static_cast<size_t>(have - at) < SGT_RAW) {
            std::memmove(buf, buf + at, have - at);
            have = static_cast<uint16_t>(have - at);
            at = 0;
            uint16_t got = 0;
            int rc = dos_read(handle, buf + have, static_cast<uint16_t>(sizeof buf - have), &got);
            if (rc != 0) fail("LOAD_DB(): read error on SGT file.", rc);
            have = static_cast<uint16_t>(have + got);
            if (have < SGT_RAW) return nullptr;
        }
        const uint8_t* raw = buf + at;
        at = static_cast<uint16_t>(at + SGT_RAW);
        return raw;
    }
};

}  // namespace

std::string sgt_directory() {
    if (datapath[0] == '\0' || datapath[1] != ':') return "";
    return std::string(datapath, 2) + SGT_DIR;
}

bool undo_sgt() {
    if (!run.active) return false;
    run.active = false;
    for (dbcfile** h : {&run.datafile, &run.idx, &run.work})
        if (*h) {
            dbclose(*h);
            *h = nullptr;
        }
    // a file not yet kept has not been changed either
    const std::string work = run.dir + SGT_WORK_FILE;
    if (run.data_new) {
        remove_file(run.data);
    } else if (run.data_kept.open) {
        bool in_place = run.data_at == AT_DATA;
        if (run.data_at == AT_WORK) {
            remove_file(run.data);   // the compaction's new file
            in_place = dos_rename(work.c_str(), run.data.c_str()) == 0;
        }
        keep_restore(&run.data_kept, run.data, in_place);
    }
    if (run.index_new)
        remove_file(run.index);
    else
        keep_restore(&run.index_kept, run.index, true);
    keep_end(&run.data_kept);
    keep_end(&run.index_kept);
    remove_file(work);
    remove_file(run.download);
    return true;
}

void load_db(const char* download) {
    set_rtn("load_db 1.00");
    qel("GSload;GM*,+a;FSload1;");
    qel("FPnewmsg.newmsg,$;", "Phase Two of Data Load   ");
    run = Running();
    run.active = true;
    run.download = download;
    run.dir = sgt_directory();
    const char* name = std::strrchr(download, '\\');
    name = name ? name + 1 : download;
    char month[8] = {};
    char letters[8];
    std::snprintf(letters, sizeof letters, "%.3s 52", name + 3);
    mnthcnv(letters, month);
    set_rtn("load_db 1.00");   // mnthcnv left its own name
    run.data = run.dir + sgt_data_name(std::string(name, 3), (month[0] - '0') * 10 + (month[1] - '0'),
                                       std::string(name + 6, 2));
    run.index = run.dir + SGT_INDEX_FILE;
    run.data_new = !keep_if_there(&run.data_kept, run.data, "load_db() problem keeping the data file, rc = ");
    run.index_new = !keep_if_there(&run.index_kept, run.index, "load_db() problem keeping pib.idx, rc = ");
    int rc = 0;

    if (run.data_new && dbcreate(run.data.c_str(), 2, SGT_DATA_FIELDS) != 0)
        fail_dbc("load_db() problem creating dbc data file.");
    if (sgt_open_data(run.data.c_str(), &run.datafile) != 0) fail_dbc("load_db() problem opening dbc data file.");
    if (run.index_new && dbcreate(run.index.c_str(), 4, SGT_INDEX_FIELDS) != 0)
        fail_dbc("load_db() problem creating pib.idx, _dbcerr = ");
    if (sgt_open_index(run.index.c_str(), &run.idx) != 0) fail_dbc("load_db() problem opening dbc data file.");

    dos_setattr(download, 0);
    Download in;
    if (dos_open(download, DOS_O_READ, &in.handle) != 0) fail("LOAD_DB(): open error on SGT file.", 66);
    uint8_t marker[3] = {};
    bool first = true, compact = false;
    int32_t recno = 0;
    while (const uint8_t* raw = in.next()) {
        if (first) std::memcpy(marker, raw, 3);
        first = false;
        if (sgt_is_header(raw, marker)) {
            if (!run.data_new) {
                int32_t entry = 0;
                if (GOT_PIB(run.idx, raw, &entry)) {
                    compact = true;
                    DEL_PIB(run.idx, entry, run.datafile);
                }
                dbsize(run.datafile, &recno);
            }
            ADD_PIB(raw, run.datafile, ++recno, run.idx);
        } else {
            ADD_REC(raw, run.datafile, ++recno);
        }
    }
    qel("FPnewmsg.newmsg,$;", "Phase Three of Data Load ");
    dos_close(in.handle);
    dbcfile* d = run.datafile;
    run.datafile = nullptr;
    if (dbclose(d) != 0) fail_dbc("load_db() problem closing dbc data file.");
    if (compact) ZAP_PIBS(run.idx, run.data);
    dbcfile* x = run.idx;
    run.idx = nullptr;
    if (dbclose(x) != 0) fail_dbc("load_db() problem closing pib.idx.");
    // the load is in: what was kept and the download go
    run.active = false;
    keep_end(&run.data_kept);
    keep_end(&run.index_kept);
    rc = dos_delete(download);
    if (rc != 0) debuglog("load_db() problem removing the SGT file, rc = ", static_cast<int16_t>(rc));
    qel("FPnewmsg.newmsg,$;", std::string(25, ' ').c_str());
    qel("GSload;GM*,+a;FSload1;FV*,17;");
}
