#include "postbuy/yx03b/spotwalk.h"

#include "platform/dos/mapping.h"

namespace {

constexpr uint32_t kPage = 4096;
constexpr uint32_t kLine = 64;
constexpr int kFirstLines = 12;   // asked for as the key is taken

dbcfile* walk_data = nullptr;
dbcindex* walk_index = nullptr;
DosMap view;
bool ahead = false;               // a key has been taken ahead
int16_t ahead_rc = 0;
int32_t ahead_recno = 0;
const uint8_t* next_line = nullptr;   // the records ahead not yet asked for
const uint8_t* end_line = nullptr;

// The lines are asked for as lines to be written: the buffer they are read
// into goes back to the same bytes when the next spot is read.
inline void prefetch_line(const uint8_t* p) {
#if defined(__x86_64__) || defined(__i386__)
    __asm__ volatile("prefetchw %0" : : "m"(*p));
#else
    __builtin_prefetch(p, 1, 3);
#endif
}

}  // namespace

void walk_open(dbcfile* data, dbcindex* index) {
    walk_close();
    walk_data = data;
    walk_index = index;
    if (!data || dos_map(data->descriptor, &view) != DOS_OK) {
        dos_unmap(&view);
        return;
    }
    // A page of the view is seen by the processor once it has been read
    // through the view: each is read once now.
    for (uint64_t at = 0; at < view.length; at += kPage) {
        uint8_t byte = 0;
        uint32_t got = 0;
        if (dos_map_read(&view, static_cast<uint32_t>(at), &byte, 1, &got) != DOS_OK || !view.base) break;
    }
}

int16_t walk_next(int32_t* recno) {
    if (ahead) {
        ahead = false;
        next_line = end_line = nullptr;
        *recno = ahead_recno;
        return ahead_rc;
    }
    char key[DBC_MAXKEY];
    return dbnkey(walk_index, key, recno);
}

void walk_ahead() {
    if (ahead) return;
    char key[DBC_MAXKEY];
    ahead_rc = dbnkey(walk_index, key, &ahead_recno);
    ahead = true;
    next_line = end_line = nullptr;
    if (ahead_rc != 0 || !view.base || !walk_data || ahead_recno < 1) return;
    // The records a buffer load from this record on takes.
    const uint64_t from = walk_data->hdrlen + uint64_t(ahead_recno - 1) * walk_data->reclen;
    uint64_t to = from + uint64_t(walk_data->perbuf) * walk_data->reclen;
    if (to > view.length) to = view.length;
    if (from >= to) return;
    next_line = view.base + (from & ~uint64_t(kLine - 1));
    end_line = view.base + to;
    walk_prefetch(kFirstLines);
}

void walk_prefetch(int lines) {
    for (; lines != 0 && next_line < end_line; --lines, next_line += kLine) prefetch_line(next_line);
}

void walk_close() {
    dos_unmap(&view);
    walk_data = nullptr;
    walk_index = nullptr;
    ahead = false;
    next_line = end_line = nullptr;
}
