// The ranking: a list per daypart combination that has spots to rank, each
// spot's value by the sort type for one demographic, ranks with ties sharing
// a rank, and the ranking section of the state file.
#pragma once
#include <cstdint>
#include <vector>

#include "formats/bytestream.h"
#include "tvbuy/quilbex/daypart.h"
#include "tvbuy/quilbex/ranklist.h"
#include "tvbuy/quilbex/spotstore.h"

struct Session;
struct ArrayHead;

enum RankSort : int { RANK_RATING, RANK_THOUSANDS, RANK_COST, RANK_CPP, RANK_CPM, RANK_TYPES };
constexpr int MSG_NO_RANKING = 489, MSG_RANKING_LIST = 515;

// The heading of a sort type.
const char* rank_heading(int type);

// The lists of the lines that lead their combination and have spots to
// rank, each with every spot record number of its combined lines in line
// order. Empty when there are none (message 489 is the caller's).
std::vector<RankList> rank_make(const std::vector<Daypart>& set);

// The value of a spot record for a sort type and demographic (ratings x 10
// unrounded), and the long it is compared as.
float rank_value(const SpotRecord& r, int type, int demo, bool unrounded);
long rank_key(float value);

// Sorts the entries by the type's order (a stable sort: equal keys keep
// their list order), gives the ranks (equal keys share one; the next key's
// rank is its position) and cuts the list after the last rank to keep.
void rank_order(RankList* list, int type);

// Every list of the session afresh from its combination's spot records: the
// values read, sorted, ranked and cut. false when a record cannot be read.
bool rank_compute(Session* s, int type, int demo, bool unrounded);

// The block's array head of the lists (count, element size, present).
ArrayHead rank_head(const std::vector<RankList>* lists);
void ranking_write(ByteWriter* w, const std::vector<RankList>& lists);
// `count` records, then their entries; false when it ends early or a count
// does not fit.
bool ranking_read(ByteReader* r, size_t count, std::vector<RankList>* lists);
