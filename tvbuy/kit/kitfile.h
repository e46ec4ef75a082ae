// The kit's file layer over the DOS files: records read and written as
// count x size, counted strings, and the program's hook for a short write.
#pragma once
#include <cstddef>
#include <cstdint>

#include "formats/countstr.h"

struct KitFile {
    uint16_t handle = 0;
    bool open = false;
};

enum : int { WK_READ = 0, WK_WRITE = 1, WK_UPDATE = 2, WK_CREATE = 3 };

// 0 or the DOS error; WK_CREATE makes the file anew for writing.
int wk_fopen(const char* path, int mode, KitFile* f);
int wk_fclose(KitFile* f);
// Whole records read or written.
size_t wk_fread(void* buf, size_t size, size_t count, KitFile* f);
// A short write calls the write-failure hook, then shows kit message 26.
size_t wk_fwrite(const void* buf, size_t size, size_t count, KitFile* f);
int wk_fseek(KitFile* f, long offset, int whence);   // whence as DOS seeks
long wk_ftell(KitFile* f);
// Counted strings: u16 length with the closing zero, then the bytes; 0 is
// no string. false on a short read or write.
bool wk_read_countstr(KitFile* f, CountStr* s);
bool wk_write_countstr(KitFile* f, const CountStr& s);

// The program's routine for a write that came up short (null: none).
void wk_write_hook(void (*hook)());
