// wdtcq, the station ranker: the survey's stations and the combos ranked on
// the M-SU 6a-Mid average quarter-hour audience of the current demographic,
// up to 20 of them chosen for the schedule, the command bar and the STATION
// RANKER print.
#pragma once
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"
#include "radio/shared/stationrank.h"

struct QRanked {
    std::vector<float> audience;      // by station number
    std::vector<int> list;            // station numbers, ranked
    std::vector<std::string> chosen;  // call letters, in the order chosen
};

constexpr int CQ_MAXCHOSEN = BUY_MAXSEL;
constexpr const char* CQ_FULL = "You have reached the maximum of 20 stations.  Delete some to make room.";
constexpr const char* CQ_NONE = "You must choose at least one station before proceeding.";

RankStations cq_stations(const BuyCommon& b);
// Record 14's audiences and the ranked list; false, said, when the rating
// file is missing or not in its form.
bool cq_rank(const BuyCommon& b, QRanked* r);
// The chosen call letters of the block's selection.
std::vector<std::string> cq_chosen(const BuyCommon& b);
// The chosen stations into the selection; `progress` raised to 4.
void cq_store(BuyCommon* b, const std::vector<std::string>& chosen);

// The STATION SELECTION screen with the cursor not yet shown.
void cq_draw(const BuyCommon& b, const QRanked& r);
// The STATION SELECTION screen and its keys until Enter or F10 (with a
// station chosen), Esc or F3: the key.
int cq_select(const BuyCommon& b, QRanked* r);
// Space on an entry: chosen or unchosen; false when a 21st is refused.
bool cq_toggle(QRanked* r, const std::string& call);

// The command bar's choice: 0 Schedule Selection, 1 Criteria, 2 Print,
// 3 Modify, 4 Save.
int cq_bar(const BuyCommon& b);
int cq_bar_move(int choice, int key);
// The print-out of the first `lines` entries.
std::string cq_print_text(const BuyCommon& b, const QRanked& r, int lines);
void cq_print(const BuyCommon& b, const QRanked& r);

int wdtcq_run();
