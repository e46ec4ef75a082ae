/*
 * Finds a radio market in the data directory's list, either by number or through a pick list. Both
 * ways start with read_list, whose result code is handed on when there is no usable list. The help
 * turns the records into text items and later cuts number and code back out of them by position,
 * so the item layout ties market_items and MARKETHELP together.
 */
#include "radio/shared/market.h"

#include "radio/shared/picklist.h"
#include "radio/shared/userlib.h"

namespace {

int read_list(const std::string& data_dir, std::vector<RadioMarket>* list)
{
    const std::string path = data_dir + RMKT_FILE;
    if (!FNEXIST(path))
        return MKT_NOFILE;
    if (rmkt_read(path.c_str(), list) != 0 || list->empty())
        return MKT_EMPTY;
    return MKT_FOUND;
}

}  // namespace

int market_lookup(const std::string& data_dir, int number, RadioMarket* found)
{
    std::vector<RadioMarket> list;
    if (const int rc = read_list(data_dir, &list); rc != MKT_FOUND)
        return rc;
    for (const RadioMarket& m : list)
        if (m.number == number) {
            *found = m;
            return MKT_FOUND;
        }
    return MKT_UNKNOWN;
}

std::vector<std::string> market_items(const std::vector<RadioMarket>& list, bool birch)
{
    std::vector<std::string> items;
    for (const RadioMarket& m : list) {
        const std::string name = rmkt_name(m, birch);
        // Nameless markets are dropped, so a position among the items need not match one in the
        // list.
        if (!name.empty())
            items.push_back(rmkt_line(m).substr(1, 6) + name);
    }
    return items;
}

std::string market_keys(const std::vector<std::string>& items)
{
    std::string keys;
    for (const std::string& item : items)
        if (!item.empty() && keys.find(item[0]) == std::string::npos)
            keys += item[0];
    return keys;
}

int MARKETHELP(const std::string& data_dir, bool birch, int colour_set, int* number, std::string* name,
               std::string* code)
{
    std::vector<RadioMarket> list;
    if (const int rc = read_list(data_dir, &list); rc != MKT_FOUND)
        return rc;
    const std::vector<std::string> items = market_items(list, birch);
    if (items.empty())
        return MKT_EMPTY;
    int mode = PICK_TAKES;
    std::string keys = market_keys(items);
    int chosen = 1;
    for (size_t i = 0; i < items.size(); ++i)
        if (std::stoi(items[i].substr(0, 3)) == *number)
            chosen = static_cast<int>(i) + 1;
    // Going in, chosen is a position counted from 1 and keys holds the first characters;
    // afterwards they are read as the market's number and name.
    PICKLIST(mode, keys, chosen, items, colour_set);
    // 13 is the Enter key; any other mode leaves the caller's values untouched.
    if (mode != 13)
        return MKT_LEFT;
    for (const std::string& item : items)
        if (std::stoi(item.substr(0, 3)) == chosen) {
            *number = chosen;
            *name = keys;
            *code = item.substr(3, 3);
            break;
        }
    return MKT_FOUND;
}
