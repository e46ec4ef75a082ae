// The market of a radio header: looked up by number in the data
// directory's zrxnames.mkt, or chosen from the market help.
#pragma once
#include <string>
#include <vector>

#include "formats/radiomkt.h"

// Results of the lookup and the help.
enum : int { MKT_FOUND = 0, MKT_NOFILE = 1, MKT_EMPTY = 2, MKT_UNKNOWN = 3, MKT_LEFT = 4 };

// The market of a number; a list of another layout counts as empty.
int market_lookup(const std::string& data_dir, int number, RadioMarket* found);

// The help's items, "751030DENVER": every market with a name for the
// service; and the first characters they start with.
std::vector<std::string> market_items(const std::vector<RadioMarket>& list, bool birch);
std::string market_keys(const std::vector<std::string>& items);

// The market help: MKT_FOUND with the market taken (number, name for the
// service, file code), MKT_LEFT after Esc, MKT_NOFILE or MKT_EMPTY when
// there is no list to show.
int MARKETHELP(const std::string& data_dir, bool birch, int colour_set, int* number, std::string* name,
               std::string* code);
