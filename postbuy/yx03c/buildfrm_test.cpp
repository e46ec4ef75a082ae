// The walks of the report builders: the records handed over in place agree
// with those a walk leaves in actrec, one after another, and the walk ends on
// the same record; the flight's weeks worked out once agree with the week by
// week steps of the weekly summary, and a group's days put by week with a
// scan of each week.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "common/lists/dates.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/held.h"
#include "tests/support/machine.h"

namespace {

struct Spot {
    const char* stn;   // 5
    const char* dpt;   // 3
    const char* dur;   // 3
    char bdar;
    bool deleted;
    const char* cost;  // 6
};

// The spots of every walk: keys repeated, disapproved and deleted records at
// the ends of their keys and of the file.
const Spot kSpots[] = {
    {"WAAA ", "A01", "030", ' ', false, "   100"}, {"WAAA ", "A01", "030", 'D', false, "   200"},
    {"WAAA ", "A02", "060", ' ', true, "   300"},  {"WAAA ", "A02", "030", ' ', false, "   400"},
    {"WBBB ", "A01", "030", 'D', false, "   500"}, {"WBBB ", "A03", "030", ' ', false, "   600"},
    {"WAAA ", "A02", "030", 'D', false, "   700"}, {"WCCC ", "A01", "030", ' ', true, "   800"},
    {"WAAA ", "A01", "060", ' ', false, "   900"}, {"WBBB ", "A03", "060", 'A', false, "  1000"},
    {"WDDD ", "A09", "090", 'D', false, "  1100"}, {"WEEE ", "A10", "100", ' ', true, "  1200"},
    {"WAAA1", "B01", "030", ' ', false, "  1300"}, {"WAAA ", "B01", "030", ' ', false, "  1400"},
};

pbact_rec record(const Spot& s, uint32_t n) {
    pbact_rec r;
    blank_pbact(&r);
    std::memcpy(r.stncode, s.stn, 5);
    std::memcpy(r.dptcode, s.dpt, 3);
    std::memcpy(r.duratn, s.dur, 3);
    r.bdar = s.bdar;
    std::memcpy(r.cost, s.cost, 6);
    r.pbsnum = n;
    return r;
}

// A held spots file of kSpots; each raw record starts with its walk keys:
// STNCODE+DPTCODE, then DPTCODE, then STNCODE+DURATN.
HeldFile held_spots(const std::vector<Spot>& spots = {std::begin(kSpots), std::end(kSpots)}) {
    HeldFile f{false, ACT_RECLEN, {}, {}, {}, {}, {}};
    uint32_t n = 0;
    for (const Spot& s : spots) {
        std::vector<uint8_t> raw(static_cast<size_t>(f.reclen), ' ');
        std::string keys = std::string(s.stn, 5) + s.dpt + s.dpt + std::string(s.stn, 5) + s.dur;
        std::memcpy(raw.data(), keys.data(), keys.size());
        f.raw.insert(f.raw.end(), raw.begin(), raw.end());
        f.deleted.push_back(s.deleted ? 1 : 0);
        f.act.push_back(record(s, ++n));
        f.nums.emplace_back();
        spot_nums(f.act.back(), &f.nums.back());
    }
    return f;
}

bool key_stndpt(const void*, const uint8_t* rec, char* key) { std::memcpy(key, rec, 8); return true; }
bool key_dpt(const void*, const uint8_t* rec, char* key) { std::memcpy(key, rec + 8, 3); return true; }
bool key_stn(const void*, const uint8_t* rec, char* key) { std::memcpy(key, rec, 5); return true; }
bool key_stndur(const void*, const uint8_t* rec, char* key) { std::memcpy(key, rec + 11, 8); return true; }
// a key function the walks do not know: STNCODE + DPTCODE made its own way
void key_other(char* key) {
    for (int i = 0; i < 5; ++i) key[i] = actrec.stncode[i];
    for (int i = 0; i < 3; ++i) key[5 + i] = actrec.dptcode[i];
}

struct Taken {
    uint32_t recno;
    double cost;
    const void* where;   // the record handed over or held_rec
    bool operator==(const Taken&) const = default;
};
std::vector<Taken> taken;

// What a walk ends on.
struct End {
    uint32_t recno;
    const void* rec;
    const void* nums;
    bool operator==(const End&) const = default;
};

End leave_unknown() {
    actrec = pbact_rec{};
    actrec.pbsnum = 9999;
    held_rec = nullptr;
    held_nums = nullptr;
    return End{9999, nullptr, nullptr};
}

End end_state() { return End{actrec.pbsnum, held_rec, held_nums}; }

TEST(WalkSpots, HandsOverTheRecordsTheWalkLeavesInActrecAndEndsOnTheSame) {
    const HeldFile f = held_spots();
    struct Index {
        const char* name;
        int keylen;
        HeldKeyFn make;
        KeyOf keyof;
    };
    const Index indexes[] = {
        {"walk8.pax", 8, key_stndpt, key_act_stndpt}, {"walk3.pax", 3, key_dpt, key_act_dpt},
        {"walk5.pax", 5, key_stn, key_act_stn},       {"walkd.pax", 8, key_stndur, key_act_stndur},
        {"walk8.pax", 8, key_stndpt, key_other},      {"walk5.pax", 5, key_stn, key_act_stndpt},
    };
    struct Case {
        int index;
        const char* key;
        int keylen;
        std::vector<uint32_t> recnos;   // taken, in order
        uint32_t ends_on;                // 9999: left as it was
    };
    const Case cases[] = {
        {0, "WAAA A01", 8, {1, 9}, 4},       // a disapproved one passed over, ends on the next key's first
        {0, "WAAA A02", 8, {4}, 14},         // deleted first and disapproved last
        {0, "WBBB A01", 8, {}, 6},           // only a disapproved one
        {0, "WBBB A03", 8, {6, 10}, 11},     // read on past deleted and disapproved ones
        {0, "WCCC A01", 8, {}, 11},          // only a deleted one
        {0, "WDDD A09", 8, {}, 11},          // the last read a disapproved one
        {0, "WEEE A10", 8, {}, 9999},        // the last, deleted
        {0, "WAAA A00", 8, {}, 9999},        // none
        {0, "WAAA A01", 6, {1, 9, 4}, 14},   // a key shorter than the index's: on into the next keys
        {1, "A01", 3, {1, 9}, 4},
        {1, "A02", 3, {4}, 6},
        {1, "A03", 3, {6, 10}, 13},
        {1, "A09", 3, {}, 13},
        {1, "A01", 2, {1, 9, 4, 6, 10}, 13},
        {2, "WAAA ", 5, {1, 4, 9, 14}, 13},  // calls alike but for their last letter
        {2, "WBBB ", 5, {6, 10}, 11},
        {3, "WAAA 030", 8, {1, 4, 14}, 9},
        {3, "WBBB 030", 8, {6}, 10},
        {3, "WBBB 060", 8, {10}, 11},
        {3, "WEEE 100", 8, {}, 9999},
        {4, "WAAA A01", 8, {1, 9}, 4},       // a key function of another kind
        {4, "WAAA A02", 8, {4}, 14},
        {4, "WBBB A03", 8, {6, 10}, 11},
        {4, "WDDD A09", 8, {}, 11},
        {5, "WAAA ", 5, {1, 4, 9, 14}, 13},  // the first of a key's two fields
        {5, "WBBB ", 5, {6, 10}, 11},
    };
    int handle[6];
    for (int i = 0; i < 6; ++i) {
        held_opened(&handle[i], indexes[i].name);
        held_index_make(indexes[i].name, f, indexes[i].keylen, indexes[i].make, nullptr);
    }
    for (const Case& c : cases) {
        const Index& in = indexes[c.index];
        auto* ix = reinterpret_cast<dbcindex*>(&handle[c.index]);
        const HeldIndex& x = *held_index(ix);
        SCOPED_TRACE(std::string(c.key, static_cast<size_t>(c.keylen)) + " of " + in.name);

        // one record after another through actrec
        leave_unknown();
        taken.clear();
        walk_key(nullptr, ix, false, c.key, c.keylen, in.keyof, [] {
            SpotNums own;
            taken.push_back(Taken{actrec.pbsnum, actrec_nums(&own).cost, held_rec});
        }, "find ", "next ");
        const std::vector<Taken> through_actrec = taken;
        const End slow = end_state();

        // handed over in place
        leave_unknown();
        taken.clear();
        walk_spots(nullptr, ix, c.key, c.keylen, in.keyof, [](const pbact_rec& r, const SpotNums& n) {
            // from the file: actrec itself
            taken.push_back(Taken{r.pbsnum, n.cost, &r == &actrec ? static_cast<const void*>(held_rec) : &r});
        }, "find ", "next ");
        EXPECT_EQ(taken, through_actrec);
        EXPECT_EQ(end_state(), slow);

        std::vector<uint32_t> recnos;
        for (const Taken& t : taken) recnos.push_back(t.recno);
        EXPECT_EQ(recnos, c.recnos);
        EXPECT_EQ(actrec.pbsnum, c.ends_on);
        if (c.ends_on != 9999) {
            // actrec holds the whole record it ended on
            EXPECT_EQ(std::memcmp(&actrec, &f.act[c.ends_on - 1], sizeof actrec), 0);
            EXPECT_TRUE(held_rec >= &x.act[0] && held_rec <= &x.act[x.act.size() - 1]);
        }
    }
    for (int& h : handle) held_closed(&h);
}

// An index whose entries follow the file's own order reads the file's records
// by their numbers: the walk hands over those, as walk_key reads them.
TEST(WalkSpots, AnIndexReadingTheFilesOwnRecordsHandsOverTheSame) {
    std::vector<Spot> spots(std::begin(kSpots), std::end(kSpots));
    spots.insert(spots.end(), std::begin(kSpots), std::end(kSpots));
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return std::strcmp(a.dpt, b.dpt) < 0; });
    // one record out of its place: entries and records no longer one for one
    std::rotate(spots.begin(), spots.begin() + 1, spots.end());
    const HeldFile f = held_spots(spots);
    int handle = 0;
    held_opened(&handle, "walkp.pax");
    held_index_make("walkp.pax", f, 3, key_dpt, nullptr);
    auto* ix = reinterpret_cast<dbcindex*>(&handle);
    const HeldIndex& x = *held_index(ix);
    ASSERT_NE(x.act.recnos, nullptr);   // the file's own records, not a copy
    bool moved = false;
    for (size_t i = 0; i < x.recnos.size(); ++i) moved |= x.recnos[i] != static_cast<int32_t>(i + 1);
    ASSERT_TRUE(moved);
    for (const char* key : {"A01", "A02", "A03", "A09", "A10", "B01", "A00"}) {
        SCOPED_TRACE(key);
        leave_unknown();
        taken.clear();
        walk_key(nullptr, ix, false, key, 3, key_act_dpt, [] {
            SpotNums own;
            taken.push_back(Taken{actrec.pbsnum, actrec_nums(&own).cost, held_rec});
        }, "find ", "next ");
        const std::vector<Taken> through_actrec = taken;
        const End slow = end_state();

        leave_unknown();
        taken.clear();
        walk_spots(nullptr, ix, key, 3, key_act_dpt, [](const pbact_rec& r, const SpotNums& n) {
            taken.push_back(Taken{r.pbsnum, n.cost, &r == &actrec ? static_cast<const void*>(held_rec) : &r});
        }, "find ", "next ");
        EXPECT_EQ(taken, through_actrec);
        EXPECT_EQ(end_state(), slow);
        for (const Taken& t : taken) EXPECT_EQ(std::memcmp(t.where, &f.act[t.recno - 1], sizeof(pbact_rec)), 0);
    }
    held_closed(&handle);
}

