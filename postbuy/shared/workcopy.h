// Copying a dbc work file of a schedule into the schedule's own file: every
// saver of the post-buy side goes through here.
#pragma once
#include <cstdint>

#include "common/dbc/dbc.h"

struct WorkCopy {
    int first, count;       // slice of the post-buy field table
    bool keep_deleted;      // copy deleted records too, so that record numbers stay
    const char* create_msg;
    const char* open_msg;
    const char* next_msg;
    const char* build_msg;
    const char* close_msg;
};

// A save that a full disk may refuse: while save_soft is set, a write that
// fails is no end of the program; save_refused keeps its code in save_failed
// (the first one), the file being written is removed and the rest of the save
// is left undone, so that the work files stay and the user may save again.
extern int16_t save_soft;
extern int save_failed;
// True when the failure `rc` is taken softly (or an earlier one was).
bool save_refused(int rc);
// True once a soft save was refused: nothing more is written or removed.
inline bool save_stopped() { return save_soft && save_failed != 0; }

// Called for each live record before it is written (may change it).
using WorkEdit = void (*)(uint8_t* record, int32_t recno);

// Creates `named` with the slice and writes the records of `work` into it:
// with keep_deleted each at its own number, deleted records deleted; without,
// the live records numbered from 1. Every failure is fatal, except under
// save_soft, where the named file is left as it was.
void copy_work(dbcfile* work, const char* named, const WorkCopy& c, WorkEdit edit);
