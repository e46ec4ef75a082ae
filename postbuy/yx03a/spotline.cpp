/*
 * Converts a spot line between its packed 58-byte node in the entry list and the SpotLine struct.
 * line_get and line_put mirror each other and must keep the same offsets and widths, which are
 * also the column widths of spot_cols. line_empty and line_text fill the struct only; nothing
 * reaches a node until line_put packs it.
 */
#include "postbuy/yx03a/spotline.h"

#include <cstdio>
#include <cstring>

#include "formats/le.h"

// Each width counts the closing NUL, so a date of 8 takes 9. The nine widths add up to 50, the
// offset of SL_STATE, so a changed width moves the fields behind it.
const MQFLD spot_cols[SL_COLS] = {
    {9, "MMDDYY"}, {4, "DAY"}, {7, "TIME"}, {7, "COST"}, {4, "DUR"},
    {9, "FILM"},   {4, "DP"},  {2, "OV"},   {4, "ADJ"},
};

namespace {

void text_in(char* to, int size, const uint8_t* from) {
    std::memcpy(to, from, static_cast<size_t>(size));
    to[size - 1] = '\0';
}

// Clears the field first, so that nothing of a longer old text stays behind the NUL; a text that
// does not fit is cut to size - 1.
void text_out(uint8_t* to, int size, const char* from) {
    std::memset(to, 0, static_cast<size_t>(size));
    std::memcpy(to, from, std::strlen(from) < static_cast<size_t>(size) ? std::strlen(from)
                                                                         : static_cast<size_t>(size - 1));
}

void set(char* field, int size, const char* text) { std::snprintf(field, static_cast<size_t>(size), "%s", text); }

}  // namespace

void line_get(const uint8_t* n, SpotLine* l) {
    text_in(l->date, 9, n + SL_DATE);
    text_in(l->day, 4, n + SL_DAY);
    text_in(l->time, 7, n + SL_TIME);
    text_in(l->cost, 7, n + SL_COST);
    text_in(l->dur, 4, n + SL_DUR);
    text_in(l->film, 9, n + SL_FILM);
    text_in(l->dp, 4, n + SL_DP);
    text_in(l->ov, 2, n + SL_OV);
    text_in(l->adj, 4, n + SL_ADJ);
    l->state = n[SL_STATE];
    l->recno = le_geti32(n + SL_RECNO);
    l->seq = static_cast<int16_t>(le_get16(n + SL_SEQ));
    l->mark = static_cast<char>(n[SL_MARK]);
}

void line_put(const SpotLine& l, uint8_t* n) {
    text_out(n + SL_DATE, 9, l.date);
    text_out(n + SL_DAY, 4, l.day);
    text_out(n + SL_TIME, 7, l.time);
    text_out(n + SL_COST, 7, l.cost);
    text_out(n + SL_DUR, 4, l.dur);
    text_out(n + SL_FILM, 9, l.film);
    text_out(n + SL_DP, 4, l.dp);
    text_out(n + SL_OV, 2, l.ov);
    text_out(n + SL_ADJ, 4, l.adj);
    n[SL_STATE] = l.state;
    le_put32(n + SL_RECNO, static_cast<uint32_t>(l.recno));
    le_put16(n + SL_SEQ, static_cast<uint16_t>(l.seq));
    n[SL_MARK] = static_cast<uint8_t>(l.mark);
}

void line_empty(SpotLine* l) {
    // line_text leaves DAY, state, record, sequence and mark alone, so these are set one by one
    // after it.
    line_text(l, "  /  /  ", "", "", " 30", "", "   ", "", "100");
    set(l->day, 4, "   ");
    l->state = 0;
    l->recno = 0;
    l->seq = 0;
    l->mark = ' ';
}

void line_text(SpotLine* l, const char* date, const char* time, const char* cost, const char* dur,
               const char* film, const char* dp, const char* ov, const char* adj) {
    set(l->date, 9, date);
    set(l->time, 7, time);
    set(l->cost, 7, cost);
    set(l->dur, 4, dur);
    set(l->film, 9, film);
    set(l->dp, 4, dp);
    set(l->ov, 2, ov);
    set(l->adj, 4, adj);
}
