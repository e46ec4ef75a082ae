#include "postbuy/shared/pbfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "formats/le.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/workcopy.h"

namespace {

void write_or_die(const void* data, int n, const char* message) {
    if (save_stopped()) return;
    int rc = oswrite(pbfh, data, static_cast<uint16_t>(n));
    if (rc != 0 && !save_refused(rc)) log_fatal(message, rc);
}

// Writes the nodes of one list and, unless `keep`, frees it.
void write_list(LLSTHEAD* head, int reclen, const char* mismatch, const char* writemsg,
                const char* closemsg, bool keep) {
    if (head == nullptr) return;   // a list that was never made holds nothing
    int rc = LLSTTOP(head);
    if (rc == LLST_BADHEAD) log_fatal(mismatch, rc);
    if (rc == LLST_OK) {
        while (LLSTNEXT(head) == LLST_OK)
            write_or_die(llst_rec(head->current), reclen, writemsg);
    }
    if (keep) return;
    rc = LLSTCLOS(head);
    if (rc != 0) log_fatal(closemsg, rc);
}

// Writes the daypart list: each F as its 29 bytes, each S as 'S', the length
// of its text and the text. The type byte of a node says which it is.
void write_dayparts(bool keep) {
    const char* msg = "error writing to pbfile(recf), rc = ";
    if (dpthead == nullptr) return;
    int rc = LLSTTOP(dpthead);
    if (rc == LLST_BADHEAD) log_fatal("linked list version mismatch, daypart list. ", rc);
    if (rc == LLST_OK) {
        while (LLSTNEXT(dpthead) == LLST_OK) {
            const uint8_t* node = static_cast<const uint8_t*>(llst_rec(dpthead->current));
            if (node[0] == 'S') {
                size_t len = std::strlen(reinterpret_cast<const char*>(node));
                uint8_t hdr[RECS_HDR];
                hdr[0] = 'S';
                le_put16(hdr + 1, static_cast<uint16_t>(len - 1));
                write_or_die(hdr, RECS_HDR, msg);
                if (len > 1) write_or_die(node + 1, static_cast<int>(len - 1), msg);
            } else {
                // the node is text: its 29 bytes, or fewer where a writer before left them out
                uint8_t f[RECF_LEN] = {};
                std::memcpy(f, node, std::min<size_t>(llst_recsize(dpthead, dpthead->current), RECF_LEN));
                write_or_die(f, RECF_LEN, msg);
            }
        }
    }
    if (keep) return;
    rc = LLSTCLOS(dpthead);
    if (rc != 0) log_fatal("error closing dpt list llst, rc = ", rc);
}

// Copies the spot lines waiting in spts_wk.tmp into the post-buy file and,
// unless `keep`, removes the scratch file.
void write_spot_lines(bool keep) {
    if (!pbexists(SPTS_WK)) return;
    int16_t h;
    int rc = osopen(SPTS_WK, DOS_O_READ, &h);
    if (rc != 0) log_fatal("error opening spts_wk.tmp, rc = ", rc);
    uint8_t g[RECG_LEN];
    for (;;) {
        uint16_t got = 0;
        rc = osread(h, g, RECG_LEN, &got);
        if (rc == -1 || (rc == 0 && got < RECG_LEN)) break;
        if (rc != 0) log_fatal("error reading tmpfile, rc = ", rc);
        write_or_die(g, RECG_LEN, "error writing to pbfile(recg), rc = ");
    }
    rc = osclose(h);
    if (rc != 0) log_fatal("error in closing tmpfile, rc = ", rc);
    if (keep) return;
    rc = osdelete(SPTS_WK);
    if (rc != 0) log_fatal("error while erasing temp file, rc = ", rc);
}

void close_index(dbcindex** ix) {
    if (*ix == nullptr) return;
    dbiclose(*ix);
    *ix = nullptr;
}

// Closes a work file (its index first, so that no key block is lost).
void close_work(dbcfile** file, dbcindex** ix, const char* message) {
    close_index(ix);
    if (*file == nullptr) return;
    int rc = dbclose(*file);
    *file = nullptr;
    if (rc != 0) log_fatal(message, _dbcerr);
}

struct SaveNames {
    const char* ext;
    const char* work;
    WorkCopy copy;
    const char* close_work_msg;
    const char* close_msg;   // closing it when it stays
};

// Copies one work file into the schedule's named file.
void save_work(dbcfile** work, int16_t* delmark, const SaveNames& n) {
    char named[24];
    pbpath(named, schname, n.ext);
    // Every record was removed since the schedule was loaded: the named file is
    // stale. What the work file holds now (spots typed after it) still goes in.
    if (*delmark) {
        *delmark = 0;
        osdelete(named);
    }
    int32_t count = 0;
    if (*work != nullptr && dbsize(*work, &count) == 0 && count > 0)
        copy_work(*work, named, n.copy, nullptr);
}

// Closes one work file and, once the schedule is saved under its name, removes it.
void drop_work(dbcfile** work, dbcindex** ix, const SaveNames& n) {
    close_work(work, ix, namesave ? n.close_work_msg : n.close_msg);
    if (namesave) osdelete(n.work);
}

const SaveNames est_names = {
    "pbe", WORK_PBE,
    {EST_FIRST, EST_COUNT, false, "error creating dbc est file, rc = ",
     "error opening dbc est file, rc = ", "error in getting next record (estfile), rc = ",
     "error in building pbest dbc file, rc = ", "error closing permanent dbc est's file, rc = "},
    "error closing pbest dbc file, _dbcerr is:",
    "error closing pbest: _dbcerr =  ",
};

const SaveNames act_names = {
    "pbs", WORK_PBS,
    {ACT_FIRST, ACT_COUNT, true, "error creating dbc act file, rc = ",
     "error opening dbc act file, rc = ", "error in getting next record (actfile), rc = ",
     "error in building pbact dbc file, rc = ", "error closing permanent dbc act's file, rc = "},
    "error closing pbact dbc file, _dbcerr is:",
    "error closing pbact: _dbcerr = ",
};

}  // namespace

