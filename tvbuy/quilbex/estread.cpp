/*
 * Reads the ratings books into the groups and their spot records in one nested pass: for each
 * filled book slot the universes, then for each chosen group its HUT, then the figures of its
 * spots. The order matters, since ratings divide by the universe and shares by the group's HUT.
 * Per-book figures lie at slot * 3 + demographic, with -1 for empty. A full read takes the groups
 * marked as needing ratings and leaves them marked for projection. A single demographic is instead
 * cleared, read again for every group and projected at once.
 */
#include "tvbuy/quilbex/estread.h"

#include <cstring>

#include "formats/le.h"
#include "platform/dos/dos.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/demosum.h"
#include "tvbuy/quilbex/estproject.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"
#include "tvbuy/quilbex/stgread.h"

namespace {

// The files of one slot; the destructor closes them on every way out of read_slot, the early
// return included.
struct SlotFiles {
    TvBookFile f, totals, names;
    BookHead h, th;
    bool has_totals = false, has_names = false;
    ~SlotFiles() {
        close_book(&f);
        close_book(&totals);
        close_book(&names);
    }
};

// What one pass over the books reads: the demographics and which groups.
struct ReadPass {
    int demos = 7;              // bit d: demographic d
    bool all_groups = false;    // else only those that need their ratings
    bool programs = true;       // the program names of the latest book
    int progress = MSG_READING;
};

// Opens the files of book slot i: false (message 402) without its ratings file.
bool open_slot(Session* s, int i, bool latest, SlotFiles* b) {
    const Header& h = *s->head;
    // Only a failure here gives up the slot. Without the totals or names file the read goes on,
    // with the flag left false.
    if (open_book(h.market, h.books[size_t(i)], BOOK_AREA, &b->f) != 0 || read_book_head(&b->f, &b->h) != 0) {
        wk_message(MSG_NO_BOOK, i + 1);
        return false;
    }
    if (h.area == AREA_TOTALS)
        b->has_totals = open_book(h.market, h.books[size_t(i)], BOOK_TOTALS, &b->totals) == 0 &&
                        read_book_head(&b->totals, &b->th) == 0;
    if (latest) {
        s->hundreds_mode = book_hundreds(b->h) ? 1 : 0;
        std::string names = tv_book_file(h.market, h.books[size_t(i)], BOOK_NAMES);
        uint16_t attr = 0;
        b->has_names = !names.empty() && dos_getattr(names.c_str(), &attr) == 0 &&
                       open_book(h.market, h.books[size_t(i)], BOOK_NAMES, &b->names) == 0;
        if (!b->has_names) wk_message(MSG_NO_PGM_NAMES, i + 1);
    }
    return true;
}

// The high four bits of byte 3 are the survey weeks, week 1 highest: 0xC0 gives 0xC, weeks 1 and
// 2.
void seen_record(void* context, const uint8_t rec[BOOK_REC]) {
    static_cast<WeekPrograms*>(context)->add(rec[3] >> 4, book_rec_program(rec));
}

void name_spot(SlotFiles* b, const WeekPrograms& weeks, SpotRecord* r) {
    uint8_t flags = 0;
    int program = choose_program(weeks, &flags);
    char name[15] = {};
    if (!(flags & PGM_VARIOUS) && b->has_names) {
        uint8_t rec[BOOK_REC] = {};
        le_put16(rec + 4, uint16_t(program));
        if (program_name(&b->names, rec, name) != 0) name[0] = 0;
    }
    std::string label = program_label(flags, name);
    // Clearing one character more than the longest label removes the tail of an older, longer name
    // and keeps a zero at the end.
    std::memset(&r->b[SPOT_NAME], 0, SPOT_NAME_CHARS + 1);
    std::memcpy(&r->b[SPOT_NAME], label.data(), label.size());
    r->set16(SPOT_PROGRAM, int16_t(program));
    // Only the two bits of the program choice are replaced; the others in this byte stay as they
    // were.
    r->b[SPOT_PGM_FLAGS] = uint8_t((r->b[SPOT_PGM_FLAGS] & ~(PGM_VARIOUS | PGM_MIXED)) | flags);
}

// The spots of a group in book slot i: weights, audiences, ratings, shares.
void read_spots(Session* s, SlotFiles* b, int i, const char* const names[3], const double univ[3],
                const StGroup& g, const DayRead* reads, int n, bool programs) {
    for (uint16_t num : g.spots) {
        SpotRecord r;
        if (!spot_read(s, num, &r)) continue;
        int st = r.i16(SPOT_STATION);
        // A spot whose station index is outside the list is passed over without a message, and its
        // record stays unchanged.
        if (!s->stations || st < 0 || size_t(st) >= s->stations->size()) continue;
        int code = (*s->stations)[size_t(st)].code;
        BookSums sums, tsums;
        WeekPrograms weeks;
        RecordSeen seen;
        // The programs are gathered by this callback during the summing below, so the area records
        // need no second read for them.
        if (programs) seen = {seen_record, &weeks};
        read_station_sums(&b->f, b->h, &qb_screens, names, code, reads, n, &sums, seen);
        if (b->has_totals) read_station_sums(&b->totals, b->th, &qb_screens, names, code, reads, n, &tsums);
        r.set16(SPOT_WEIGHTS + 2 * i, int16_t(sums.weights));
        if (sums.weights == 0) wk_message(MSG_NO_SPOT_DATA, code);
        for (int d = 0; d < 3; d++) {
            // The name is also empty for a demographic the pass leaves out, so the figures already
            // stored for it survive.
            if (!names[d][0]) continue;
            float aud = book_audience(sums.sum[d], sums.weights);
            // An audience of 50,000 in a universe of 1,000,000 is a rating of 5; with a HUT of 50
            // the share is 10.
            float rating = book_rating(aud, univ[d]);
            spot_setf32(&r, book_at(SPOT_AUDIENCE_BK, i, d), aud);
            spot_setf32(&r, book_at(SPOT_RATING_BK, i, d), rating);
            spot_setf32(&r, book_at(SPOT_SHARE_BK, i, d), book_share(rating, g.hut[size_t(i * 3 + d)]));
            // Without a totals file the area audience stands in, so this book adds the same amount
            // to both sides of the thousands factor.
            spot_setf32(&r, book_at(SPOT_TOTALS_BK, i, d),
                      b->has_totals ? book_audience(tsums.sum[d], tsums.weights) : aud);
        }
        if (programs) name_spot(b, weeks, &r);
        spot_write(s, num, r);
    }
}

void read_slot(Session* s, int i, bool latest, const ReadPass& p) {
    SlotFiles b;
    if (!open_slot(s, i, latest, &b)) return;
    Estimates& e = *s->estimates;
    const Header& h = *s->head;
    const char* names[3] = {"", "", ""};
    double univ[3] = {0, 0, 0};
    for (int d = 0; d < 3; d++) {
        const std::string& name = h.demos[size_t(d)];
        // The shift binds before the mask: demos 2 takes demographic 1 alone, 7 takes all three.
        if (!(p.demos >> d & 1) || name.empty()) continue;
        names[d] = name.c_str();
        int64_t sum = 0;
        // A universe that can't be summed is kept as -1. The ratings use the same float-rounded
        // value that is stored.
        float u = demo_sum_universe(&qb_screens, name.c_str(), b.h.header, false, &sum) == 0 ? float(sum) : -1.0f;
        e.universes[size_t(i * 3 + d)] = u;
        univ[d] = u;
    }
    // Said once per book slot, however many groups are affected.
    bool said416 = false;
    const int count = int(e.groups.size());
    for (int k = 0; k < count; k++) {
        StGroup& g = e.groups[size_t(k)];
        if (!p.all_groups && !g.needs_ratings) continue;
        wk_message(p.progress, i + 1, k + 1, count);
        DayRead reads[32];
        bool skipped = false;
        int n = group_reads(g, i, reads, &skipped);
        if (skipped && !said416) {
            wk_message(MSG_NO_DAYTIME);
            said416 = true;
        }
        // Must come before read_spots, which takes the group's HUT for this slot from g.
        read_group_hut(&b.f, b.h, &qb_screens, names, univ, i, &g, &skipped);
        if (g.weights[size_t(i)] == 0) wk_message(MSG_NO_HUT, int(g.days), int(g.start));
        read_spots(s, &b, i, names, univ, g, reads, n, p.programs && latest);
    }
}

void read_pass(Session* s, const ReadPass& p) {
    spot_flush(s);
    spot_forget();
    const Header& h = *s->head;
    const int latest = latest_book(h);
    bool named = false;
    for (int i = 0; i < HEAD_SLOTS; i++) {
        if (!h.books[size_t(i)]) continue;
        // When two slots hold the latest book, only the first one supplies the program names.
        read_slot(s, i, h.books[size_t(i)] == latest && !named, p);
        if (h.books[size_t(i)] == latest) named = true;
    }
    wk_message_off();
}

}  // namespace

