// yx02, the diskette loader: television books and SIGNAL-TRACE downloads
// restored from backup diskette sets, radio surveys copied from plain
// diskettes. The values one pass of the loader shares between its routines.
#pragma once
#include <cstdint>
#include <string>

// Kinds of data (load_kind).
enum : int16_t {
    KIND_NONE = 0, KIND_ZRX = 1, KIND_TOT = 2, KIND_KVR_BOTH = 3, KIND_ADI = 4, KIND_TSA = 5,
    KIND_ARB_BOTH = 6, KIND_SGT = 7, KIND_BIRCH = 8, KIND_B_QUAL = 9, KIND_ARBRAD = 10,
};

constexpr int DISK_FILE_LEN = 80;
constexpr int MSG_LEN = 73;

extern int16_t load_kind;
extern char disk_file[DISK_FILE_LEN];   // "A:\NAME.EXT"; the name alone for the radio kinds
extern int16_t next_disk;
extern uint8_t last_disk;
extern int16_t restore_done;            // 0 while a restore is writing
extern char loaddrive[3];               // client.ctl columns 10-11
extern char datapath[13];               // columns 12-23, cut at the first blank

// The program: never returns.
[[noreturn]] void readfil();

// Recognises the diskette in the drive: 0 (kind in *kind, or 0 for a backup
// set) or 1 (nothing known; said on screen).
int16_t get_typ(int16_t* kind, const char* drive);
void put_hdg();

// A message on line 25 with the CONT pop-up, and a key.
void err_msg(const char* text, int16_t code);
void quit_ask();
// Ends the loader: what the load half wrote is removed first (and said so);
// 99 after Alt-F10, else 0.
[[noreturn]] void abort_load();
// Ends the loader with a code after removing what the load half wrote.
[[noreturn]] void end_load(int code);

// The diskette prompt: 0 go on, 1 not recognised, 99 wrong or unreadable.
int16_t ask_diskette(int16_t drive);

// Backup sets: the first file of a pair, and its restore into a directory.
void first_file(const char* names_ext, const char* data_ext);
void restor(const char* target);
// Each undo removes what the load that is running half wrote (the copies
// kept of changed files put back): true when there was any.
bool undo_restore();

// SIGNAL-TRACE: the directory of the files on the data drive (with its
// drive), and the load of a restored download.
std::string sgt_directory();
void load_db(const char* download);
bool undo_sgt();

// Radio diskettes: the heading (0, 33 market not listed, 66 wrong kind) and
// the copy into the radio data directory (0, or 99 for a wrong kind).
int16_t put_hd(const char* drive, const char* path, int16_t kind);
int16_t get_mkt(const char* number, char* code, const char* path);
int16_t load_fil(const char* drive, const char* path, int16_t kind);
bool undo_copy();

// True when the data path holds the television data directory.
bool tv_data_path(const char* path);

// The end-of-job routine that fatal runs: what the load half wrote goes.
int yx02_eoj(int16_t code);
// Removes what the load that is running half wrote; true when there was any.
bool undo_load();
