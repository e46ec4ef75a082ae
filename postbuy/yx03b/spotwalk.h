// The spots in index order, one key ahead: the key after the spot being
// rated is taken from the index as soon as that spot has been read, and the
// records that reading it will load into the spots file's buffer are asked
// of the processor's cache meanwhile, through a read-only view of the file of
// its own (a mapping of the same pages). Keys and record numbers come in
// dbnkey's order with its results; the view never writes.
#pragma once
#include <cstdint>

#include "common/dbc/dbc.h"

// Starts a walk over an open data file and its index, which stands before
// its first key. Without a view of the file the walk goes on without asking
// the cache for anything.
void walk_open(dbcfile* data, dbcindex* index);
// The record number of the next key, with dbnkey's result: the key taken
// ahead, or dbnkey now. After a result other than 0 the walk is over.
int16_t walk_next(int32_t* recno);
// Takes the key after the last one from the index now, and asks the cache
// for the first lines of its records.
void walk_ahead();
// Asks the cache for up to `lines` more lines (64 bytes) of those records;
// -1 for all of them.
void walk_prefetch(int lines);
// Gives the view up; a key taken ahead is dropped.
void walk_close();
