// Restoring a pair of files (or a SIGNAL-TRACE download) from a backup
// diskette set: the 128-byte header of every part stripped, the parts of a
// file joined across diskettes. Each file is written under a work name beside
// its place and put in place, read-only, only when the whole pair is in: a
// restore that stops half way leaves the installed data as it was.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/qel.h"
#include "datamenu/yx02/yx02.h"
#include "formats/backupset.h"
#include "platform/dos/dos.h"

namespace {

constexpr uint16_t TRANSFER = 30720;
uint8_t transfer[TRANSFER];

int16_t pair_first = 1;

struct Pair {
    const char* names;   // extension of the names file (nullptr: none)
    const char* data;
    const char* averages;   // program-averages file removed when the pair is in
    bool arb;
};

const Pair* pair_of(int16_t kind) {
    static const Pair zrx = {"DNM", "ZRX", "DPG", false}, tot = {"SNM", "TOT", "TPG", false},
                      adi = {"ANM", "ADI", "APG", true}, tsa = {"TNM", "TSA", "SPG", true},
                      sgt = {nullptr, "SGT", nullptr, false};
    switch (kind) {
    case KIND_ZRX: return &zrx;
    case KIND_TOT: return &tot;
    case KIND_ADI: return &adi;
    case KIND_TSA: return &tsa;
    case KIND_SGT: return &sgt;
    default: return nullptr;
    }
}

// The output of the restore that is running.
int16_t out_handle = -1;
std::string out_path;   // where the file goes
std::string out_work;   // where it is written meanwhile
// Files written in full, not yet in place: (work name, place).
std::vector<std::pair<std::string, std::string>> written;

// A path with its extension replaced.
std::string with_ext(const std::string& path, const char* ext) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('\\');
    std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot)
                                                                                               : path;
    return base + "." + ext;
}

void set_disk_ext(const char* ext) {
    std::string p = with_ext(disk_file, ext);
    std::snprintf(disk_file, sizeof disk_file, "%s", p.c_str());
}

std::string ext_of(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot + 1);
}

void hide_load() {
    qel("GSload;GM*,+a;FSload1;FV*,17;");
    qel("GSlight;GM*,+a;FSlight1;FV*,17;");
}

// The work name of a file: its extension with "$$" in front of its last letter.
std::string work_name(const std::string& path) {
    std::string ext = ext_of(path);
    std::string work = "$$" + (ext.empty() ? std::string("$") : ext.substr(ext.size() - 1));
    return with_ext(path, work.c_str());
}

void create_output(const std::string& path) {
    out_path = path;
    out_work = work_name(path);
    uint16_t h = 0;
    int rc = dos_creat(out_work.c_str(), 0, &h);
    if (rc == 5) {   // a read-only work file left behind
        dos_setattr(out_work.c_str(), 0);
        rc = dos_creat(out_work.c_str(), 0, &h);
    }
    if (rc != 0) {
        char text[MSG_LEN + 1];
        std::snprintf(text, sizeof text, "Unable to create file %s. RC =", out_path.c_str());
        err_msg(text, static_cast<int16_t>(rc));
        end_load(rc);
    }
    out_handle = static_cast<int16_t>(h);
}

void close_output() {
    if (out_handle >= 0) dos_close(static_cast<uint16_t>(out_handle));
    out_handle = -1;
}

void file_error(const char* what, const std::string& path, int rc) {
    char text[MSG_LEN + 1];
    std::snprintf(text, sizeof text, "%s %s. RC = ", what, path.c_str());
    err_msg(text, static_cast<int16_t>(rc));
}

// The pair in place: the program averages of the old book removed, each
// file read-only under its own name.
void put_in_place(const Pair& pair) {
    if (pair.averages) {
        std::string averages = with_ext(out_path, pair.averages);
        dos_setattr(averages.c_str(), 0);
        dos_delete(averages.c_str());
    }
    for (auto& [work, place] : written) {
        dos_setattr(work.c_str(), DOS_A_RDONLY);
        dos_setattr(place.c_str(), 0);
        int rc = dos_replace(work.c_str(), place.c_str());
        if (rc != 0) {
            file_error("Unable to create file", place, rc);
            end_load(rc);
        }
    }
    written.clear();
}

}  // namespace

