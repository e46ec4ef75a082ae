/*
 * Turns the quarter-hour records of a ratings book into average audiences per demo for one spot.
 * Book cells are summed into an accum by quarter-hour slot and week slot, and wk_avg reduces that
 * to one weighted average per demo, which rating_tenths sets against the universe. proj_4wk takes
 * every record of a quarter hour; pureproj looks for one fitting record and falls back on
 * proj_4wk. Both expect the file's current record already in f->cell with its quarter hour in
 * f->lastqh, and sums add up until clear_spot. Program names and week bits gather in globals along
 * the way.
 */
#include "postbuy/yx03b/project.h"

#include <cstdint>
#include <cstring>

#include "common/screen/elog.h"

bool demo_valid[DEMOS];
int16_t demo_rcells[DEMOS][DEMO_CELLS];
int16_t demo_ucells[DEMOS][DEMO_CELLS];
uint64_t universe[DEMOS];
accum acc_area, acc_tot;
projres res_area, res_tot;
uint16_t spot_weeks;
char pgm1[PGM_LEN + 1], pgm2[PGM_LEN + 1];
bool various;
bool pure_running;
int qh_slot;
int32_t spot_julian;

namespace {

const char BLANK_NAME[] = "              ";

// Sums in 64 bits, since a single cell can nearly fill 32. Indexes outside the record are skipped,
// and a cell listed twice counts twice.
uint64_t demo_sum(const cellrec& c, int n) {
    uint64_t s = 0;
    for (int i = 0; i < DEMO_CELLS && demo_rcells[n][i] != DEMO_END; ++i) {
        int k = demo_rcells[n][i];
        if (k >= 0 && k < BK_CELLS) s += c.cell[k];
    }
    return s;
}

bool blank(const char* name) { return std::memcmp(name, BLANK_NAME, PGM_LEN) == 0; }

// Fetches the program name of the record in the buffer and files it. A
// missing entry gives no name; 0, or PROJ_NAME when the names file fails.
int take_name(int16_t names, const cellrec& c) {
    char name[PGM_LEN + 1];
    int rc = getpgm(names, c.pgm, name);
    if (rc == 4 || rc == -1) return PROJ_OK;
    if (rc != 0) {
        debuglog("getpgm error ", static_cast<int16_t>(rc));
        return PROJ_NAME;
    }
    pgm_merge(name);
    return PROJ_OK;
}

// Week 1 gives 8 and week 4 gives 1, the layout of cellrec.weeks. The week must be 1 to 4:
// spotfall leaves 0 for a date outside the book, which would make the shift count negative.
int wanted_week_bit(int week) { return 8 >> (week - 1); }

bool one_week(int bits) { return bits == 8 || bits == 4 || bits == 2 || bits == 1; }

// Below this a sum times a 16-bit weight stays within 64 bits.
constexpr uint64_t kSingleLimit = uint64_t(1) << 48;

// s / v for v > 0: a 32-bit division when both fit in 32 bits, the same
// quotient for less time; a 64-bit one otherwise.
uint64_t quotient(uint64_t s, uint64_t v) {
    if (((s | v) >> 32) == 0) return static_cast<uint32_t>(s) / static_cast<uint32_t>(v);
    return s / v;
}

}  // namespace

// Needs univcell filled from the book header first. A demo that is not valid keeps universe 0, for
// which rating_tenths returns -1.
void set_universes() {
    for (int n = 0; n < DEMOS; ++n) {
        universe[n] = 0;
        if (!demo_valid[n]) continue;
        for (int i = 0; i < DEMO_CELLS && demo_ucells[n][i] != DEMO_END; ++i) {
            int k = demo_ucells[n][i];
            if (k >= 0 && k < BK_UNIVS) universe[n] += univcell[k];
        }
    }
}

void clear_spot() {
    std::memset(&acc_area, 0, sizeof acc_area);
    std::memset(&acc_tot, 0, sizeof acc_tot);
    std::memset(&res_area, 0, sizeof res_area);
    std::memset(&res_tot, 0, sizeof res_tot);
    spot_weeks = 0;
    // The terminator is copied too; pgm_merge later replaces only the PGM_LEN characters before
    // it.
    std::memcpy(pgm1, BLANK_NAME, sizeof BLANK_NAME);
    std::memcpy(pgm2, BLANK_NAME, sizeof BLANK_NAME);
    various = false;
}

// Files one record as the whole quarter hour, in week slot 0. The sum is added but the weight is
// overwritten, so a slot takes one record per spot.
int acc_rec(int slot, accum* a, const cellrec& c) {
    for (int n = 0; n < DEMOS; ++n) {
        a->sum[slot][n][0] += demo_sum(c, n);
        a->weight[slot][n][0] = c.weight;
    }
    return 0;
}

int wk_avg(const accum& a, int count, projres* r) {
    for (int n = 0; n < DEMOS; ++n) {
        uint64_t avg = 0;
        const uint16_t* first = a.weight[0][n];
        const uint16_t* second = a.weight[1][n];
        if (count >= 1 && first[0] != 0 && (first[1] | first[2] | first[3]) == 0 &&
            (count < 2 || (second[0] | second[1] | second[2] | second[3]) == 0) &&
            a.sum[0][n][0] < kSingleLimit) {
            // The first slot alone has a weight: its sum is its own average
            // (the sum times the weight stays within 64 bits), no division.
            r->ok[n] = !a.overrun;
            avg = a.sum[0][n][0];
        } else {
            // Weighted mean over both quarter hours and their week slots: sums 100 and 200 with
            // weights 3 and 1 give 500 / 4 = 125. The division drops the fraction.
            uint64_t s = 0, v = 0;
            for (int q = 0; q < count && q < 2; ++q)
                for (int w = 0; w < WEEK_SLOTS; ++w) {
                    s += a.sum[q][n][w] * a.weight[q][n][w];
                    v += a.weight[q][n][w];
                }
            r->ok[n] = v != 0 && !a.overrun;
            avg = v ? quotient(s, v) : 0;
        }
        if (avg > UINT32_MAX) avg = UINT32_MAX;
        r->avg[n] = r->ok[n] ? static_cast<double>(avg) : 0.0;
    }
    return 0;
}

