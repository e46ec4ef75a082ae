/*
 * Turns screen cells into terminal output using the terminfo description. tdraw_load must run
 * first: it prepares an escape sequence for each of the 256 attributes and the UTF-8 bytes for
 * each character. The drawing calls then only append to d->out, and tdraw_flush sends it in one
 * go. TermDraw also remembers where the terminal's cursor stands, which look is on and which
 * cursor is shown, so that a sequence already in effect is not sent again; after anything else has
 * written to the terminal, tdraw_forget must drop that memory.
 */
#include "platform/console/terminal_draw.h"

#include "platform/console/cp437.h"
#include "platform/console/mono.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <term.h>

namespace {

// tigetstr answers null for a missing capability and -1 for a name that is no string capability;
// both become null here.
const char* cap(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
    return s;
}

// The string without its padding delays ("$<5>", "$<100/>"): the terminals
// this runs on need none.
std::string no_delays(const char* s) {
    std::string out;
    if (!s) return out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* q = p + 2;
            while (*q && std::strchr("0123456789.*/", *q)) ++q;
            // Only a closed delay is dropped: "a$<5>b" gives "ab", while an unclosed "$<5" is
            // copied as it stands.
            if (*q == '>') {
                p = q;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// A missing capability gives an empty string, which can be appended without a test.
std::string plain(const char* name) { return no_delays(cap(name)); }

void put(TermDraw* d, const char* s, size_t n) { d->out.append(s, n); }
void put(TermDraw* d, const std::string& s) { d->out.append(s); }

// Moves the terminal's cursor to row, col unless it is there.
void move_to(TermDraw* d, int row, int col) {
    if (d->at_row == row && d->at_col == col) return;
    if (row < CON_ROWS && col < CON_COLS) {
        TermMove& m = d->moves[row][col];
        // A length of 0 means not built yet. A sequence too long for its slot stays at 0 and is
        // expanded anew on each move.
        if (m.len == 0) {
            std::string s = no_delays(tiparm(d->cup, row, col));
            if (s.size() <= sizeof m.seq) {
                std::memcpy(m.seq, s.data(), s.size());
                m.len = static_cast<uint8_t>(s.size());
            }
        }
        if (m.len) put(d, m.seq, m.len);
        else put(d, no_delays(tiparm(d->cup, row, col)));
    } else {
        put(d, no_delays(tiparm(d->cup, row, col)));
    }
    d->at_row = row;
    d->at_col = col;
}

// The character has been written at the cursor, which moves on; at the right
// margin where it stands next is the terminal's own affair.
void advance(TermDraw* d, int n) {
    d->at_col += n;
    // Row -1 matches no real cell, so the next move_to sends a full cursor address.
    if (d->at_col >= d->cols) d->at_row = -1;
}

// Differs from the looks' pens, which are 0 or more, and from the -1 of an unknown pen.
constexpr int kNormalPen = -2;   // sgr0: the terminal's own colours

// Writes the cell's character in its look at the cursor.
void show(TermDraw* d, ConCell cell) {
    const TermLook& l = d->looks[cell.attr];
    if (d->pen != l.pen) {
        put(d, l.sgr, l.len);
        d->pen = l.pen;
    }
    const uint8_t ch = l.hidden ? ' ' : cell.ch;
    put(d, d->glyph[ch], d->glyph_len[ch]);
}

}  // namespace

// Reads the current terminfo terminal, so setupterm must have succeeded. cup and shape point into
// that description, which must therefore outlive their use.
void tdraw_load(TermDraw* d, bool mono) {
    for (auto& row : d->moves)
        for (TermMove& m : row) m.len = 0;
    d->out.clear();
    d->cup = cap("cup");
    d->shape = cap("Ss");
    static const struct {
        std::string TermDraw::*field;
        const char* name;
    } kPlain[] = {{&TermDraw::sgr0, "sgr0"},   {&TermDraw::clear, "clear"},  {&TermDraw::civis, "civis"},
                  {&TermDraw::cnorm, "cnorm"}, {&TermDraw::cvvis, "cvvis"},  {&TermDraw::rmam, "rmam"},
                  {&TermDraw::smam, "smam"},   {&TermDraw::smcup, "smcup"},  {&TermDraw::rmcup, "rmcup"},
                  {&TermDraw::reset_shape, "Se"}, {&TermDraw::insert_char, "ich1"}};
    for (const auto& p : kPlain) d->*p.field = plain(p.name);
    if (d->insert_char.empty() && cap("ich")) d->insert_char = no_delays(tiparm(cap("ich"), 1));
    d->beep_seq = plain("bel");
    if (d->beep_seq.empty()) d->beep_seq = plain("flash");
    // With automatic margins and no delayed wrap (xenl), a character in the last column moves the
    // cursor on at once, which on the bottom line scrolls the screen.
    d->corner_scrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;

    const int colours = tigetnum(const_cast<char*>("colors"));
    const char* setaf = cap("setaf");
    const char* setab = cap("setab");
    const char* setf = cap("setf");
    const char* setb = cap("setb");
    const bool ansi = setaf && setab;
    const bool has_colours = colours >= 8 && (ansi || (setf && setb));
    d->mono = mono || !has_colours;
    d->colours16 = has_colours && colours >= 16;
    d->colours8 = has_colours && !d->colours16;

    // The PC's colour numbers as the terminal numbers them: setaf takes the
    // ANSI order, setf the PC's own.
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::string fg[16], bg[8];
    if (!d->mono) {
        for (int i = 0; i < 16; ++i) {
            if (i >= 8 && !d->colours16) break;
            // PC colour 12 is 4 plus the bright bit 8: setaf gets 1 + 8 = 9, setf gets 12
            // unchanged.
            int n = (ansi ? kAnsi[i & 7] : i & 7) + (i & 8);
            fg[i] = no_delays(tiparm(ansi ? setaf : setf, n));
        }
        for (int i = 0; i < 8; ++i) bg[i] = no_delays(tiparm(ansi ? setab : setb, ansi ? kAnsi[i] : i));
    }
    const std::string blink = plain("blink"), bold = plain("bold"), rev = plain("rev"), smul = plain("smul");
    for (int a = 0; a < 256; ++a) {
        TermLook& l = d->looks[a];
        // Starting from sgr0 makes each look complete in itself, so blink or bold from the look
        // before cannot linger.
        std::string s = d->sgr0;
        if (d->mono) {
            MonoLook m = mono_look(static_cast<uint8_t>(a));
            l.hidden = m.hidden;
            if (m.blink) s += blink;
            if (m.reverse) s += rev;
            if (m.underline) s += smul;
            if (m.intense) s += bold;
            // Attributes that look alike share a pen, so going from one to the other sends
            // nothing. Blink with underline gives 1 + 4 = 5.
            l.pen = m.blink | m.reverse << 1 | m.underline << 2 | m.intense << 3;
        } else {
            int f = a & 0x0F, b = (a >> 4) & 7;
            if (a & 0x80) s += blink;
            // Eight-colour terminals show the bright half as bold: 0x9E becomes blink, bold,
            // foreground 6 on background 1.
            if (d->colours8 && (f & 8)) s += bold;
            s += fg[d->colours16 ? f : f & 7];
            s += bg[b];
            l.pen = a;
        }
        if (s.size() > sizeof l.sgr) s.resize(sizeof l.sgr);
        std::memcpy(l.sgr, s.data(), s.size());
        l.len = static_cast<uint8_t>(s.size());
    }
    for (int ch = 0; ch < 256; ++ch) {
        std::string u;
        utf8_append(&u, cp437_to_unicode(static_cast<uint8_t>(ch)));
        std::memcpy(d->glyph[ch], u.data(), u.size());
        d->glyph_len[ch] = static_cast<uint8_t>(u.size());
    }
    tdraw_forget(d);
}

void tdraw_forget(TermDraw* d) {
    // No real position, pen or cursor kind is -1, so the next use of each sends its sequence in
    // full.
    d->at_row = d->at_col = -1;
    d->pen = -1;
    d->cursor_kind = -1;
}

void tdraw_clear(TermDraw* d) {
    // Sent before clear because many terminals fill the erased screen with the current background
    // colour.
    put(d, d->sgr0);
    d->pen = kNormalPen;
    put(d, d->clear);
    // clear also homes the cursor; without such a string the position is unknown.
    d->at_row = d->clear.empty() ? -1 : 0;
    d->at_col = d->clear.empty() ? -1 : 0;
}

// line is the whole screen row, indexed by column, since the corner case also needs the cell to
// the left.
void tdraw_cell(TermDraw* d, int row, int col, const ConCell* line) {
    if (row >= d->rows || col >= d->cols) return;
    // Writing the last cell of the screen would scroll it on this terminal:
    // the margin is turned off meanwhile, or the character is written one to
    // the left and pushed into the corner by inserting its neighbour before it.
    const bool corner = d->corner_scrolls && row == d->rows - 1 && col == d->cols - 1;
    const bool no_margin = corner && !d->rmam.empty() && !d->smam.empty();
    if (corner && !no_margin) {
        if (col == 0 || d->insert_char.empty()) return;
        move_to(d, row, col - 1);
        // On an 80-column terminal, cell 79 is written in column 78, the insertion pushes it to
        // 79, and cell 78 is then written in its place.
        show(d, line[col]);
        // The cursor has moved on, so the position is forgotten to make move_to really send the
        // way back.
        d->at_row = -1;
        move_to(d, row, col - 1);
        put(d, d->insert_char);
        show(d, line[col - 1]);
        advance(d, 1);
        return;
    }
    move_to(d, row, col);
    if (no_margin) put(d, d->rmam);
    show(d, line[col]);
    if (no_margin) put(d, d->smam);
    advance(d, 1);
}

void tdraw_cells(TermDraw* d, int row, int col, int n, const ConCell* line) {
    if (row >= d->rows || col >= d->cols) return;
    int end = std::min(col + n, d->cols);
    // the screen's last cell keeps its own way in
    const bool corner = d->corner_scrolls && row == d->rows - 1 && end == d->cols;
    const int plain_end = corner ? end - 1 : end;
    if (plain_end > col) {
        move_to(d, row, col);
        char buf[CON_COLS * (sizeof(TermLook::sgr) + 4)];
        char* p = buf;
        for (int c = col; c < plain_end;) {
            // the cells that fit the buffer, written in one append
            char* const stop = buf + sizeof buf - (sizeof(TermLook::sgr) + 4);
            // Past stop, a longest look plus a glyph might not fit; the buffer is then emptied and
            // the outer loop carries on from c.
            for (; c < plain_end && p <= stop; ++c) {
                const TermLook& l = d->looks[line[c].attr];
                if (d->pen != l.pen) {
                    std::memcpy(p, l.sgr, l.len);
                    p += l.len;
                    d->pen = l.pen;
                }
                const uint8_t ch = l.hidden ? ' ' : line[c].ch;
                // Copies a fixed four bytes but moves on by the real length, so the next cell
                // overwrites the surplus. The 4 in the buffer's size leaves room for this.
                std::memcpy(p, d->glyph[ch], 4);
                p += d->glyph_len[ch];
            }
            put(d, buf, static_cast<size_t>(p - buf));
            p = buf;
        }
        advance(d, plain_end - col);
    }
    if (corner) tdraw_cell(d, row, end - 1, line);
}

// Counts each byte as one column, so the text must be plain ASCII, and n must not exceed the
// terminal's width.
void tdraw_text(TermDraw* d, int row, const char* text, int n) {
    move_to(d, row, 0);
    if (d->pen != kNormalPen) {
        put(d, d->sgr0);
        d->pen = kNormalPen;
    }
    put(d, text, static_cast<size_t>(n));
    advance(d, n);
}

// Kind 0 is hidden, 1 an underline, 2 a block. Hiding comes before the move and showing after it,
// so the cursor is not seen to jump. A negative row or column leaves it where it is; again repeats
// the shape even if the kind is unchanged.
void tdraw_cursor(TermDraw* d, int row, int col, int kind, bool again) {
    const bool changed = kind != d->cursor_kind;
    if (changed && kind == 0) put(d, d->civis);
    if (row >= 0 && col >= 0 && row < d->rows && col < d->cols) move_to(d, row, col);
    if (changed && kind != 0) put(d, kind == 2 && !d->shape && !d->cvvis.empty() ? d->cvvis : d->cnorm);
    // DECSCUSR: 2 steady block, 4 steady underline.
    if (d->shape && kind != 0 && (changed || again)) put(d, no_delays(tiparm(d->shape, kind == 2 ? 2 : 4)));
    d->cursor_kind = kind;
}

// Carries on after a short write or an interruption and drops the rest on any other failure. The
// fatal signal handler calls this too, so it may use only async-signal-safe functions.
void tdraw_write_all(int fd, const char* s, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, s, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

void tdraw_flush(TermDraw* d, int fd) {
    if (!d->out.empty()) tdraw_write_all(fd, d->out.data(), d->out.size());
    // Emptied even if the write failed, so stale output is not sent later.
    d->out.clear();
}

// Only builds the string, so that a caller can store it ahead for use in a signal handler.
std::string tdraw_restore(const TermDraw& d) { return d.sgr0 + d.cnorm + d.rmcup + d.reset_shape; }