namespace {

// A post-buy file made by create_pbfile is written beside its target and
// takes its place only when it is whole: a write that fails (a full disk)
// leaves the file as it was.
constexpr const char* PBH_TEMP = PB_DIR "pbfile.$$$";
char pending[24] = "";

}  // namespace

void write_pbfile(bool keep) {
    uint8_t buf[RECA_LEN];
    put_reca(reca, buf);
    write_or_die(buf, RECA_LEN, "error writing to pbfile(reca), rc = ");
    put_recb(recb, buf);
    write_or_die(buf, RECB_LEN, "error writing to pbfile(recb), rc = ");
    put_recc(recc, buf);
    write_or_die(buf, RECC_LEN, "error writing to pbfile(recc), rc = ");

    write_list(flthead, RECD_LEN, "linked list version mismatch, flight  list. ",
               "error writing to pbfile(recd), rc = ", "error closing flt list llst, rc = ", keep);
    write_list(stnhead, RECE_LEN, "linked list version mismatch, station list. ",
               "error writing to pbfile(rece), rc = ", "error closing stn list llst, rc = ", keep);
    write_dayparts(keep);
    if (!keep) flthead = stnhead = dpthead = nullptr;

    write_spot_lines(keep);

    put_recz(recz, buf);
    write_or_die(buf, RECZ_LEN, "error writing to pbfile(recz), rc = ");
    int rc = pbfh >= 0 ? osclose(pbfh) : 0;
    pbfh = -1;
    if (rc != 0 && !save_refused(rc)) log_fatal("error in closing new postbuy file, rc = ", rc);
    if (save_stopped()) {
        // the disk took only part of it: the file it was to replace stays
        if (pending[0] != '\0') osdelete(PBH_TEMP);
        pending[0] = '\0';
        return;
    }
    if (pending[0] == '\0') return;
    rc = dos_replace(PBH_TEMP, pending);
    pending[0] = '\0';
    if (rc != 0) log_fatal("error replacing the postbuy file, rc = ", rc);
}

