// Reading and writing the post-buy file, and saving the estimates and spots
// work files under the schedule's name. Every failure is logged and ends the
// program through fatal.
#pragma once
#include <cstdint>

// Writes the post-buy file into the file open in pbfh (reca, recb, recc, the
// lists, the spot lines of spts_wk.tmp, recz), frees the lists and closes it.
// With namesave set it then copies work.pbe and work.pbs into the schedule's
// <name>.PBE and <name>.PBS and deletes the work files and work.pbh; without
// it, it closes the work files. Returns 0.
int filesav();
// What filesav does after its writes, for a schedule already written whole
// (write_pbfile with `keep`, and under its name the work files copied): the
// lists freed, spts_wk.tmp removed, the estimates and spots work files
// closed, and with namesave removed with work.pbh.
void filesav_done();

// Writes the post-buy file into the file open in pbfh and closes it (the part
// of filesav before the work files). With `keep` the lists and spts_wk.tmp
// stay as they are (only the list cursors move); without, the lists are freed
// and spts_wk.tmp is removed.
void write_pbfile(bool keep);

// Opens a new post-buy file in pbfh for writing; the next write_pbfile puts
// it in place of `path` in one step once it is whole (a failed write leaves
// `path` as it was).
void create_pbfile(const char* path);
// 0 when a post-buy file can be written at `path` (it is missing, or there
// and not read-only), else the DOS error that writing it would meet; the
// file is not touched.
int pbfile_writable(const char* path);

// Writes the schedule into a new \kvrpost\work.pbh for the next program of
// the session (clears namesave first). Returns 0.
int estlink();

// Reads the post-buy file open in pbfh into the records and lists (which the
// caller has created), decodes the demographics, puts the spot lines into a
// fresh spts_wk.tmp (an old one is removed first) and makes the estimates and
// spots work files ready: fresh copies of <name>.PBE and <name>.PBS, or, when
// reloading, the work files as they are (one found empty beside a named file
// with records sets that file's delete mark). Returns 0.
int16_t readpb();

// The record loop of readpb without the demographics and the work files.
enum PbhBuild {
    PBH_MATCH,      // fills the three lists and spts_wk.tmp
    PBH_RATINGS,    // keeps the flight list only
};
int16_t readpbh(PbhBuild build);
