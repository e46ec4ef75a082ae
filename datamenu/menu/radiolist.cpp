// The radio surveys in \wdtdata\: a row per survey from the first lines of
// its control file, and the deletion of a survey with its companion files.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ctl/drive.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "common/screen/keys.h"
#include "datamenu/menu/datafiles.h"
#include "datamenu/menu/menu.h"
#include "platform/dos/dos.h"

namespace {

// Survey files become list rows in ld_radio and are removed by zap_it; the radio screens call the
// first while building their list and the second for each marked row. A file that cannot be read
// or parsed is reported through skip and left out, while a failure of the list itself ends in
// ftl_menu. Deletion errors go back to the caller, which decides what happens to the row.
constexpr size_t CONTROL_LINE = 80;

// The text between the n-th pair of double quotes (0 the first), or false.
bool quoted(const std::string& line, int n, std::string* out) {
    size_t at = 0;
    for (int i = 0;; ++i) {
        size_t open = line.find('"', at);
        if (open == std::string::npos) return false;
        size_t close = line.find('"', open + 1);
        // An opening quote without its closing one counts as no pair.
        if (close == std::string::npos) return false;
        if (i == n) {
            *out = line.substr(open + 1, close - open - 1);
            return true;
        }
        // The search goes on behind the closing quote. In "AB","CD" the first pair ends at 3, so
        // the next search starts at 4 and pair 1 is CD.
        at = close + 1;
    }
}

// Text longer than the field is cut, shorter text leaves the rest of the field as it was, and no
// terminator is written. The row must therefore come in blank-filled and terminated.
void put(char* row, int col, int width, const std::string& text) {
    std::memcpy(row + col, text.data(), std::min<size_t>(static_cast<size_t>(width), text.size()));
}

// A survey file that cannot be listed: logged, told, and left out.
int16_t skip(const char* path, const char* why, int16_t code) {
    // The code goes only to the log; the caller sees 1 whatever the reason.
    debuglog(why, code);
    const char* name = std::strrchr(path, '\\');
    char text[80];
    std::snprintf(text, sizeof text, "%s cannot be read and is not listed. Press any key.", name ? name + 1 : path);
    tell(text);
    return 1;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The key is the character before the dot of the file name, in either case. One outside the groups
// gives an empty text, which leaves the status column blank.
const char* book_status(char key) {
    switch (std::toupper(static_cast<unsigned char>(key))) {
    case 'F': case '1': case '6': case 'A': case 'M': case 'T': return "Current Book";
    case 'G': case '2': case '7': case 'B': case 'N': case 'U': return "2-book Avg.";
    case 'H': case '3': case '8': case 'C': case 'O': case 'V': return "3-book Avg.";
    case 'I': case '4': case '9': case 'D': case 'P': case 'W': return "4-book Avg.";
    default: return "";
    }
}

// Returns 0 when the row was added and 1 when the file was skipped.
int16_t ld_radio(const char* path, char key, int16_t kind, char* row, LLSTHEAD* list) {
    TxtFile file;
    if (TXT_OPEN(&file, path, "rt") != 0) return skip(path, "LD_RADIO(): Error reading radio file.", 33);
    std::string lines[3];
    for (std::string& line : lines)
        if (!txt_line(&file, CONTROL_LINE, &line)) return skip(path, "LD_RADIO(): Error reading radio file.", 1);
    bool qualitative = kind == 16;
    std::string market, survey, geography = "Metro";
    // A qualitative file has its market on the first line, the others on the second.
    if (!quoted(lines[qualitative ? 0 : 1], 0, &market))
        return skip(path, "LD_RADIO(): Error finding string in file.", qualitative ? 11 : 22);
    if (!quoted(lines[2], 0, &survey)) return skip(path, "LD_RADIO(): Error finding string in file.", 44);
    // The geography is the second quoted text of the third line; qualitative files keep "Metro".
    if (!qualitative && !quoted(lines[2], 1, &geography))
        return skip(path, "LD_RADIO(): Error finding string in file.", 55);
    put(row, 1, 34, market);
    put(row, 35, 21, survey);
    put(row, 56, 7, geography);
    put(row, 63, 14, book_status(key));
    int rc = LLSTADD(list, row);
    if (rc != 0) {
        debuglog("LD_RADIO(): Error adding to llst.", static_cast<int16_t>(rc));
        ftl_menu(static_cast<int16_t>(rc));
    }
    return 0;
}

// Returns 0 or the error of the first deletion that failed, with that file's name in failed. The
// gone flag reports the control file alone, so a survey can be gone although a companion stayed.
int zap_it(const char* path, std::string* failed, bool* gone) {
    set_rtn("zap_it 1.00");
    std::string full = path;
    size_t slash = full.rfind('\\');
    size_t dot = full.rfind('.');
    // A dot ahead of the last backslash belongs to a directory, not to an extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        debuglog("ZAP_IT(): error finding file extension.", 33);
        ftl_menu(33);
    }
    // Without a backslash, npos + 1 wraps to 0, and the directory is empty.
    std::string dir = full.substr(0, slash + 1);
    std::string base = full.substr(0, dot);
    *gone = false;
    *failed = full.substr(slash + 1);
    // The control file goes first; if it stays, its companions are not touched.
    int rc = zap_file(full);
    if (rc != 0) return rc;
    *gone = true;
    if (upper(full.substr(dot + 1)) == "ARB") {
        *failed = base.substr(slash + 1) + ".RTG";
        return zap_file(base + ".RTG");
    }

    // the companions of a qualitative file: every extension but a survey's own
    std::vector<std::string> others;
    char find[FIND_LEN];
    std::string pattern = base + ".*";
    // The names are collected before any is deleted, so the directory does not change while it is
    // being searched.
    for (int more = FMATCH(pattern.c_str(), 0, 0, find); more == 1; more = FMATCH(pattern.c_str(), 0, 1, find)) {
        std::string name = find + FIND_NAME;
        size_t d = name.rfind('.');
        std::string ext = d == std::string::npos ? "" : upper(name.substr(d + 1));
        if (ext == "ARB" || ext == "RTG" || !name83_ok(name.c_str())) continue;
        others.push_back(name);
    }
    for (const std::string& name : others) {
        *failed = name;
        rc = zap_file(dir + name);
        if (rc != 0) return rc;
    }
    return 0;
}
