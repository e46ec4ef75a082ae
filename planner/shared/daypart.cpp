/*
 * Turns a typed daypart into hour slots and rating records, and sums audiences over them.
 * DAYPARTENTRY fills a Daypart with the help of dp_time, dp_range, dp_days and dp_full. SLOTTABLE
 * marks the hours, while STDDAYPART and RECORDLIST settle whether one ready record or a record per
 * slot answers. dp_accumulate takes both tables, which must belong to the same daypart and day
 * group. Slots are numbered 21 g + s, with g 0 for Monday-Friday, 1 for Saturday and 2 for Sunday.
 */
#include "planner/shared/daypart.h"

#include <cmath>
#include <cstdlib>

#include "radio/shared/dptext.h"
#include "radio/shared/edit.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

// The index is the group code that also keys kDaysPerWeek, kDayMask and kStandard, so the order
// can only change in all of them together.
const char* const DAY_GROUPS[6] = {"M-F", "SA", "SU", "SA-SU", "M-SA", "M-SU"};

namespace {

constexpr int kDaysPerWeek[6] = {5, 1, 1, 2, 6, 7};
// Bit 0 is Monday-Friday, bit 1 Saturday, bit 2 Sunday: M-SA is 1 + 2 = 3.
constexpr int kDayMask[6] = {1, 2, 4, 6, 3, 7};

// The text is compared blanks included, so it has to be exactly ten characters long.
struct StdPart {
    int group;
    const char* text;
    int code;
};
// The survey daypart codes of the single dayparts.
constexpr StdPart kStandard[] = {
    {0, " 6a - 12m ", 25},  {0, " 7p - 12m ", 26},  {0, " 6a - 10a ", 27}, {0, " 6a -  7p ", 28},
    {0, "10a -  3p ", 29},  {0, " 3p -  7p ", 30},  {0, " 3p - 12m ", 115}, {0, " 5a - 10a ", 117},
    {0, " 6a -  3p ", 118}, {0, "10a -  7p ", 119}, {0, "10a - 12m ", 120},
    {1, " 7p - 12m ", 39},  {1, " 6a - 10a ", 40},  {1, "10a -  3p ", 41}, {1, " 3p -  7p ", 42},
    {2, " 7p - 12m ", 43},  {2, " 6a - 10a ", 44},  {2, "10a -  3p ", 45}, {2, " 3p -  7p ", 46},
    {3, " 6a - 12m ", 32},
    {4, " 7p - 12m ", 33},  {4, " 6a - 10a ", 34},  {4, "10a -  3p ", 35}, {4, " 3p -  7p ", 36},
    {5, " 7p - 12m ", 127}, {5, " 6a - 12m ", 37},  {5, "10a -  3p ", 38}, {5, " 3p - 12m ", 126},
};

// Falls back to 0, M-F, for a code outside 0 to 5, such as the -1 of dp_days.
int code_in_range(int group) { return group >= 0 && group < 6 ? group : 0; }

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

std::string time_part(std::string s, bool midnight_noon)
{
    if (midnight_noon && s.size() == 3 && s.compare(0, 2, "12") == 0) {
        if (s[2] == 'a')
            s[2] = 'm';
        else if (s[2] == 'p')
            s[2] = 'n';
    }
    return s;
}

}  // namespace

// Takes the number at the front and the last nonblank character as the letter, and writes the
// results only when the two fit together. 2a, 10n and 1m are refused.
bool dp_time(const std::string& typed, int* hour, char* letter)
{
    std::string t = lower(typed);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (t.empty())
        return false;
    // atof gives 0 when no number starts the text, and 0 fits no range below, so a lone "a" is
    // refused.
    const int h = static_cast<int>(std::lround(std::atof(t.c_str())));
    const char l = t.back();
    if (l != 'a' && l != 'p' && l != 'm' && l != 'n')
        return false;
    bool ok = false;
    if (h == 1 || (h >= 5 && h <= 11))
        ok = l == 'a' || l == 'p';
    else if (h >= 2 && h <= 4)
        ok = l == 'p';
    else if (h == 12)
        ok = true;
    if (!ok)
        return false;
    *hour = h;
    *letter = l;
    return true;
}

// Reads the hours from the text but the equal ends from the fields, so both must be up to date
// before the call.
bool dp_range(const Daypart& d)
{
    std::array<int, 25> H{};
    DPHOURS(d.text, H);
    // p is the place of the 5 a.m. hour in the list, 0 if absent. It may come first or last but
    // not between: 1a - 6a has it last and passes, 4a - 7a has it second of three and fails.
    int p = 0;
    for (int i = 1; i <= H[0] && p == 0; ++i)
        if (H[static_cast<size_t>(i)] == 5)
            p = i;
    if (p > 1 && H[0] > p)
        return false;
    if (H[0] == 0)
        return false;
    // Only the hour is compared with 6, so 6p - 6p gets past this line and has to be caught by an
    // earlier check.
    if (d.start_hour == d.end_hour && d.start_letter == d.end_letter && d.start_hour != 6)
        return false;
    return true;
}