bool undo_restore() {
    close_output();
    bool any = !written.empty() || !out_work.empty();
    for (auto& [work, place] : written) {
        dos_setattr(work.c_str(), 0);
        dos_delete(work.c_str());
    }
    written.clear();
    if (!out_work.empty()) {
        dos_setattr(out_work.c_str(), 0);
        dos_delete(out_work.c_str());
    }
    out_work.clear();
    return any;
}

void first_file(const char* names_ext, const char* data_ext) {
    set_disk_ext(names_ext);
    pair_first = 1;
    uint16_t h = 0;
    if (dos_open(disk_file, DOS_O_READ, &h) != 0) {
        pair_first = 2;
        set_disk_ext(data_ext);
        return;
    }
    uint8_t hdr[BACKUP_HDR] = {};
    uint16_t got = 0;
    dos_read(h, hdr, BACKUP_HDR, &got);
    dos_close(h);
    if (got == BACKUP_HDR && backup_is_last(hdr)) return;
    set_disk_ext(data_ext);
    if (dos_open(disk_file, DOS_O_READ, &h) == 0) {
        pair_first = 2;
        dos_close(h);
    } else {
        set_disk_ext(names_ext);
    }
}

void restor(const char* target) {
    const Pair* pair = pair_of(load_kind);
    if (!pair) {
        err_msg("invalid data type in restor(). ", 0);
        return;
    }
    std::string dir = std::string(target) + (pair->arb ? "ARB\\" : "");
    const char* name = std::strrchr(disk_file, '\\');
    name = name ? name + 1 : disk_file;
    create_output(dir + name);
    restore_done = 0;
    int complete = 0;
    int16_t drive = static_cast<int16_t>((loaddrive[0] & ~0x20) - 'A');

    for (;;) {
        uint16_t in = 0;
        int rc = dos_open(disk_file, DOS_O_READ, &in);
        while (rc != 0) {
            file_error("Error opening file", disk_file, rc);
            if (complete == 0) end_load(rc);
            while (ask_diskette(drive) != 0) {
            }
            rc = dos_open(disk_file, DOS_O_READ, &in);
        }
        BackupPart part;
        rc = backup_read_part(in, &part);
        if (rc != 0) {
            dos_close(in);
            file_error("Error reading file", disk_file, rc < 0 ? 0 : rc);
            abort_load();
        }
        if ((rc = qel("GSload;GM*,+a;FSload1;")) != 0) err_msg("Error in load field. RC = ", static_cast<int16_t>(rc));
        if ((rc = qel("GSlight;GM*,+a;FSlight1;")) != 0)
            err_msg("Error in light field. RC = ", static_cast<int16_t>(rc));
        uint32_t copied = 0;
        int dos = 0;
        rc = backup_copy_part(in, static_cast<uint16_t>(out_handle), transfer, TRANSFER, &copied, &dos);
        dos_close(in);
        if (rc == BACKUP_EFULL) {
            hide_load();
            err_msg("Disk full - processing cannot continue", 0);
            abort_load();
        }
        if (rc == BACKUP_EWRITE) {
            hide_load();
            char text[MSG_LEN + 1];
            std::snprintf(text, sizeof text, "Error writing to file %s. RC =", out_path.c_str());
            err_msg(text, static_cast<int16_t>(dos));
            abort_load();
        }
        if (rc != BACKUP_COPIED) {
            hide_load();
            file_error(rc == BACKUP_ESEEK ? "Error moving read/write pointer in" : "Error reading file", disk_file,
                       dos);
            abort_load();
        }
        hide_load();

        if (part.last != BACKUP_LAST) {
            while (ask_diskette(drive) != 0) {
            }
            continue;
        }
        close_output();
        written.emplace_back(out_work, out_path);
        out_work.clear();
        if (!pair->names || ++complete == 2) break;
        const char* other = pair_first == 1 ? pair->data : pair->names;
        set_disk_ext(other);
        create_output(with_ext(out_path, other));
    }
    put_in_place(*pair);
    restore_done = 1;
}