int filesav() {
    set_rtn("filesav 1.00");
    write_pbfile(false);
    if (namesave) {
        save_work(&pbest, &estdel, est_names);
        save_work(&pbact, &actdel, act_names);
    }
    filesav_done();
    return 0;
}

void filesav_done() {
    for (LLSTHEAD** list : {&flthead, &stnhead, &dpthead}) {
        if (*list != nullptr && LLSTCLOS(*list) != 0) log_fatal("error closing a schedule list, rc = ", 1);
        *list = nullptr;
    }
    if (pbexists(SPTS_WK)) {
        int rc = osdelete(SPTS_WK);
        if (rc != 0) log_fatal("error while erasing temp file, rc = ", rc);
    }
    drop_work(&pbest, &pbestx, est_names);
    drop_work(&pbact, &pbactx, act_names);
    if (namesave) osdelete(WORK_PBH);
}

void create_pbfile(const char* path) {
    int16_t h;
    int rc = oscreat(PBH_TEMP, 0, &h);
    if (rc != 0 && save_refused(rc)) {
        pbfh = -1;
        return;
    }
    if (rc != 0) log_fatal("Error creating, rc = ", rc);
    rc = osclose(h);
    if (rc != 0) log_fatal("Error closing, rc = ", rc);
    rc = osopen(PBH_TEMP, DOS_O_RDWR, &pbfh);
    if (rc != 0) log_fatal("Error opening, rc = ", rc);
    std::snprintf(pending, sizeof pending, "%s", path);
}

int pbfile_writable(const char* path) {
    uint16_t attr = 0;
    int rc = dos_getattr(path, &attr);
    if (rc == DOS_ENOENT) return 0;
    if (rc != 0) return rc;
    return (attr & DOS_A_RDONLY) ? DOS_EACCES : 0;
}

int estlink() {
    set_rtn("estlink() 1.00");
    if (pbexists(WORK_PBH)) osdelete(WORK_PBH);
    create_pbfile(WORK_PBH);
    namesave = 0;
    return filesav();
}

