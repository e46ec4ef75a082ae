/*
 * Carries a schedule's costs, durations, weekly spots and comments over to a changed station
 * selection. The cell tables know only positions, so oldvars.dat tells which station and daypart
 * each old cell belonged to. fixsel copies the old values aside, clears the tables to every
 * daypart on every station, and brings back what matches by call letters and daypart names. It
 * then writes the comments, the totals and the new layout. oldvars.dat must describe the tables as
 * they stand when fixsel is called, which is why each run ends by writing it.
 */
#include "radio/shared/fixer.h"

#include <array>

#include "formats/dosfile.h"
#include "platform/dos/dos.h"
#include "radio/shared/radiotext.h"
#include "radio/shared/wdt.h"

namespace {

const std::string kBlank(COMMENT_LEN, ' ');

std::string dir_file(const BuyCommon& b, const std::string& name) { return b.data_dir + name; }

bool ends_plus(const std::string& name)
{
    // Blanks after the name are passed over, so a padded "MF 6A+  " still counts as combined.
    size_t e = name.size();
    while (e > 0 && name[e - 1] == ' ')
        --e;
    return e > 0 && name[e - 1] == '+';
}

std::string name_of(const std::vector<std::string>& names, int p)
{
    // Index 0 and numbers beyond the list give an empty name, so a bad daypart number from the
    // file is not used as an index.
    return p >= 1 && p < static_cast<int>(names.size()) ? names[p] : std::string();
}

// The joined name of `len` cells from k.
std::string joined(const std::vector<int>& parts, int k, int len, const std::vector<std::string>& names)
{
    std::string g;
    for (int c = k; c < k + len; ++c)
        g += name_of(names, parts[c]);
    return g;
}

// The group at cell k of n: the cells while their names end in "+", and the
// next one.
int group_len(const std::vector<int>& parts, int n, int k, const std::vector<std::string>& names)
{
    // A group has at least one cell and never runs past n, even when the last name ends in "+".
    // For "MF 6A+", "MF 3P", "SU" the group at 1 has length 2 and the one at 3 has length 1.
    int len = 1;
    while (k + len - 1 < n && ends_plus(name_of(names, parts[k + len - 1])))
        ++len;
    return len;
}

// Guards the index into call_letters, as slots read from oldvars.dat are not checked there.
bool slot_ok(int slot) { return slot >= 1 && slot <= BUY_MAXSTATIONS; }

struct OldCell {
    float cost = 0;
    int16_t duration = 0;
    // Indexed by week from 1, with entry 0 unused; it has room for 14 weeks and must grow if
    // BUY_MAXWEEKS does.
    std::array<int16_t, 15> spots{};
};

}  // namespace

std::string comments_ext(const BuyCommon& b)
{
    return b.saved_file.size() >= 3 ? b.saved_file.substr(b.saved_file.size() - 3) : "xxx";
}

std::string comments_path(const BuyCommon& b) { return dir_file(b, "comments." + comments_ext(b)); }

std::vector<std::string> comments_read(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // Entry 0 is a filler so that records count from 1. A file that can't be read gives this entry
    // alone.
    std::vector<std::string> records(1);
    if (fmt_read_file(path.c_str(), &bytes) != 0)
        return records;
    // An incomplete record at the end is left out: 60 bytes give two records of 25.
    for (size_t at = 0; at + COMMENT_LEN <= bytes.size(); at += COMMENT_LEN)
        records.emplace_back(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + COMMENT_LEN));
    return records;
}

std::vector<uint8_t> comments_bytes(const std::vector<std::string>& records)
{
    std::vector<uint8_t> bytes;
    for (size_t r = 1; r < records.size(); ++r) {
        std::string rec = records[r];
        // Cuts or pads each record to the fixed length, as the reader finds records by position
        // alone.
        rec.resize(COMMENT_LEN, ' ');
        bytes.insert(bytes.end(), rec.begin(), rec.end());
    }
    return bytes;
}

int comments_write(const std::string& path, const std::vector<std::string>& records)
{
    return fmt_write_file(path.c_str(), comments_bytes(records));
}

