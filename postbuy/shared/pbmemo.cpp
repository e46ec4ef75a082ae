/*
 * Carries the comments of a schedule's spots between the open session's memo file and the saved
 * one. On a save, copy_match opens a temporary memo file and hands with_comment to copy_work as
 * the edit of each record. That callback receives just the record and its number, so the two memo
 * files, the count and the caller's own edit sit in variables here for the length of one copy. The
 * temporary file replaces the saved one after it is closed and nothing was refused. On opening,
 * load_comments goes the other way, and comment_ok then checks a record's reference against the
 * memo file it returned.
 */
#include "postbuy/shared/pbmemo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/dbc/dbc_codec.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/msgline.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbworkrec.h"

namespace {

// The copy's comments are written beside the saved file and replace it once
// they are whole, like the records.
constexpr const char* MEMO_TEMP = PB_DIR "pbmemo.$$$";

// Null also during a copy when work.msg is absent or won't open; with_comment then blanks the
// references it meets.
dbcmemo* from = nullptr;   // work.msg while a copy is made
dbcmemo* to = nullptr;     // the copy's memo file
int written = 0;           // comments in it
WorkEdit first_edit = nullptr;

bool blank(const char* f) {
    for (int i = 0; i < DBC_MEMOFIELD; ++i)
        if (f[i] != ' ') return false;
    return true;
}

// The record's comment moved into the copy's memo file under a new block.
void with_comment(uint8_t* rec, int32_t recno) {
    // The caller's edit comes before the decode, so a COMMENT it changes is the one looked up.
    if (first_edit) first_edit(rec, recno);
    mtchrec m;
    get_mtch(rec, &m);
    if (blank(m.comment)) return;
    char text[DBC_MEMOTEXT + 1] = {};
    char ref[DBC_MEMOFIELD + 1];
    std::memset(ref, ' ', DBC_MEMOFIELD);
    ref[DBC_MEMOFIELD] = '\0';
    // A comment that can't be read, or is empty, leaves ref at blanks, so the copied record
    // doesn't keep a block number that belongs to work.msg.
    if (from && dbmread(from, m.comment, text) == 0 && text[0] != '\0') {
        // A refused write is let through here; copy_match finds it afterwards through
        // save_stopped.
        if (dbmwrite(to, text, ref) != 0 && !save_refused(_dbcerr))
            log_fatal("error in building the comment file, _dbcerr =  ", _dbcerr);
        if (!blank(ref)) ++written;
    }
    std::memcpy(m.comment, ref, DBC_MEMOFIELD);
    put_mtch(m, rec);
}

// A whole copy of a file's bytes; false when a step fails.
bool copy_bytes(const char* path, const char* target) {
    uint16_t in = 0, out = 0;
    if (dos_open(path, DOS_O_READ, &in) != 0) return false;
    if (dos_creat(target, 0, &out) != 0) {
        dos_close(in);
        return false;
    }
    bool ok = true;
    uint8_t buf[DBC_BLOCK];
    for (;;) {
        uint16_t got = 0, put = 0;
        if (dos_read(in, buf, sizeof buf, &got) != 0) ok = false;
        if (!ok || got == 0) break;
        // A write that takes fewer bytes than asked counts as a failure even when the call returns
        // 0.
        if (dos_write(out, buf, got, &put) != 0 || put != got) ok = false;
    }
    dos_close(in);
    // The close stands first in the test so that the handle is released after a failed copy too.
    return dos_close(out) == 0 && ok;
}

void drop(const char* path) {
    if (pbexists(path)) osdelete(path);
}

}  // namespace

bool memo_layout_ok(const char* path) {
    uint16_t h = 0;
    if (dos_open(path, DOS_O_READ, &h) != 0) return false;
    uint8_t head[4] = {};
    uint16_t got = 0;
    uint32_t size = 0;
    const bool read = dos_read(h, head, sizeof head, &got) == 0 && got == sizeof head &&
                      dos_lseek(h, DOS_SEEK_END, 0, &size) == 0;
    dos_close(h);
    // The number is little-endian and held in 64 bits, so the multiplication by the block size
    // can't wrap.
    const uint64_t next = static_cast<uint64_t>(head[0]) | static_cast<uint64_t>(head[1]) << 8 |
                          static_cast<uint64_t>(head[2]) << 16 | static_cast<uint64_t>(head[3]) << 24;
    // With next free block 3 the size must be over 2 blocks and at most 3, so the last block may
    // be short. Testing next >= 1 first keeps next - 1 from wrapping.
    return read && next >= 1 && size <= next * DBC_BLOCK && size > (next - 1) * DBC_BLOCK;
}

void memo_path(const char* schedule_file, char* out) {
    std::string p = schedule_file;
    const size_t dot = p.rfind('.');
    p = (dot == std::string::npos ? p : p.substr(0, dot)) + ".MSG";
    std::snprintf(out, 24, "%s", p.c_str());
}

void copy_match(dbcfile* work, const char* named, const WorkCopy& c, WorkEdit edit) {
    if (save_stopped()) return;
    char saved[24];
    memo_path(named, saved);
    if (dbmcreate(MEMO_TEMP) != 0 || dbmopen(MEMO_TEMP, &to) != 0) {
        // a disk too full for the comments leaves the saved ones as they are
        if (save_refused(_dbcerr)) {
            to = nullptr;
            drop(MEMO_TEMP);
            return;
        }
        log_fatal("error creating the comment file, _dbcerr =  ", _dbcerr);
    }
    from = nullptr;
    if (pbexists(WORK_MSG) && dbmopen(WORK_MSG, &from) != 0) from = nullptr;
    written = 0;
    first_edit = edit;
    copy_work(work, named, c, with_comment);
    first_edit = nullptr;
    if (from) dbmclose(from);
    from = nullptr;
    // Closed before the replacement, so a failure here is met while the saved file is still
    // untouched.
    const int rc = dbmclose(to);
    to = nullptr;
    if (rc != 0 && !save_refused(_dbcerr)) log_fatal("error closing the comment file, _dbcerr =  ", _dbcerr);
    if (save_stopped()) {
        drop(MEMO_TEMP);
        return;
    }
    // No copied record holds a reference now, so an older .MSG would serve none of them.
    if (written == 0) {
        drop(MEMO_TEMP);
        drop(saved);
        return;
    }
    if (dos_replace(MEMO_TEMP, saved) != 0) log_fatal("error replacing a schedule file, rc = ", 1);
}

dbcmemo* load_comments(const char* saved) {
    // Dropped before the checks, so each null return leaves no work.msg behind.
    drop(WORK_MSG);
    if (!pbexists(saved)) return nullptr;
    if (!memo_layout_ok(saved)) {
        msg25((std::string("Comment file ") + saved + " damaged: comments left out.").c_str());
        return nullptr;
    }
    dbcmemo* notes = nullptr;
    if (!copy_bytes(saved, WORK_MSG) || dbmopen(WORK_MSG, &notes) != 0) {
        drop(WORK_MSG);
        log_fatal("error copying the comment file, _dbcerr =  ", _dbcerr);
    }
    return notes;
}

// Without an open memo file just a blank field passes. Block 0 is refused, and with nextfree 3 the
// blocks 1 and 2 are accepted.
bool comment_ok(dbcmemo* notes, const char* field) {
    if (blank(field)) return true;
    uint64_t block = 0;
    return notes && dbc_get_memofield(field, &block) == 0 && block >= 1 && block < notes->nextfree;
}