// Drops blanks, raises the case and adds the hyphen to the short forms: "sa su" becomes SASU, then
// SA-SU, code 3.
int dp_days(const std::string& typed)
{
    std::string t;
    for (char c : typed)
        if (c != ' ')
            t += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (t == "MF" || t == "MSA" || t == "MSU")
        t = "M-" + t.substr(1);
    else if (t == "SASU")
        t = "SA-SU";
    for (int g = 0; g < 6; ++g)
        if (t == DAY_GROUPS[g])
            return g;
    return -1;
}

std::string dp_full(const std::string& text, int group, bool midnight_noon)
{
    std::string t = text;
    // The pieces are cut at fixed columns, start at 0 and end at 6; without the padding a short
    // text could make substr throw.
    t.resize(10, ' ');
    t = time_part(t.substr(0, 3), midnight_noon) + t.substr(3, 3) + time_part(t.substr(6, 3), midnight_noon) +
        t.substr(9);
    return t + DAY_GROUPS[code_in_range(group)];
}

// Runs in steps: 2 asks for the start, 5 for the end, 8 for the days. Refused input repeats its
// step with an empty field, and Esc goes back one step. The fields of d are set along the way, so
// after false it may hold part of an entry.
bool DAYPARTENTRY(Daypart* d, int row, int c1, int c2, int c3, bool midnight_noon, int colour_set)
{
    const int normal = colour_set * 16 + 7;
    const int reverse = 112 + colour_set;
    const std::string times = "0123456789MNmnAPap";
    const std::string endings = "MNmnAPap";
    int step = 2;
    DpParts parts;
    ul_printat("     ", row, c3, normal);
    ul_printat("    -     ", row, c1, normal);
    for (;;) {
        if (step == 2) {
            PROMPT("Enter a starting time for this daypart.");
            std::string field = "   ";
            int option = 30;
            EDITTEXT(field, row, c1, reverse, 0, 0, times, endings, option);
            if (option == 27)
                return false;
            if (!dp_time(field, &d->start_hour, &d->start_letter))
                continue;
            parts = DpParts{d->start_hour, d->start_letter, 0, ' ', 0};
            DPTEXT(d->text, parts, 0);
            ul_printat(d->text, row, c1, normal);
            step = 5;
        } else if (step == 5) {
            PROMPT("Enter an ending time for this daypart.");
            std::string field = "   ";
            int option = 30;
            EDITTEXT(field, row, c2, reverse, 0, 0, times, endings, option);
            if (option == 27) {
                step = 2;
                continue;
            }
            if (!dp_time(field, &d->end_hour, &d->end_letter))
                continue;
            parts = DpParts{d->start_hour, d->start_letter, d->end_hour, d->end_letter, 0};
            // The text is rebuilt before dp_range, which reads it; a refused range is not
            // displayed.
            DPTEXT(d->text, parts, 0);
            if (!dp_range(*d))
                continue;
            ul_printat(d->text, row, c1, normal);
            // Option 75 goes back to the start field, but only once the end has passed its checks.
            step = option == 75 ? 2 : 8;
        } else {
            PROMPT("Enter the days of the week for this daypart.");
            std::string field = "     ";
            int option = 30;
            EDITTEXT(field, row, c3, reverse, 0, 0, "MmFfSsAaUu- ", "", option);
            if (option == 27) {
                step = 5;
                continue;
            }
            d->group = dp_days(field);
            if (d->group < 0)
                continue;
            d->full = dp_full(d->text, d->group, midnight_noon);
            // Ten characters of text and at most five of day group make 15; the padding overwrites
            // the rest of the field.
            std::string shown = d->full.substr(0, 15);
            shown.resize(15, ' ');
            ul_printat(shown, row, c1, normal);
            PROMPT("");
            return true;
        }
    }
}

// Marks the slots once, copies them to each day group in the mask and returns four quarter hours
// per hour and day: 6a - 10a M-SU gives 4 x 4 x 7 = 112.
int SLOTTABLE(const std::array<int, 25>& hours, int group, SlotTable* D)
{
    std::array<int, 22> mark{};
    const int n = hours[0];
    for (int i = 1; i <= n && i <= 24; ++i) {
        const int h = hours[static_cast<size_t>(i)];
        // Hours 5 to 24 take slots 1 to 20, and hours 1 to 4 share slot 21, so 12m - 5a marks 20
        // and 21.
        const int s = h >= 1 && h <= 4 ? 21 : h - 4;
        if (s >= 1 && s <= 21)
            mark[static_cast<size_t>(s)] = 1;
    }
    const int code = code_in_range(group);
    for (int q = 1; q <= 63; ++q)
        (*D)[static_cast<size_t>(q)] = 0;
    for (int g = 0; g <= 2; ++g)
        if (kDayMask[code] & (1 << g))
            for (int s = 1; s <= 21; ++s)
                (*D)[static_cast<size_t>(21 * g + s)] = mark[static_cast<size_t>(s)];
    return 4 * n * kDaysPerWeek[code];
}

