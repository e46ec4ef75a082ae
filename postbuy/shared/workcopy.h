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

// Called for each live record before it is written (may change it).
using WorkEdit = void (*)(uint8_t* record, int32_t recno);

// Creates `named` with the slice and writes the records of `work` into it:
// with keep_deleted each at its own number, deleted records deleted; without,
// the live records numbered from 1. Every failure is fatal.
void copy_work(dbcfile* work, const char* named, const WorkCopy& c, WorkEdit edit);
