// The comments of a schedule's spots: memos of \kvrpost\work.msg while the
// schedule is open, of \kvrpost\<name>.MSG when it is saved; each match
// record's COMMENT names the first block of its memo in the file beside it.
#pragma once

#include "common/dbc/dbc.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/workcopy.h"

constexpr const char* WORK_MSG = PB_DIR "work.msg";

// Copies the open work.pbm into `named` (a schedule's .PBM) as copy_work
// does, `edit` first on each live record, and the comments of its live
// records into the .MSG of the same name, each written afresh: the saved
// memo file holds its own records' comments and nothing else. Without any
// comment the schedule has no .MSG. Every failure is fatal, except a full
// disk under save_soft, which leaves both saved files as they were.
void copy_match(dbcfile* work, const char* named, const WorkCopy& c, WorkEdit edit);

// Makes a schedule's saved comments the session's: `saved` (its .MSG) is
// checked and copied into work.msg, which is opened for the records' checks.
// Null when there is none or it is damaged (reported with its name); then no
// work.msg is left from an earlier session either.
dbcmemo* load_comments(const char* saved);

// True when the size and the next free block of a memo file agree: the
// blocks before the next free one are there, and nothing lies beyond it.
bool memo_layout_ok(const char* path);

// True when the COMMENT field is blank or names a block of `notes` below its
// next free block; false for any other reference (none of the file's).
bool comment_ok(dbcmemo* notes, const char* field);

// The .MSG path beside a schedule file's path (the extension replaced).
void memo_path(const char* schedule_file, char* out);