TEST(WalkSpots, EachHeldSpotHandsOverWhatEachHeldLeavesInActrec) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    struct Case {
        std::vector<int> deleted;   // record numbers
        uint32_t ends_on;
    };
    const Case cases[] = {
        {{}, 14}, {{14}, 13}, {{1, 2, 12, 13, 14}, 11}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 9999}};
    int n = 0;
    for (const Case& c : cases) {
        char name[16];
        std::snprintf(name, sizeof name, "EACH%d.PBS", n++);
        ASSERT_EQ(dbcreate(name, ACT_COUNT, pbfields + ACT_FIRST), 0);
        dbcfile* data = nullptr;
        ASSERT_EQ(dbopen(name, &data), 0);
        for (int i = 0; i < 14; ++i) {
            std::vector<uint8_t> raw(ACT_RECLEN, ' ');
            put_pbact(record(kSpots[i], 0), raw.data());
            ASSERT_EQ(dbputr(data, i + 1, raw.data()), 0);
        }
        for (int r : c.deleted) ASSERT_EQ(dbdelete(data, r), 0);
        held_opened(data, name);
        const HeldFile& f = held_file(data, false, "cannot read ");
        ASSERT_EQ(f.count(), 14);

        leave_unknown();
        taken.clear();
        each_held(data, false, "cannot read ", [] {
            SpotNums own;
            taken.push_back(Taken{actrec.pbsnum, actrec_nums(&own).cost, held_rec});
        });
        const std::vector<Taken> through_actrec = taken;
        const End slow = end_state();

        leave_unknown();
        taken.clear();
        each_held_spot(data, "cannot read ", [](const pbact_rec& r, const SpotNums& s) {
            taken.push_back(Taken{r.pbsnum, s.cost, &r});
        });
        EXPECT_EQ(taken, through_actrec);
        EXPECT_EQ(end_state(), slow);
        EXPECT_EQ(taken.size(), 14 - c.deleted.size());
        if (c.ends_on != 9999) {
            EXPECT_EQ(std::memcmp(&actrec, &f.act[c.ends_on - 1], sizeof actrec), 0);
        } else {
            EXPECT_EQ(actrec.pbsnum, 9999u);
        }
        held_closed(data);
        dbclose(data);
    }
}