// The first program seen in a week is kept; a different one marks the week as conflicting for
// good, while a repeat of the same program changes nothing.
void WeekPrograms::add(int week_bits, int pgm) {
    for (int w = 0; w < 4; w++) {
        if (!(week_bits & (8 >> w))) continue;
        if (program[w] == -1 && !conflict[w]) program[w] = pgm;
        else if (program[w] != pgm) conflict[w] = true;
    }
}

int choose_program(const WeekPrograms& w, uint8_t* flags) {
    *flags = 0;
    int best = -1, best_count = 0;
    bool any = false;
    for (int k = 0; k < 4; k++) {
        if (w.program[k] != -1 || w.conflict[k]) any = true;
        if (w.conflict[k] || w.program[k] == -1) continue;
        int c = 0;
        for (int j = 0; j < 4; j++) c += !w.conflict[j] && w.program[j] == w.program[k];
        // Equal counts replace the choice, so the later week wins: weeks 7, 7, 9, 9 first give 7
        // with two, then 9 with two.
        if (c >= best_count) {
            best = w.program[k];
            best_count = c;
        }
    }
    // No week holds one program alone: either all are empty or each week with records conflicts.
    if (best_count == 0) {
        if (any) *flags = PGM_VARIOUS;
        return any ? -1 : 0;
    }
    // Empty weeks don't make a choice mixed, but conflicting ones do: 7 in all weeks plus 9 in
    // week 1 gives 7 from weeks 2 to 4, flagged mixed.
    for (int k = 0; k < 4; k++)
        if (w.conflict[k] || (w.program[k] != -1 && w.program[k] != best)) *flags |= PGM_MIXED;
    return best;
}

