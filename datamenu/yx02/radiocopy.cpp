// Radio survey diskettes: the heading (service, market, survey period) and
// the copy of the survey's files into the radio data directory. The copy is
// the program's own: only the files of the survey found on the diskette (its
// base name but for the area letter, and a survey file's extension), each
// read back and compared; they take their places only when all are in.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/screen/elog.h"
#include "common/screen/qel.h"
#include "datamenu/yx02/yx02.h"
#include "formats/dosfile.h"
#include "formats/textfile.h"
#include "platform/dos/dos.h"

namespace {

// Extensions of the files a radio survey is made of.
const char* const survey_exts[] = {"ARB", "RTG", "CTR", "CCN", "CTY", "SCN", "WLD", "EDF", "QCN", "QDF", "DDF"};

// Copies written under work names, not yet in place: (work name, place).
std::vector<std::pair<std::string, std::string>> copies;

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A file of the survey (the same market, season and year: the first seven
// characters, and a survey file's extension): the extension's place in the
// list, else -1.
int survey_file(const std::string& name, const std::string& survey) {
    size_t dot = name.find('.');
    if (dot != 8 || survey.size() < 7 || name.compare(0, 7, survey, 0, 7) != 0) return -1;
    std::string ext = name.substr(dot + 1);
    for (size_t i = 0; i < sizeof survey_exts / sizeof survey_exts[0]; ++i)
        if (ext == survey_exts[i]) return static_cast<int>(i);
    return -1;
}

[[noreturn]] void copy_failed(const std::string& name, int rc) {
    char text[MSG_LEN + 1];
    std::snprintf(text, sizeof text, rc < 0 ? "Disk full - unable to copy %s. " : "Unable to copy %s. RC = ",
                  name.c_str());
    err_msg(text, static_cast<int16_t>(rc < 0 ? 0 : rc));
    end_load(rc < 0 ? 0 : rc);
}

}  // namespace

bool undo_copy() {
    bool any = !copies.empty();
    for (auto& [work, place] : copies) dos_delete(work.c_str());
    copies.clear();
    return any;
}

int16_t get_mkt(const char* number, char* code, const char* path) {
    set_rtn("get_mkt 1.00");
    (void)path;
    std::string list = std::string(datapath, 2) + "\\wdtdata\\zrxnames.mkt";
    std::vector<uint8_t> bytes;
    if (fmt_read_file(list.c_str(), &bytes) != 0) {
        err_msg(("open error on " + list + "  ").c_str(), 33);
        end_load(33);
    }
    // Column 0 is not used; 1-3 the market code, 4-6 the radio market number.
    for (const std::string& line : text_lines(bytes, 79))
        if (line.size() >= 7 && line.compare(4, 3, number, 3) == 0) {
            std::snprintf(code, 4, "%.3s", line.c_str() + 1);
            return 0;
        }
    err_msg("Unable to find mkt code in zrxnames.mkt", 33);
    return 33;
}

int16_t put_hd(const char* drive, const char* path, int16_t kind) {
    set_rtn("put_hd 1.00");
    const char* service = nullptr;
    switch (kind) {
    case KIND_SGT: return 0;
    case KIND_BIRCH: service = "Birch Radio"; break;
    case KIND_B_QUAL: service = "Birch Qualitative"; break;
    case KIND_ARBRAD: service = "ARB Radio"; break;
    default: err_msg("unrecognizable data type in put_hd().", 66); return 66;
    }
    std::string survey = std::string(drive) + "\\" + disk_file;
    std::vector<uint8_t> bytes;
    if (fmt_read_file(survey.c_str(), &bytes) != 0) {
        err_msg(("open error on " + survey + "  ").c_str(), 33);
        end_load(33);
    }
    std::vector<std::string> lines = text_lines(bytes, 79);
    const char* bad_period = "Error while getting time period. put_hd()";
    if (lines.size() < 3) {
        err_msg(bad_period, 11);
        end_load(11);
    }
    std::string third = lines[2];
    size_t open = third.find('"');
    if (open == std::string::npos) {
        err_msg(bad_period, 22);
        end_load(22);
    }
    size_t close = third.find('"', open + 1);
    if (close == std::string::npos) {
        err_msg(bad_period, 33);
        end_load(33);
    }
    std::string period = third.substr(open + 1, close - open - 1).substr(0, 19);
    char code[4] = {};
    if (get_mkt(disk_file, code, path) != 0) return 33;
    int rc = qel("GSheading;FShdgs;GSinfo;FPinfo1,$;FPinfo2,$;FPinfo3,$;", service, code, period.c_str());
    if (rc != 0) {
        err_msg("Error in information group. RC = ", static_cast<int16_t>(rc));
        end_load(rc);
    }
    qel("GSinstruct; GM*,+a;FVinstruct1,17;FO*,32;");
    return 0;
}

int16_t load_fil(const char* drive, const char* path, int16_t kind) {
    set_rtn("load_fil 1.00");
    qel("GSload;GM*,+a;FSload1;");
    std::string target;
    if (tv_data_path(path)) {
        if (path[0] == '\0' || path[1] != ':') {
            err_msg("client.ctl is corrupt. load_fil()", 33);
            end_load(33);
        }
        target = std::string(path, 2) + "\\wdtdata\\";
    } else {
        target = path;
    }
    if (kind < KIND_SGT || kind > KIND_ARBRAD) {
        err_msg("Unrecognizable data on disk. load_fil()", 99);
        return 99;
    }
    std::string survey = upper(disk_file);
    std::vector<std::pair<std::string, int>> names;
    DosFind f;
    for (int rc = dos_findfirst((std::string(drive) + "\\*.*").c_str(), 0, &f); rc == 0; rc = dos_findnext(&f)) {
        int ext = survey_file(upper(f.name), survey);
        if (ext >= 0) names.emplace_back(upper(f.name), ext);
    }

    for (auto& [name, ext] : names) {
        std::string from = std::string(drive) + "\\" + name;
        std::string place = target + name;
        std::string work = target + name.substr(0, 9) + "$$" + static_cast<char>('A' + ext);
        std::vector<uint8_t> bytes, back;
        int rc = fmt_read_file(from.c_str(), &bytes);
        if (rc != 0) copy_failed(name, rc);
        rc = fmt_write_file(work.c_str(), bytes);
        if (rc != 0 || (rc = fmt_read_file(work.c_str(), &back)) != 0 || back != bytes) {
            dos_delete(work.c_str());
            copy_failed(name, rc);
        }
        copies.emplace_back(work, place);
    }
    for (auto& [work, place] : copies) {
        dos_setattr(place.c_str(), 0);
        int rc = dos_replace(work.c_str(), place.c_str());
        if (rc != 0) copy_failed(place.substr(place.rfind('\\') + 1), rc);
    }
    copies.clear();
    qel("GSload;GM*,+a;FSload1;FV*,17;");
    qel("GSlight;GM*,+a;FSlight1;FV*,17;");
    return 0;
}