bool oldvars_read(const std::string& path, OldLayout* old)
{
    std::vector<uint8_t> bytes;
    if (fmt_read_file(path.c_str(), &bytes) != 0)
        return false;
    ItemReader in = item_reader(bytes);
    int16_t v = 0;
    if (!rt_read_int(&in, &v) || v < 0 || v > BUY_MAXSEL)
        return false;
    // Filled apart from *old and moved there only at the end, so a file that fails half-way leaves
    // the caller's layout untouched.
    OldLayout o;
    o.stations = v;
    o.slot.assign(v + 1, 0);
    o.parts.assign(v + 1, {});
    for (int j = 1; j <= o.stations; ++j) {
        int16_t n = 0, slot = 0;
        if (!rt_read_int(&in, &n) || n < 0 || n > BUY_MAXDAYPARTS || !rt_read_int(&in, &slot))
            return false;
        o.slot[j] = slot;
        o.parts[j].assign(n + 1, 0);
        for (int k = 1; k <= n; ++k) {
            int16_t p = 0;
            if (!rt_read_int(&in, &p))
                return false;
            o.parts[j][k] = p;
        }
    }
    int16_t P = 0;
    if (!rt_read_int(&in, &P) || P < 0 || P > BUY_MAXDAYPARTS)
        return false;
    o.names.assign(P + 1, "");
    for (int p = 1; p <= P; ++p)
        if (!item_text(&in, &o.names[p]))
            return false;
    *old = std::move(o);
    return true;
}

std::vector<uint8_t> oldvars_bytes(const BuyCommon& b)
{
    RadioText t;
    t.printed(b.n_selected);
    // For each station come its number of cells, its slot and then its daypart numbers, in the
    // order oldvars_read expects. selection(j, 0) is the count, selection(0, j) the slot and
    // selection(k, j) the daypart of cell k.
    for (int j = 1; j <= b.n_selected; ++j) {
        t.printed(b.selection(j, 0));
        t.printed(b.selection(0, j));
        for (int k = 1; k <= b.selection(j, 0); ++k)
            t.printed(b.selection(k, j));
    }
    const int P = b.daypart_defs(0, 0);
    t.printed(P);
    for (int p = 1; p <= P; ++p)
        t.line({rt_str(b.daypart_names[p])});
    return t.bytes();
}

int oldvout(const BuyCommon& b) { return fmt_write_file(dir_file(b, "oldvars.dat").c_str(), oldvars_bytes(b)); }

// Week 0 of the spots table holds the totals: (k, j, 0) for a cell, (0, j, 0) for a station and
// (0, 0, 0) for the schedule. They are computed anew on each call.
void spotsum(BuyCommon& b)
{
    b.spots(0, 0, 0) = 0;
    for (int j = 1; j <= b.n_selected; ++j) {
        long station = 0;
        for (int k = 1; k <= b.selection(j, 0); ++k) {
            long cell = 0;
            // A flight longer than the week columns repeats week 1, so 3 spots over 20 weeks make
            // 60.
            if (b.n_weeks > BUY_MAXWEEKS)
                cell = static_cast<long>(b.spots(k, j, 1)) * b.n_weeks;
            else
                for (int w = 1; w <= BUY_MAXWEEKS; ++w)
                    cell += b.spots(k, j, w);
            b.spots(k, j, 0) = static_cast<int16_t>(cell);
            station += cell;
        }
        b.spots(0, j, 0) = static_cast<int16_t>(station);
        b.spots(0, 0, 0) = static_cast<int16_t>(b.spots(0, 0, 0) + station);
    }
}

