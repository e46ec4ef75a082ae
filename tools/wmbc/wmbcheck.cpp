/*
 * Reads the list a line at a time, looks each name up in the parsed directory and compares the
 * entry's type with what type_of() makes of the second word. An entry that matches and is marked
 * as having data is loaded too, so damaged contents show up and not just missing names. A bad line
 * adds one message and the scan goes on, so a single run collects later problems as well.
 */
#include "tools/wmbc/wmbcheck.h"

#include <cstdlib>
#include <sstream>

namespace {

// A type by its name in the list; -1 when unknown.
int type_of(const std::string& w) {
    static const struct { const char* name; int type; } kNames[] = {
        {"string", 3}, {"screen", WMB_SCREEN}, {"window", WMB_WINDOW}, {"menu", WMB_MENU},
        {"form", WMB_FORM}, {"wa", WMB_WA}, {"wa2", WMB_WA2}, {"field", WMB_FIELD},
        {"messtab", WMB_MESSTAB}, {"demo", WMB_DEMO},
    };
    for (const auto& n : kNames)
        if (w == n.name) return n.type;
    char* end = nullptr;
    long v = std::strtol(w.c_str(), &end, 10);
    // The test for an empty word is needed because strtol() on "" also stops at the closing zero.
    return (!w.empty() && *end == 0 && v >= 0 && v < WMB_TYPES) ? int(v) : -1;
}

}  // namespace

int wmb_check(WmbDirectory* dir, const std::string& list_name, const std::string& list,
              std::vector<std::string>* problems) {
    std::istringstream in(list);
    int lineno = 0;
    for (std::string line; std::getline(in, line);) {
        lineno++;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        std::string where = list_name + ":" + std::to_string(lineno) + ": ";
        int type = w.size() == 2 ? type_of(w[1]) : -1;
        if (type < 0) {
            problems->push_back(where + "NAME TYPE expected");
            continue;
        }
        // Type 0 finds the name under whatever type it has, so a wrong type gets its own message
        // below.
        int i = wmb_find(*dir, w[0], 0);
        if (i == 0) {
            problems->push_back(where + "no object " + w[0]);
            continue;
        }
        const WmbEntry& e = dir->entries[size_t(i)];
        if (e.type != type) {
            problems->push_back(where + w[0] + " is of type " + std::to_string(e.type) + ", not " +
                                std::to_string(type));
            continue;
        }
        if ((e.flags & WMBE_DATA) && wmb_load(dir, i) != 0)
            problems->push_back(where + w[0] + " does not load");
    }
    // Entries the caller left in the vector count too, so pass an empty one.
    return problems->empty() ? 0 : 1;
}