TEST(FlightWeeks, AirDaysKeptAgreeWithTheDatesWorkedOut) {
    // three years of dates and some that are not dates, asked for out of order
    // and again, so that dates sharing a place follow one another
    std::vector<std::string> dates;
    for (int y : {88, 89, 90})
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                char t[8];
                std::snprintf(t, sizeof t, "%02d%02d%02d", m, d, y);
                dates.push_back(t);
            }
    for (const char* odd : {"      ", "1X0589", "130589", "003289", "12 589", "\xFF\x01\x02\x03\x04\x05"}) dates.push_back(odd);
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < dates.size(); ++i) {
            const std::string& d = dates[(i * 613 + static_cast<size_t>(pass) * 97) % dates.size()];
            char ymd[7];
            mdy_ymds(d.c_str(), ymd);
            int32_t want = 0;
            ctoj(ymd, &want);
            ASSERT_EQ(air_day(d.c_str()), want) << d;
        }
}

// The weeks as the weekly summary stepped through them, a week at a time.
std::vector<FlightWeek> stepped_weeks(int32_t fl1, int32_t fl2, const char* fl1text) {
    std::vector<FlightWeek> out;
    int32_t wkstart = fl1, wkend = wkstart + 6;
    calcday(&wkend);
    char curmonth[3] = {fl1text[0], fl1text[1], '\0'};
    while (wkstart <= fl2) {
        FlightWeek w{};
        w.start = wkstart;
        w.end = wkend;
        char ws[8] = "000000", we[8] = "000000";
        JTOC(wkstart, ws);
        JTOC(wkend, we);
        std::snprintf(w.text, sizeof w.text, "  %.2s/%.2s-%.2s/%.2s", ws + 2, ws + 4, we + 2, we + 4);
        wkstart = wkend + 1;
        calcday(&wkstart);
        char ymd[8] = "000000";
        JTOC(wkstart, ymd);
        const char next[3] = {ymd[2], ymd[3], '\0'};
        std::memcpy(w.month, next, 3);
        if (wkstart > fl2 || std::strcmp(next, curmonth) != 0) {
            w.month_row = true;
            std::strcpy(curmonth, next);
        }
        wkend = wkstart + 6;
        calcday(&wkend);
        if (wkend > fl2) wkend = fl2;
        out.push_back(w);
    }
    return out;
}