// Compares only the first ten characters and the group argument. Midnight has to be spelled 12m:
// 6a - 12a finds nothing.
int STDDAYPART(const std::string& full, int group, const std::string& service)
{
    std::string s = full.substr(0, 10);
    s.resize(10, ' ');
    // Settled before the table, because this code holds for one service only and the table search
    // does not look at the service.
    if (s == " 5a - 10a ")
        return service == "Arbitron" && group == 0 ? 117 : 0;
    for (const StdPart& p : kStandard)
        if (p.group == group && s == p.text)
            return p.code;
    return 0;
}

// Codes with a record of their own are shifted: 27 gives 27 - 23 = 4, and 46 gives 46 - 22 = 24.
// Other codes, such as 38, 117 and 0, leave R(0) at 0, which sends dp_accumulate to the slot
// records.
void RECORDLIST(int code, RecordTable* R)
{
    R->fill(0);
    if ((code >= 25 && code <= 37) || (code >= 39 && code <= 42))
        (*R)[0] = code - 23;
    else if (code >= 43 && code <= 46)
        (*R)[0] = code - 22;
    if ((*R)[0] != 0)
        return;
    for (int g = 0; g <= 2; ++g) {
        // A day group's run of 20 records begins with midnight, slot 20, and goes on with slots 1
        // to 19: Sunday has 95 and then 96 to 114.
        for (int s = 1; s <= 19; ++s)
            (*R)[static_cast<size_t>(21 * g + s)] = 55 + 20 * g + s;
        (*R)[static_cast<size_t>(21 * g + 20)] = 55 + 20 * g;
    }
    (*R)[21] = 1;
    (*R)[42] = 15;
    (*R)[63] = 20;
}

// Weights are quarter hours per week: 4 x 5 = 20 for an hour on five weekdays, 4 for an hour on
// one day. Slots 21, 42 and 63 cover four hours, hence 80 and 16.
int slot_weight(int q)
{
    if (q <= 20)
        return 20;
    if (q == 21)
        return 80;
    if (q == 42 || q == 63)
        return 16;
    return 4;
}

// Adds either the one standard record or the weighted slot records. blocks needs its unused
// element 0, since S is its size less one. After false, out holds incomplete sums and must not be
// used.
bool dp_accumulate(const RtgFile& f, const RecordTable& R, const SlotTable& D, int report_factor,
                   const CellFlags& flags, const std::vector<int>& blocks,
                   const std::vector<std::pair<int, int>>& combos, Audiences* out)
{
    const int S = static_cast<int>(blocks.size()) - 1;
    const int n = S + static_cast<int>(combos.size());
    out->total = 0;
    out->value.assign(static_cast<size_t>(n + 1), 0.0f);
    auto station = [&](int entry) { return blocks[static_cast<size_t>(entry)] > 0; };
    // Adds one record, weighted, to every entry.
    auto add = [&](int record, float w) {
        const uint8_t* rec = rtg_record(f, record);
        if (rec == nullptr)
            return false;
        out->total += w * RTGSUM(0, flags, rec, f.reclen);
        for (int e = 1; e <= S; ++e)
            if (station(e))
                out->value[static_cast<size_t>(e)] += w * RTGSUM(blocks[static_cast<size_t>(e)], flags, rec, f.reclen);
        return true;
    };
    bool ok = true;
    if (R[0] > 0) {
        ok = add(R[0], 1.0f);
    } else {
        for (int q = 1; q <= 63 && ok; ++q)
            if (D[static_cast<size_t>(q)] == 1)
                ok = add(R[static_cast<size_t>(q)], static_cast<float>(slot_weight(q)));
        // Only weighted sums are divided; a standard record is used as it is. 12m - 5a M-F adds
        // weights 20 + 80, which its factor of 100 takes out again.
        if (report_factor > 0) {
            out->total /= static_cast<float>(report_factor);
            for (int e = 1; e <= S; ++e)
                out->value[static_cast<size_t>(e)] /= static_cast<float>(report_factor);
        }
    }
    // Comes after the division, which would otherwise scale the -1 too.
    for (int e = 1; e <= S; ++e)
        if (!station(e))
            out->value[static_cast<size_t>(e)] = -1;
    // A combo is its present stations together; -1 when neither is there.
    for (size_t c = 0; c < combos.size(); ++c) {
        const auto [a, b] = combos[c];
        // The range test has to come first, because station() indexes blocks without one.
        const bool has_a = a >= 1 && a <= S && station(a);
        const bool has_b = b >= 1 && b <= S && station(b);
        float v = -1;
        // An absent partner counts as 0, so its -1 does not lower the sum.
        if (has_a || has_b)
            v = (has_a ? out->value[static_cast<size_t>(a)] : 0.0f) + (has_b ? out->value[static_cast<size_t>(b)] : 0.0f);
        out->value[static_cast<size_t>(S + 1 + static_cast<int>(c))] = v;
    }
    return ok;
}