// Trailing blanks are dropped first, so an all-blank name counts as missing. The cut comes last,
// so the "#" uses one of the stored characters.
std::string program_label(uint8_t flags, const char* name) {
    std::string n = name ? name : "";
    while (!n.empty() && n.back() == ' ') n.pop_back();
    std::string label = (flags & PGM_VARIOUS) ? "Various" : n.empty() ? "PGM_NA" : n;
    if (flags & PGM_MIXED) label = "#" + label;
    return label.substr(0, SPOT_NAME_CHARS);
}

void est_read_books(Session* s) {
    if (!s->estimates || !s->head) return;
    read_pass(s, ReadPass{});
    // The marks change only after the whole pass, because every book slot tests them; clearing
    // them earlier would leave the later books unread for the group.
    for (StGroup& g : s->estimates->groups)
        if (g.needs_ratings) {
            g.needs_ratings = 0;
            g.reproject = 1;
        }
    wk_message(MSG_READ_DONE);
}

void est_recompute_demo(Session* s, int d) {
    if (!s->estimates || !s->head) return;
    Estimates& e = *s->estimates;
    const std::string& name = s->head->demos[size_t(d)];
    wk_message(MSG_DEMO_RECOMPUTING, name.c_str());
    spot_flush(s);
    spot_forget();
    for (StGroup& g : e.groups) {
        // Everything is emptied before reading, so a book that can't be opened or a blank
        // demographic name leaves -1 and not the former demographic's figures.
        for (int i = 0; i < HEAD_SLOTS; i++) g.hut[size_t(i * 3 + d)] = -1;
        g.hut_proj[size_t(d)] = g.hut_est[size_t(d)] = -1;
        for (uint16_t n : g.spots) {
            SpotRecord r;
            if (!spot_read(s, n, &r)) continue;
            for (int block : {SPOT_SHARE_BK, SPOT_RATING_BK, SPOT_AUDIENCE_BK, SPOT_TOTALS_BK})
                for (int i = 0; i < HEAD_SLOTS; i++) spot_setf32(&r, book_at(block, i, d), -1);
            // Each of these fields is a row of three floats, one per demographic, hence the step
            // of 4 bytes.
            for (int at : {SPOT_SHARE, SPOT_RATING, SPOT_AUDIENCE, SPOT_THOUSANDS, SPOT_SHARE_PROJ,
                           SPOT_RATING_PROJ, SPOT_AUDIENCE_PROJ, SPOT_THOUSANDS_PROJ})
                spot_setf32(&r, at + 4 * d, -1);
            spot_write(s, n, r);
        }
    }
    for (int i = 0; i < HEAD_SLOTS; i++) e.universes[size_t(i * 3 + d)] = -1;
    e.demo_labels[size_t(d)] = demo_label(d, name);
    if (!name.empty()) {
        ReadPass p;
        p.demos = 1 << d;
        // The groups have usually lost their needs_ratings mark by now, so the pass must not
        // depend on it.
        p.all_groups = true;
        // The program of a spot doesn't depend on the demographic, so the stored names stay.
        p.programs = false;
        p.progress = MSG_DEMO_PROGRESS;
        read_pass(s, p);
    }
    // Done for a blank name too, so that the projection also runs over the emptied figures.
    for (StGroup& g : e.groups) g.reproject = 1;
    est_project_marked(s);
    wk_message(MSG_DEMO_RECOMPUTED, name.c_str());
}