struct Flight {
    int32_t fl1, fl2;
    const char* fl1text;
    size_t weeks;
};
// December 1989; over the year's end; February of a leap year; one day; a
// week cut short; one week longer than the flight; a flight ending before it
// starts; a whole year; a first month text that is not the first day's.
const Flight kFlights[] = {
    {89335, 89365, "12/01/89", 5}, {89350, 90020, "12/16/89", 6}, {88050, 88070, "02/19/88", 3},
    {89100, 89100, "04/10/89", 1}, {89100, 89110, "04/10/89", 2}, {89100, 89103, "04/10/89", 1},
    {89120, 89100, "04/30/89", 0}, {88001, 88366, "01/01/88", 53}, {89335, 89365, "11/30/89", 5},
};

TEST(FlightWeeks, AgreeWithTheWeekByWeekSteps) {
    for (const Flight& fl : kFlights) {
        SCOPED_TRACE(std::to_string(fl.fl1) + "-" + std::to_string(fl.fl2));
        const std::vector<FlightWeek> got = flight_weeks(fl.fl1, fl.fl2, fl.fl1text);
        const std::vector<FlightWeek> want = stepped_weeks(fl.fl1, fl.fl2, fl.fl1text);
        ASSERT_EQ(got.size(), want.size());
        EXPECT_EQ(got.size(), fl.weeks);
        int months = 0;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].start, want[k].start) << k;
            EXPECT_EQ(got[k].end, want[k].end) << k;
            EXPECT_STREQ(got[k].text, want[k].text) << k;
            EXPECT_EQ(got[k].month_row, want[k].month_row) << k;
            if (want[k].month_row) {
                EXPECT_STREQ(got[k].month, want[k].month) << k;
            }
            months += got[k].month_row;
        }
        if (!got.empty()) {
            EXPECT_TRUE(got.back().month_row);
        }
        if (fl.fl1 == 89335 && fl.fl1text[0] == '1' && fl.fl1text[1] == '2') {
            EXPECT_EQ(months, 1);
        }
    }
    // over the year's end the days go on in the next year
    const std::vector<FlightWeek> wrap = flight_weeks(89350, 90020, "12/16/89");
    EXPECT_STREQ(wrap[0].text, "  12/16-12/22");
    EXPECT_EQ(wrap[2].start, 89364);
    EXPECT_EQ(wrap[2].end, 90005);
    EXPECT_STREQ(wrap[2].text, "  12/30-01/05");
    EXPECT_EQ(wrap[3].start, 90006);
}

