/*
 * Finds audience records by number rather than by reading the whole book. read_book_head loads the
 * station index, whose slots hold record numbers; find_qh uses them to reach a quarter hour, and
 * next_qh walks on from there. The record left in rec then gives program_name its entry in the
 * names file. open_book comes first, and the head passed to find_qh must be read from the same
 * file.
 */
#include "tvbuy/quilbex/tvbook.h"

#include <cstring>

#include "formats/le.h"
#include "formats/pgmnames.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/qbtrace.h"

int open_book(int market, int index, BookFileKind kind, TvBookFile* f) {
    close_book(f);
    f->name = tv_book_file(market, index, kind);
    if (f->name.empty()) return BOOK_NONE;
    bool names = kind == BOOK_NAMES;
    int rc = names ? recfile_open(f->name.c_str(), PGM_HEADER, PGM_ENTRY, 0, &f->f)
                   : recfile_open(f->name.c_str(), 0, BOOK_REC, BOOK_HEADER_RECS, &f->f);
    if (rc == RECFILE_ELAYOUT)
        wk_message(MSG_BAD_FILE, f->name.c_str());
    else if (rc != 0 && names)
        wk_message(MSG_NO_NAMES, f->name.c_str());
    else if (rc != 0 && kind == BOOK_TOTALS)
        wk_message(MSG_NO_TOTALS, f->name.c_str());
    return rc;
}

void close_book(TvBookFile* f) { recfile_close(&f->f); }

int read_book_head(TvBookFile* f, BookHead* h) {
    *h = BookHead{};
    bool tags = recfile_read_at(&f->f, 0, BOOK_HEAD_BYTES, h->header) && h->header[0] == 'A' &&
                h->header[BOOK_REC] == 'B' && h->header[2 * BOOK_REC] == 'C';
    if (!tags) {
        wk_message(MSG_BAD_FILE, f->name.c_str());
        return MSG_BAD_FILE;
    }
    if (h->header[37] != BOOK_FORMAT_MARK) wk_message(MSG_BOOK_FORMAT, int(h->header[37]), int(BOOK_FORMAT_MARK));
    uint8_t rec[BOOK_REC];
    // Record numbers count from the start of the file, headers included, so stations begin at
    // BOOK_HEADER_RECS.
    for (uint32_t r = BOOK_HEADER_RECS; h->count < BOOK_MAX_STATIONS && recfile_read(&f->f, r, rec); ++r) {
        if (rec[0] != 'X' || std::memcmp(rec + 4, "EOF", 3) == 0) break;
        BookIndexEntry& e = h->index[h->count];
        e.code = book_rec_station16(rec);
        for (int i = 0; i < BOOK_SLOTS; ++i) e.slot[i] = le_get24(rec + 15 + 3 * i);
        // Five bytes go into six; the zero left by the BookHead reset ends the string.
        std::memcpy(h->names[h->count], rec + 4, 5);
        std::memcpy(h->text[h->count], rec + 10, 5);
        ++h->count;
    }
    return 0;
}

bool find_qh(TvBookFile* f, const BookHead& h, int station, int day, int qh, QhPos* pos,
             uint8_t rec[BOOK_REC]) {
    const BookIndexEntry* e = nullptr;
    for (int i = 0; i < h.count && !e; ++i)
        if (h.index[i].code == uint32_t(station)) e = &h.index[i];
    if (e && day >= 0 && day < BOOK_DAY_SLOTS) {
        uint32_t first = e->slot[day], end = e->slot[day + 1];
        // The scan only runs forward, so the start must not lie past the wanted record; extra part
        // records push that record later, never earlier. Weekday code 50 starts at first + 12,
        // Saturday code 10 at first + 6.
        int k = day <= 4 ? 38 : (day == 5 || day == 6) && qh > 3 ? 4 : 1;
        // Never before the slot: records there belong to another day or station.
        int64_t at = int64_t(first) + qh - k;
        for (uint32_t r = at > first ? uint32_t(at) : first; r < end && recfile_read(&f->f, r, rec); ++r)
            if (book_rec_qh16(rec) == qh) {
                *pos = QhPos{r, end};
                return true;
            }
    }
    qb_trace("No quarter hour record for day %c stime %d station %d", char('2' + day), qh, station);
    return false;
}

bool next_qh(TvBookFile* f, QhPos* pos, int end_code, uint8_t rec[BOOK_REC]) {
    // pos moves only on success, but rec may already hold the rejected record when this returns
    // false.
    uint32_t r = pos->rec + 1;
    if (r >= pos->end || !recfile_read(&f->f, r, rec) || book_rec_qh16(rec) >= end_code) return false;
    pos->rec = r;
    return true;
}

int program_name(TvBookFile* names, const uint8_t rec[BOOK_REC], char name[15]) {
    uint16_t n = book_rec_program(rec);
    uint8_t at[PGM_ENTRY];
    if (!recfile_read(&names->f, n, at)) return BOOK_NONE;
    PgmEntry e;
    pgm_decode_entry(at, &e);
    // Entries are fetched by position, so entry n must carry number n; name is written only when
    // it does.
    if (e.number != n) {
        wk_message(MSG_NAME_NUMBER, int(n), int(e.number));
        return MSG_NAME_NUMBER;
    }
    std::memcpy(name, e.name, 15);
    return 0;
}