namespace {

// Reads exactly n bytes of a record; anything less ends the run.
void read_or_die(void* buf, int n, const char* message) {
    uint16_t got = 0;
    int rc = osread(pbfh, buf, static_cast<uint16_t>(n), &got);
    if (rc == 0 && got != n) rc = -1;
    if (rc != 0) log_fatal(message, rc);
}

void add_or_die(LLSTHEAD* head, const void* node, const char* message) {
    int rc = LLSTADD(head, node);
    if (rc != 0) log_fatal(message, rc);
}

void put_spot_line(bool* created) {
    if (!*created) {
        int rc = oscreat(SPTS_WK, 0, &tmpfh);
        if (rc != 0) log_fatal("Error creating spts_wk.tmp, rc = ", rc);
        rc = osclose(tmpfh);
        tmpfh = -1;
        if (rc != 0) log_fatal("Error on initial close ( spts_wk.tmp), rc = ", rc);
        rc = osopen(SPTS_WK, DOS_O_RDWR, &tmpfh);
        if (rc != 0) log_fatal("Error while opening ( spts_wk.tmp), rc = ", rc);
        *created = true;
    }
    uint8_t g[RECG_LEN];
    put_recg(recg, g);
    int rc = oswrite(tmpfh, g, RECG_LEN);
    if (rc != 0) {
        debuglog("error writing to tmpfile, rc = ", static_cast<int16_t>(rc));
        if (rc == DOS_EBADF) debuglog("file handle = ", tmpfh);
        fatal(static_cast<int16_t>(rc));
    }
}

// The record loop shared by readpb and readpbh: D, E, F, S into the lists that
// are kept, G into spts_wk.tmp, Z into recz.
void read_records(bool keep_all, bool spot_lines) {
    bool created = false;
    // the spot lines of a schedule read before must not pass for this one's
    if (spot_lines && pbexists(SPTS_WK)) {
        int rc = osdelete(SPTS_WK);
        if (rc != 0) log_fatal("error while erasing temp file, rc = ", rc);
    }
    for (;;) {
        uint8_t type;
        uint16_t got = 0;
        int rc = osread(pbfh, &type, 1, &got);
        if (rc == -1) break;
        if (rc != 0) log_fatal("error reading pbfile(whattype), rc = ", rc);
        uint8_t node[RECA_LEN + 1] = {};
        node[0] = type;
        switch (type) {
        case 'D':
            read_or_die(node + 1, RECD_LEN - 1, "error reading pbfile(recd), rc = ");
            add_or_die(flthead, node, "error adding to llst (flights), rc = ");
            break;
        case 'E':
            read_or_die(node + 1, RECE_LEN - 1, "error reading pbfile(rece), rc = ");
            if (keep_all) add_or_die(stnhead, node, "error adding to llst (stations), rc = ");
            break;
        case 'F':
            read_or_die(node + 1, RECF_LEN - 1, "error reading pbfile(recf), rc = ");
            // the daypart list holds text: a 0 byte in a text field (blank-padded) is read as its blank
            std::replace(node + 1, node + RECF_LEN - 1, uint8_t{0}, uint8_t{' '});
            if (keep_all) add_or_die(dpthead, node, "error adding to llst (dayparts), rc = ");
            break;
        case 'S': {
            uint8_t n2[2];
            read_or_die(n2, 2, "error getting size of recs, rc = ");
            int16_t n = le_geti16(n2);
            if (n < 0) log_fatal("error getting size of recs, rc = ", n);
            std::vector<uint8_t> s(static_cast<size_t>(n) + 2, 0);
            s[0] = 'S';
            if (n > 0) read_or_die(s.data() + 1, n, "error reading pbfile (recs), rc = ");
            if (keep_all) add_or_die(dpthead, s.data(), "error adding to llst (dayparts, stnlst), rc = ");
            break;
        }
        case 'G':
            read_or_die(node + 1, RECG_LEN - 1, "error reading pbfile(recg), rc = ");
            get_recg(node, &recg);
            if (spot_lines) put_spot_line(&created);
            break;
        case 'Z':
            read_or_die(node + 1, RECZ_LEN - 1, "error reading pbfile(recz), rc = ");
            get_recz(node, &recz);
            break;
        default:
            log_fatal("There is a serious error in the pbfile. ", 999);
        }
    }
    if (created) {
        int rc = osclose(tmpfh);
        tmpfh = -1;
        if (rc != 0) log_fatal("Error on final close ( spts_wk.tmp), rc = ", rc);
    }
}

void read_headers(bool decode_demos) {
    uint8_t buf[RECA_LEN];
    read_or_die(buf, RECA_LEN, "error reading pbfile(reca), rc = ");
    get_reca(buf, &reca);
    if (decode_demos) {
        for (int i = 0; i < 3; i++) {
            char text[16] = {};
            std::memcpy(text, reca.demo[i], 6);
            if (text[0] == '\0' || text[0] == ' ') continue;
            int seq = reca.demo_seq[i];
            if (seq > 2) log_fatal("invalid reca.demo_seq[x], ", seq);
            int rc = edit_demo(text, demo_cells_a[seq], demo_cells_b[seq]);
            if (rc != 0) log_fatal("error in edit_demo() from readpb(). Rc = ", rc);
        }
    }
    read_or_die(buf, RECB_LEN, "error reading pbfile(recb), rc = ");
    get_recb(buf, &recb);
    read_or_die(buf, RECC_LEN, "error reading pbfile(recc), rc = ");
    get_recc(buf, &recc);
}

struct LoadNames {
    const char* ext;
    const char* work;
    int16_t* delmark;
    int first, count;
    const char* create_msg;
    bool create_fatal;
    const char* open_work_msg;
    const char* open_named_msg;
    const char* size_msg;
    const char* write_msg;
    const char* read_msg;
    const char* close_msg;
};

// Makes one work file ready: a fresh copy of the named file, record by record
// with the same numbers and delete marks, or the work file as it is.
void load_work(dbcfile** work, const LoadNames& n) {
    if (!reload) {
        if (*work != nullptr) {
            dbclose(*work);
            *work = nullptr;
        }
        int rc = dbcreate(n.work, static_cast<uint8_t>(n.count), pbfields + n.first);
        if (rc != 0) {
            debuglog(n.create_msg, static_cast<int16_t>(rc));
            if (n.create_fatal) fatal(static_cast<int16_t>(rc));
        }
    }
    if (*work == nullptr) {
        int rc = pbopen(n.work, work, n.first, n.count);
        if (rc != 0) log_fatal(n.open_work_msg, rc);
    }
    char named[24];
    pbpath(named, schname, n.ext);
    if (!pbexists(named)) return;
    dbcfile* in;
    int rc = pbopen(named, &in, n.first, n.count);
    if (rc != 0) log_fatal(n.open_named_msg, rc);
    int32_t count;
    rc = dbsize(in, &count);
    if (rc != 0) log_fatal(n.size_msg, rc);
    if (reload) {
        // The work file holds a copy of every record of the named file from
        // the load on: empty beside a named file with records, it was emptied
        // by a program before this one, and the save drops the named file.
        int32_t held = 0;
        if (count > 0 && dbsize(*work, &held) == 0 && held == 0) *n.delmark = 1;
        rc = dbclose(in);
        if (rc != 0) log_fatal(n.close_msg, rc);
        return;
    }
    std::vector<uint8_t> rec(in->reclen);
    for (int32_t r = 1;; r++) {
        uint8_t deleted = 0;
        rc = dbgetr(in, r, rec.data(), &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) log_fatal(n.read_msg, rc);
        rc = dbputr(*work, r, rec.data());
        if (rc == 0 && deleted) rc = dbdelete(*work, r);
        if (rc != 0) log_fatal(n.write_msg, rc);
    }
    rc = dbclose(in);
    if (rc != 0) log_fatal(n.close_msg, rc);
}

const LoadNames est_load = {
    "pbe", WORK_PBE, &estdel, EST_FIRST, EST_COUNT, "error creating dbc est file, rc = ", true,
    "error opening dbc est work file, rc = ", "error opening dbc est disk file, rc = ",
    "error getting size of dbc estimate file, rc = ", "error writing dbc est file work, rc = ",
    "error reading dbc est file disk, rc = ", "error closing permanent dbc est's file, rc = ",
};

const LoadNames act_load = {
    "pbs", WORK_PBS, &actdel, ACT_FIRST, ACT_COUNT, "error creating dbc act file, rc = ", false,
    "error opening dbc act file, rc = ", "error opening dbc act file, rc = ",
    "error getting size of dbc actuals file, rc = ", "error writing dbc act file work, rc = ",
    "error reading dbc act file disk, rc = ", "error closing permanent dbc act's file, rc = ",
};

}  // namespace

int16_t readpb() {
    set_rtn("readpb 1.10");
    read_headers(true);
    read_records(true, true);
    load_work(&pbest, est_load);
    load_work(&pbact, act_load);
    reload = 0;
    return 0;
}

int16_t readpbh(PbhBuild build) {
    read_headers(false);
    read_records(build == PBH_MATCH, build == PBH_MATCH);
    return 0;
}