TEST(FlightWeeks, DaysPutByWeekAsAScanOfEachWeekFindsThem) {
    for (const Flight& fl : kFlights) {
        SCOPED_TRACE(std::to_string(fl.fl1) + "-" + std::to_string(fl.fl2));
        const std::vector<FlightWeek> weeks = flight_weeks(fl.fl1, fl.fl2, fl.fl1text);
        // every day around the flight, in an order of their own, some twice
        std::vector<int32_t> days;
        for (int32_t d = fl.fl1 - 9; d <= fl.fl2 + 9; ++d) days.push_back(d);
        for (int32_t d = 90001; d <= 90030; ++d) days.push_back(d);
        std::vector<int32_t> mixed;
        for (size_t i = 0; i < days.size(); ++i) mixed.push_back(days[(i * 7919) % days.size()]);
        mixed.insert(mixed.end(), days.begin(), days.begin() + static_cast<long>(days.size() / 2));

        for (int32_t d : days) {
            int scan = -1;
            for (size_t k = 0; k < weeks.size(); ++k)
                if (d >= weeks[k].start && d <= weeks[k].end) scan = static_cast<int>(k);
            EXPECT_EQ(week_of(weeks, d), scan) << d;
        }
        const WeekDays table = week_days(weeks);
        EXPECT_EQ(table.week.empty(), weeks.empty());
        // by the weeks' search, then by the table of days
        for (const WeekDays* days : {static_cast<const WeekDays*>(nullptr), &table}) {
            WeekOrder by;
            if (days) week_order(weeks, *days, mixed, &by);
            else week_order(weeks, mixed, &by);
            ASSERT_EQ(by.at.size(), weeks.size() + 1);
            size_t placed = 0;
            for (size_t k = 0; k < weeks.size(); ++k) {
                std::vector<uint32_t> scan;
                for (size_t i = 0; i < mixed.size(); ++i)
                    if (mixed[i] >= weeks[k].start && mixed[i] <= weeks[k].end) scan.push_back(static_cast<uint32_t>(i));
                const std::vector<uint32_t> got(by.order.begin() + by.at[k], by.order.begin() + by.at[k + 1]);
                EXPECT_EQ(got, scan) << k << (days ? " by the table" : "");
                placed += scan.size();
            }
            EXPECT_EQ(by.order.size(), placed);
        }
    }
    // weeks too far apart for a table of days are searched
    const std::vector<FlightWeek> far = {FlightWeek{10000, 10006, {}, false, {}}, FlightWeek{90000, 90006, {}, true, {}}};
    EXPECT_TRUE(week_days(far).week.empty());
    WeekOrder by;
    week_order(far, week_days(far), {90003, 10000, 50000, 10006}, &by);
    EXPECT_EQ(by.order, (std::vector<uint32_t>{1, 3, 0}));
    EXPECT_EQ(by.at, (std::vector<uint32_t>{0, 2, 3}));
}

}  // namespace
