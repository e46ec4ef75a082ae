// For the tests: a session over the sample books of ATLANTA saved in the
// machine, three daypart lines on three stations, each spot's estimates the
// test's own reading of the sample (the Monday-to-Friday quarter hours of
// the first book), so that quilbex runs whole from its costs or ranking.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "formats/book.h"
#include "tests/support/harness_env.h"
#include "tools/sampledata/sample.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/demotype.h"
#include "tvbuy/quilbex/qbrun.h"
#include "tvbuy/quilbex/qbtestpc.h"
#include "tvbuy/quilbex/qvmess.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"
#include "tvbuy/quilbex/stations.h"
#include "tvbuy/quilbex/stgroups.h"

struct SampleEst {
    float rating = -1, thousands = -1;
};

class PricedPc : public QbSession {
protected:
    const SampleMarket& mk = *sample_market(105);
    WmbDirectory prog;
    void SetUp() override {
        sample_pc_enter(m, &prog);
        wk_message_off();
    }
    void TearDown() override { wk_clear_directories(); }

    // The record cells of the demographics: W25-54, A18+, HH.
    static constexpr int CELLS[3][2] = {{4, 9}, {1, 17}, {0, 0}};
    // The sample's own figures of a station (index into the market's
    // stations) over Monday-to-Friday quarter hours start to before end.
    SampleEst sample_est(int station, int start, int end, int d) const {
        double w = 0, sum = 0, univ = 0;
        for (int q = start; q < end; q++) {
            SamplePart parts[4];
            const int n = sample_parts(station + 1, 7, q, parts);
            for (int p = 0; p < n; p++) {
                w += parts[p].weight;
                for (int c = CELLS[d][0]; c <= CELLS[d][1]; c++)
                    sum += double(parts[p].weight) * sample_audience(mk, 0, station + 1, 7, q, c, p, false);
            }
        }
        for (int c = CELLS[d][0]; c <= CELLS[d][1]; c++) univ += sample_universe(mk, 0, book_cell_univ[c]);
        if (w <= 0 || univ <= 0) return {};
        const double aud = sum / w;
        return {float(aud * 100 / univ), float(aud * (mk.precision == 2 ? 100 : 1000))};
    }
    int sample_station(uint16_t code) const {
        for (size_t i = 0; i < mk.stations.size(); i++)
            if (mk.stations[i].code == code) return int(i);
        return -1;
    }
    // The session: lines 9a-10a, 10a-12n and 1p-2p Monday to Friday on the
    // first three stations, two spots to rank each; `est(s, spot, d)` may
    // change a spot's figures before it is written.
    template <typename Tweak>
    Session build(int16_t status, Tweak tweak) {
        Session s;
        EXPECT_TRUE(session_new(&s));
        Header h;
        h.market = int16_t(mk.code);
        h.weeks = 13;
        h.grp = 200;
        h.budget = 100000;
        h.books[0] = int16_t(book_index(mk.books[0].month0, 89));
        h.est_book = h.books[0];
        h.demos = {"W25-54", "A18+", "HH"};
        h.universes = {1000000, 2000000, 900000};
        s.head = h;
        s.status = status;
        s.market_name = "ATLANTA - KVR";
        s.has_market_name = true;
        s.hundreds_mode = mk.precision == 2 ? 1 : 0;
        std::vector<TvStation> list;
        int16_t books[HEAD_SLOTS] = {h.books[0]};
        station_list(h.market, books, false, &list);
        EXPECT_GE(list.size(), 3u);
        s.stations.emplace();
        for (size_t i = 0; i < 3 && i < list.size(); i++) s.stations->push_back(station_entry(list[i]));
        const int spans[3][2] = {{13, 17}, {17, 25}, {29, 33}};
        const char* codes[3] = {"EM", "DT", "EF"};
        s.dayparts.emplace();
        for (int i = 0; i < 3; i++) {
            Daypart d = daypart_next(*s.dayparts);
            d.start = int16_t(spans[i][0]);
            d.end = int16_t(spans[i][1]);
            d.days = DAYS_MON_FRI;
            d.code = codes[i];
            d.head = 1;
            d.line = int16_t(i + 1);
            d.stations = 0x7;
            d.spots_rank = 2;
            s.dayparts->push_back(d);
        }
        EXPECT_TRUE(make_stg(&s));
        for (const StGroup& g : s.estimates->groups)
            for (uint16_t n : g.spots) {
                SpotRecord r;
                EXPECT_TRUE(spot_read(&s, n, &r));
                const int st = sample_station((*s.stations)[size_t(r.i16(SPOT_STATION))].code);
                for (int d = 0; d < 3; d++) {
                    SampleEst e = sample_est(st, g.start, g.end, d);
                    spot_set_demo(&r, SPOT_RATING, d, e.rating);
                    spot_set_demo(&r, SPOT_RATING_PROJ, d, e.rating);
                    spot_set_demo(&r, SPOT_THOUSANDS, d, e.thousands);
                    spot_set_demo(&r, SPOT_THOUSANDS_PROJ, d, e.thousands);
                }
                tweak(&s, &r);
                EXPECT_TRUE(spot_write(&s, n, r));
            }
        return s;
    }
    void save(Session* s, const std::string& name) {
        ASSERT_TRUE(session_save(s, name));
        session_close(s);
    }
    // A spot record of a saved session's spot file.
    SpotRecord saved_spot(const std::string& name, int n) {
        std::string b = machine_read(m, "C:\\KVRSPOT\\" + name + ".SWP");
        SpotRecord r;
        EXPECT_GE(b.size(), size_t(n) * SPOT_LEN);
        if (b.size() >= size_t(n) * SPOT_LEN)
            std::copy(b.begin() + long(n - 1) * SPOT_LEN, b.begin() + long(n) * SPOT_LEN, r.b.begin());
        return r;
    }
    // Save from a screen's command menu (its save item "V"), then m, then
    // out of the first menu.
    V save_keys(const std::string& name) { return {"F10", "\"V\"", "\"" + name + "\"", "Enter", "\"m\"", "Esc"}; }
    // Reopened where it was left and saved again: the same bytes.
    void reopened_same(const std::string& name) {
        V keys = cont(name);
        V s = save_keys("AGAIN");
        keys.insert(keys.end(), s.begin(), s.end());
        RunResult r = run(keys);
        ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
        EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\AGAIN.QV"), machine_read(m, "C:\\KVRSPOT\\" + name + ".QV"));
        EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\AGAIN.SWP"), machine_read(m, "C:\\KVRSPOT\\" + name + ".SWP"));
    }
};