void fixsel(BuyCommon& b)
{
    b.ratings_loaded = 0;
    b.totals_ready = 0;
    const int S = b.n_selected;
    const int P = b.daypart_defs(0, 0);

    OldLayout old;
    // When this fails `old` has no stations, so the loops over it do nothing and each station ends
    // with cleared cells.
    const bool have_old = oldvars_read(dir_file(b, "oldvars.dat"), &old);

    // the old layout's values, while the tables still hold them
    std::vector<std::vector<OldCell>> was(old.stations + 1);
    // Must come before the clearing below, which writes to the same tables.
    for (int j = 1; j <= old.stations; ++j) {
        const int n = static_cast<int>(old.parts[j].size()) - 1;
        was[j].resize(n + 1);
        for (int k = 1; k <= n; ++k) {
            was[j][k].cost = b.unit_cost(k, j);
            was[j][k].duration = b.duration(k, j);
            for (int w = 1; w <= BUY_MAXWEEKS; ++w)
                was[j][k].spots[w] = b.spots(k, j, w);
        }
    }

    // every daypart on every station, cleared
    std::vector<std::vector<int>> parts(S + 1);
    for (int j = 1; j <= S; ++j) {
        // Only the counts are set here. The slots in selection(0, j) are the new choice of
        // stations and must stay.
        b.selection(j, 0) = static_cast<int16_t>(P);
        parts[j].assign(BUY_MAXDAYPARTS + 1, 0);
        for (int k = 1; k <= BUY_MAXDAYPARTS; ++k) {
            parts[j][k] = k <= P ? k : 0;
            b.unit_cost(k, j) = 0;
            b.duration(k, j) = 60;
            for (int w = 1; w <= BUY_MAXWEEKS; ++w)
                b.spots(k, j, w) = 0;
        }
    }

    // repeated groups of the old layout
    std::vector<std::vector<int>> mark(old.stations + 1);
    for (int j = 1; j <= old.stations; ++j) {
        const std::vector<int>& op = old.parts[j];
        const int n = static_cast<int>(op.size()) - 1;
        // Groups that directly repeat share a number above 0, set at each group's first cell;
        // other cells stay 0. With daypart 1 joined to 2, the cells 1 2 1 2 3 give the marks 1 0 1
        // 0 0.
        mark[j].assign(n + 1, 0);
        int number = 1;
        int k = 1;
        while (k <= n) {
            const int len = group_len(op, n, k, old.names);
            const std::string g = joined(op, k, len, old.names);
            int next = k + len;
            bool repeated = false;
            while (next + len - 1 <= n && joined(op, next, len, old.names) == g) {
                mark[j][next - len] = number;
                mark[j][next] = number;
                repeated = true;
                next += len;
            }
            if (repeated)
                ++number;
            k = repeated ? next : k + len;
        }
    }

    // the first comment record of each old station
    std::vector<int> first_rec(old.stations + 2, 1);
    for (int j = 1; j <= old.stations; ++j)
        first_rec[j + 1] = first_rec[j] + static_cast<int>(old.parts[j].size()) - 1;

    const std::string cpath = comments_path(b);
    const std::string c2path = dir_file(b, "comment2." + comments_ext(b));
    const std::vector<std::string> old_comments = comments_read(cpath);
    auto old_comment = [&](int rec) {
        return rec >= 1 && rec < static_cast<int>(old_comments.size()) ? old_comments[rec] : kBlank;
    };
    std::vector<std::string> fresh(1);
    const std::vector<std::string> now_names(b.daypart_names.begin(), b.daypart_names.begin() + P + 1);

    for (int j = 1; j <= S; ++j) {
        std::vector<int>& np = parts[j];
        int n = P;
        // The old station with the same call letters, or 0 for a station new to the schedule. Its
        // place in the selection may have changed.
        int jo = 0;
        if (have_old)
            for (int c = 1; c <= old.stations && jo == 0; ++c)
                if (slot_ok(old.slot[c]) && slot_ok(b.selection(0, j)) &&
                    b.call_letters[old.slot[c]] == b.call_letters[b.selection(0, j)])
                    jo = c;
        int k = 1;
        while (k <= n) {
            const int len = group_len(np, n, k, now_names);
            const std::string g = joined(np, k, len, now_names);
            int ko = 0, leno = 0;
            if (jo) {
                const std::vector<int>& op = old.parts[jo];
                const int on = static_cast<int>(op.size()) - 1;
                // Steps by whole groups, so a combined daypart matches only as a whole and not by
                // one of its parts.
                for (int c = 1; c <= on && ko == 0;) {
                    const int l = group_len(op, on, c, old.names);
                    if (joined(op, c, l, old.names) == g)
                        ko = c, leno = l;
                    c += l;
                }
            }
            auto blanks = [&](int count) {
                for (int c = 0; c < count; ++c)
                    fresh.push_back(kBlank);
            };
            auto take = [&](int cell, int from) {
                b.unit_cost(cell, j) = was[jo][from].cost;
                b.duration(cell, j) = was[jo][from].duration;
                for (int w = 1; w <= BUY_MAXWEEKS; ++w)
                    b.spots(cell, j, w) = was[jo][from].spots[w];
            };
            if (ko == 0) {
                // The cells are cleared already; the blank records keep `fresh` at one record for
                // each cell, in cell order.
                blanks(len);
            } else if (mark[jo][ko] == 0) {
                // A group's values sit in its first cell, so only that cell and its comment are
                // taken; the group's other cells stay cleared.
                take(k, ko);
                fresh.push_back(old_comment(first_rec[jo] + ko - 1));
                blanks(len - 1);
            } else {
                const int on = static_cast<int>(old.parts[jo].size()) - 1;
                int r = 0;
                // Counts the further copies after the first. A pair entered twice gives r = 1 and
                // e = 2 extra cells.
                for (int c = ko + leno; c + leno - 1 <= on && mark[jo][c] == mark[jo][ko]; c += leno)
                    ++r;
                const int e = r * leno;
                // Without room for the copies the user is told, and the daypart stays once,
                // cleared, with blank comments.
                if (n + e > BUY_MAXDAYPARTS) {
                    MESSAGE("You must lose some duplicate dayparts for " + b.call_letters[b.selection(0, j)]);
                    blanks(len);
                } else {
                    // Goes from the end down so that no cell is overwritten before it has moved:
                    // with n = 3, len = 2 and e = 2, cell 3 moves to 5.
                    for (int c = n; c >= k + len; --c) {
                        np[c + e] = np[c];
                        b.unit_cost(c + e, j) = b.unit_cost(c, j);
                        b.duration(c + e, j) = b.duration(c, j);
                        for (int w = 1; w <= BUY_MAXWEEKS; ++w)
                            b.spots(c + e, j, w) = b.spots(c, j, w);
                    }
                    n += e;
                    for (int t = 0; t <= e; t += leno) {
                        for (int c = 0; c < leno; ++c)
                            np[k + t + c] = np[k + c];
                        // The later cells of a copy may still hold what was there before the move,
                        // so they are cleared before the first cell takes its values.
                        for (int c = 1; c < leno; ++c) {
                            b.unit_cost(k + t + c, j) = 0;
                            b.duration(k + t + c, j) = 60;
                            for (int w = 1; w <= BUY_MAXWEEKS; ++w)
                                b.spots(k + t + c, j, w) = 0;
                        }
                        take(k + t, ko + t);
                    }
                    // Here the comments of the later cells in each group are kept too, unlike for
                    // a group entered once.
                    for (int c = 0; c < (r + 1) * leno; ++c)
                        fresh.push_back(old_comment(first_rec[jo] + ko - 1 + c));
                    k += e;
                }
            }
            k += len;
        }
        b.selection(j, 0) = static_cast<int16_t>(n);
        // Runs to the table's end, so places beyond n get 0 and no old daypart number remains
        // there.
        for (int c = 1; c <= BUY_MAXDAYPARTS; ++c)
            b.selection(c, j) = static_cast<int16_t>(np[c]);
    }

    comments_write(c2path, fresh);
    // A DOS rename doesn't replace an existing file, so the old comments file has to go first.
    dos_delete(cpath.c_str());
    dos_rename(c2path.c_str(), cpath.c_str());
    // The totals and the layout file both read the counts and cells just stored, so they come
    // last.
    spotsum(b);
    oldvout(b);
}

void FIXSEL() { fixsel(BUYCOMMON); }
void SPOTSUM() { spotsum(BUYCOMMON); }
void OLDVOUT() { oldvout(BUYCOMMON); }