// Keeps the first two different names; a third sets various. A blank name changes nothing, as it
// matches a pgm2 that is still blank.
int pgm_merge(const char* name) {
    if (blank(pgm1)) {
        std::memcpy(pgm1, name, PGM_LEN);
        return 0;
    }
    if (std::memcmp(name, pgm1, PGM_LEN) == 0 || std::memcmp(name, pgm2, PGM_LEN) == 0) return 0;
    if (blank(pgm2))
        std::memcpy(pgm2, name, PGM_LEN);
    else
        various = true;
    return 0;
}

int proj_4wk(int count, bookfile* f, int16_t names, accum* a, projres* r) {
    enter_rtn("proj_4wk 0.01");
    bool failed = false;
    for (int q = 0; q < count && !failed; ++q) {
        int slot = pure_running ? qh_slot : q;
        // The quarter hour to collect is the one now in the buffer. The loop stops with the first
        // record of the next one loaded, where the following pass begins.
        int c = f->lastqh;
        int w = 0;
        while (f->lastqh == c) {
            if (w >= WEEK_SLOTS) {
                // Surplus records are still read, to get past the quarter hour, but not added; the
                // flag makes wk_avg mark every demo as not ok.
                a->overrun = true;
            } else {
                for (int n = 0; n < DEMOS; ++n) {
                    a->sum[slot][n][w] += demo_sum(f->cell, n);
                    a->weight[slot][n][w] = f->cell.weight;
                }
                spot_weeks |= f->cell.weeks;
                // The caller takes the first record's name itself, except in
                // the fallback of the pure projection.
                if (names >= 0 && (pure_running || q > 0 || w > 0)) {
                    int rc = take_name(names, f->cell);
                    if (rc != 0) return rc;
                }
            }
            int rc = rdrec(f);
            if (rc == -1) {
                // The end of the file ends the quarter hour.
                failed = true;
                break;
            }
            if (rc != 0) {
                debuglog("avg_proj read error ", static_cast<int16_t>(rc));
                return PROJ_READ;
            }
            f->lastqh = f->rec[0];
            getrtg(&f->cell, f->rec);
            ++w;
        }
    }
    // In the fallback pureproj averages instead, once all its slots are filled.
    if (!pure_running) wk_avg(*a, count, r);
    return PROJ_OK;
}

int pureproj(bookfile* f, int16_t names, accum* a, projres* r) {
    enter_rtn("pureproj 0.01");
    pure_running = true;
    int week = 0;
    bool inbook = spotfall(spot_julian, wkstart, &week) == 0;
    for (int q = 0; q < look.count; ++q) {
        qh_slot = q;
        int target = look.qh + q;
        // No move is needed when the previous pass already stopped on this quarter hour.
        if (target > f->lastqh) {
            if (advance(f, target) != 0) {
                debuglog("error from advance ", 0);
                return PROJ_READ;
            }
            getrtg(&f->cell, f->rec);
        }
        bool taken = false;
        if (f->cell.qh == target && f->cell.kind == 30) {
            taken = true;
        } else {
            // At most four records, and only of this quarter hour: a record
            // of the next one ends the search.
            for (int seen = 0; f->cell.qh == target;) {
                ++seen;
                int bits = f->cell.weeks;
                // Inside the book the record must cover the spot's week; otherwise it must not be
                // a single-week one. For a spot in week 3 the bit is 2: weeks 0xC (1 and 2) fails,
                // 0x3 (3 and 4) is taken.
                if ((inbook && (bits & wanted_week_bit(week))) || (!inbook && !one_week(bits))) {
                    taken = true;
                    break;
                }
                if (seen >= 4) break;
                int rc = rdrec(f);
                if (rc == -1) break;
                if (rc != 0) {
                    debuglog("error from pure/read ", static_cast<int16_t>(rc));
                    return PROJ_READ;
                }
                f->lastqh = f->rec[0];
                getrtg(&f->cell, f->rec);
            }
        }
        if (taken) {
            acc_rec(q, a, f->cell);
            spot_weeks |= f->cell.weeks;
            if (names >= 0) {
                int rc = take_name(names, f->cell);
                if (rc != 0) return rc;
            }
            continue;
        }
        // The search may have read past some of the quarter hour's records, and proj_4wk needs
        // them from the first.
        if (retreat(f, target) != 0) {
            debuglog("retreat error ", 0);
            return PROJ_RETREAT;
        }
        getrtg(&f->cell, f->rec);
        int rc = proj_4wk(1, f, names, a, r);
        // A names failure keeps its own code; other failures become PROJ_FALLBACK.
        if (rc == PROJ_NAME) return rc;
        if (rc != 0) {
            debuglog("proj_4wk error ", static_cast<int16_t>(rc));
            return PROJ_FALLBACK;
        }
    }
    wk_avg(*a, look.count, r);
    return PROJ_OK;
}

int32_t rating_tenths(double avg, uint64_t univ) {
    if (univ == 0) return -1;
    // Adding 0.05 before the cut to tenths rounds half up: 1234 of 20000 is 6.17 percent, then
    // 6.22, giving 62.
    double tenths = (avg * 100.0 / static_cast<double>(univ) + 0.05) * 10.0;
    // an average far above its universe saturates (shown as a field of '*')
    if (tenths >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(tenths);
}
