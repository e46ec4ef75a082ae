// Sessions: the session block, the state file <name>.qv and the working
// spot file QUILBEX.SWP, which a save turns into <name>.swp.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tvbuy/kit/kitfile.h"
#include "tvbuy/quilbex/arrayhead.h"
#include "tvbuy/quilbex/daypart.h"
#include "tvbuy/quilbex/header.h"
#include "tvbuy/quilbex/ranklist.h"
#include "tvbuy/quilbex/schedule.h"
#include "tvbuy/quilbex/stationsec.h"
#include "tvbuy/quilbex/stgroups.h"

constexpr const char* SWP_FILE = "QUILBEX.SWP";
constexpr int SESSION_BLOCK_LEN = 70;
constexpr int MSG_COPYING = 401, MSG_SWP_OPEN = 471, MSG_SWP_CREATE = 478, MSG_QV_FAILED = 480,
              MSG_SWP_COPY = 481;

struct SessionBlock {
    uint32_t head = 0;
    ArrayHead stations{0, 0, 140, 0};
    ArrayHead dayparts{0, 0, 155, 0};
    uint32_t estimates = 0;
    int16_t estimates_stale = 0, rank_sort = 0;
    ArrayHead rank_setup;
    uint32_t schedule = 0;
    int16_t spot_built = 1, spot_next = 1;   // records are numbered from 1
    int16_t cost_mode = 0;
    uint32_t buy_code = 0, revision = 0;
    int16_t rank_stale = 0, rank_demo = 0;
    uint32_t hh_universe = 0;
    uint8_t change_flags = 0;
};
// The bits of change_flags: costs entered, week headings entered, the buy
// to compute again, the stations' lists to build again, demographic d
// changed (0x10 << d).
constexpr uint8_t CHG_COSTS = 0x01, CHG_HEADINGS = 0x02, CHG_BUY = 0x04, CHG_LISTS = 0x08, CHG_DEMOS = 0x70;

std::vector<uint8_t> block_encode(const SessionBlock& b);
SessionBlock block_decode(const uint8_t* p);   // SESSION_BLOCK_LEN bytes

struct Session {
    bool active = false;        // a new or opened session
    std::string name;           // without extension; empty until saved or opened
    SessionBlock block;
    int16_t status = 0;         // the status word saved with it
    std::string market_name;    // the market's display name (empty: none)
    bool has_market_name = false;
    int16_t hundreds_mode = 0;
    std::optional<Header> head;          // none until the header screen first runs
    std::optional<std::vector<StationEntry>> stations;   // the books' station list
    std::optional<std::vector<Daypart>> dayparts;        // the daypart set
    std::optional<Estimates> estimates;                  // the station-time groups
    std::optional<std::vector<RankList>> ranking;        // none until the ranking set-up
    std::optional<Schedule> schedule;                    // none until the schedule screen first runs
    KitFile swp;                // QUILBEX.SWP while open
    // The station schedule's week pages whose headings were asked since
    // change flag bit 1 was last clear; not saved.
    bool headings_asked[2] = {false, false};
};

extern Session qb_session;

// The state file's bytes and their reading; false when the file ends early
// or holds a section this program cannot read.
std::vector<uint8_t> qv_encode(const Session& s);
bool qv_decode(const std::vector<uint8_t>& bytes, Session* s);

// A session name: 1 to 8 DOS name characters, no drive, folder, dot or
// device name, and not QUILBEX.
bool session_name_ok(const std::string& name);

// New session: QUILBEX.SWP created (message 478 when it cannot be) and the
// block cleared. false on failure.
bool session_new(Session* s);
// Reads <name>.qv (480), copies <name>.swp to QUILBEX.SWP (401 while it
// runs, 481), opens it (471). The session stays as it was on failure.
bool session_open(Session* s, const std::string& name);
// Writes <name>.qv beside and into place when whole, then QUILBEX.SWP
// becomes <name>.swp. A failed save leaves both saved files as they were.
bool session_save(Session* s, const std::string& name);
// Copies <name>.swp back to QUILBEX.SWP and opens it (after a save, c).
bool session_continue(Session* s);
void session_delete(const std::string& name);
// Starts the working spot file afresh (message 478 when it cannot be
// created): no spot records.
bool session_restart_work(Session* s);
// Closes and deletes QUILBEX.SWP and forgets the session.
void session_close(Session* s);
