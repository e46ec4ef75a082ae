/*
 * Walks a folder tree, parses the panel files in it and checks them against the needs written in
 * the panels.need lists. The walk only gathers paths; panels are then parsed into a map keyed by
 * lower-case file name, and the lists are read last, because their lines are looked up in that
 * map. Each stage adds its findings to the caller's problems vector, which also decides the
 * result.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/pnlcheck/check.h"

#include "common/qel/panel.h"

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 0x7f,
    // so the cast comes first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One entry per panel file name. An entry whose parse failed stays in the map with ok false, so
// list lines can tell a broken panel from a missing one.
struct Loaded {
    fs::path path;
    PnlDef def;
    bool ok = false;
};

// Returns the first group whose name matches without regard to case, or null. The pointer leads
// into def and lasts only as long as def is unchanged.
const PnlGroup* find_group(const PnlDef& def, const std::string& name) {
    for (const PnlGroup& g : def.groups)
        if (lower(g.name) == lower(name)) return &g;
    return nullptr;
}

// Counts names that begin with the prefix, the bare name included: ITEM and ITEM2 give 2 for
// "item". A name shorter than the prefix does not match.
int count_prefix(const PnlGroup& g, const std::string& prefix) {
    int n = 0;
    for (const PnlField& f : g.fields)
        if (lower(f.name).compare(0, prefix.size(), lower(prefix)) == 0) n++;
    return n;
}

bool has_field(const PnlGroup& g, const std::string& name) {
    for (const PnlField& f : g.fields)
        if (lower(f.name) == lower(name)) return true;
    return false;
}

}  // namespace

int pnlcheck_tree(const std::string& root_dir, std::vector<std::string>* problems, PnlCheckCounts* counts) {
    fs::path root = root_dir;
    std::map<std::string, Loaded> panels;
    std::vector<fs::path> lists;
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& p = it->path();
        std::string name = p.filename().string();
        if (it->is_directory() && (name == "build" || name == ".git")) {
            // Keeps the iterator from entering this folder; the continue still goes through the
            // loop's increment.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        if (name == "panels.need") lists.push_back(p);
        if (lower(p.extension().string()) == ".pnl") files.push_back(p);
    }
    if (ec) {
        // A failed walk ends the check at once and leaves counts untouched.
        problems->push_back(root.string() + ": " + ec.message());
        return 1;
    }
    // Directory order is unspecified. Sorting fixes which of two files with the same name is kept,
    // and the order of the messages.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        std::string key = lower(p.filename().string());
        if (panels.count(key)) {
            problems->push_back(p.string() + ": the same panel file name as " + panels[key].path.string());
            continue;
        }
        // This creates the entry, so the duplicate test has to come before it.
        Loaded& l = panels[key];
        l.path = p;
        std::string error;
        l.ok = pnl_parse_file(read(p), &l.def, &error);
        if (!l.ok) problems->push_back(p.string() + ": " + error);
    }
    std::sort(lists.begin(), lists.end());
    for (const fs::path& list : lists) {
        std::istringstream in(read(list));
        int lineno = 0;
        for (std::string line; std::getline(in, line);) {
            lineno++;
            std::istringstream words(line);
            std::vector<std::string> w;
            // Splitting on white space also drops a carriage return left by the binary read.
            for (std::string x; words >> x;) w.push_back(x);
            if (w.empty() || w[0][0] == '#') continue;
            std::string where = list.string() + ":" + std::to_string(lineno) + ": ";
            auto p = panels.find(lower(w[0]));
            if (p == panels.end()) {
                problems->push_back(where + "no panel file " + w[0]);
                continue;
            }
            // A broken panel was already reported when it was parsed, so its list lines add
            // nothing. A line with just a file name asks only that the file exists.
            if (!p->second.ok || w.size() < 2) continue;
            const PnlGroup* g = find_group(p->second.def, w[1]);
            if (!g) {
                problems->push_back(where + w[0] + " has no group " + w[1]);
                continue;
            }
            for (size_t i = 2; i < w.size(); i++) {
                std::string field = w[i];
                int rows = 0;
                size_t star = field.find('*');
                if (star != std::string::npos) {
                    // For "item*3" the star is at 4, so rows becomes 3 and field "item". Without a
                    // star rows stays 0 and only the name itself is required.
                    rows = std::atoi(field.c_str() + star + 1);
                    field = field.substr(0, star);
                }
                if (!has_field(*g, field)) {
                    problems->push_back(where + w[0] + " group " + w[1] + " has no field " + field);
                } else if (count_prefix(*g, field) < rows) {
                    problems->push_back(where + w[0] + " group " + w[1] + " has " +
                                        std::to_string(count_prefix(*g, field)) + " fields named " + field + "..., " +
                                        std::to_string(rows) + " needed");
                }
            }
        }
    }
    // Broken panels are counted, duplicates are not.
    counts->panels = panels.size();
    counts->lists = lists.size();
    // Anything already in the vector also gives 1, so callers should pass it empty.
    return problems->empty() ? 0 : 1;
}
