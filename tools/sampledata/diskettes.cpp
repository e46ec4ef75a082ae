// Backup diskette sets of ratings books, as the DOS BACKUP command writes
// them onto 360-KB diskettes: one folder per diskette.
#include <cctype>
#include <cstring>

#include "formats/backupset.h"
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"

namespace {

constexpr size_t DISK_BYTES = 362496;   // free space of an empty 360-KB diskette
constexpr size_t CLUSTER = 1024;

struct SetFile {
    std::string name;          // on the diskette, upper case
    std::string backup_path;   // as backed up
    std::vector<uint8_t> bytes;
    bool fresh_disk = false;   // begins on a diskette of its own
};

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

size_t clusters(size_t bytes) { return (bytes + CLUSTER - 1) / CLUSTER; }

// Writes the set; `wrong` > 0 makes the identification file of diskette 2
// carry that number instead of 2.
bool write_set(const std::string& dir, const std::vector<SetFile>& files, uint16_t wrong = 0) {
    struct Disk {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
        size_t used = 0;
    };
    std::vector<Disk> disks(1);
    disks[0].used = clusters(BACKUP_HDR);
    const size_t total = DISK_BYTES / CLUSTER;
    for (const SetFile& f : files) {
        if (f.fresh_disk && disks.back().files.size() > 0) {
            disks.emplace_back();
            disks.back().used = clusters(BACKUP_HDR);
        }
        size_t at = 0;
        do {
            Disk* d = &disks.back();
            if (total - d->used < 2) {   // no room for a header and some data
                disks.emplace_back();
                d = &disks.back();
                d->used = clusters(BACKUP_HDR);
            }
            size_t room = (total - d->used) * CLUSTER - BACKUP_HDR;
            size_t take = f.bytes.size() - at < room ? f.bytes.size() - at : room;
            BackupPart part;
            part.disk = static_cast<uint16_t>(disks.size());
            part.last = at + take == f.bytes.size() ? BACKUP_LAST : 0;
            part.path = f.backup_path;
            std::vector<uint8_t> out(BACKUP_HDR);
            backup_encode_part(part, out.data());
            out.insert(out.end(), f.bytes.begin() + static_cast<long>(at),
                       f.bytes.begin() + static_cast<long>(at + take));
            d->used += clusters(out.size());
            d->files.emplace_back(f.name, std::move(out));
            at += take;
            if (at < f.bytes.size()) {
                disks.emplace_back();
                disks.back().used = clusters(BACKUP_HDR);
            }
        } while (at < f.bytes.size());
    }
    for (size_t n = 0; n < disks.size(); ++n) {
        std::string folder = dir + "/disk" + std::to_string(n + 1) + "/";
        BackupId id;
        id.last = n + 1 == disks.size() ? BACKUP_LAST : 0;
        id.disk = static_cast<uint16_t>(n + 1);
        if (n == 1 && wrong) id.disk = wrong;
        id.year = 1989;
        id.month = 11;
        id.day = 1;
        std::vector<uint8_t> rec(BACKUP_HDR);
        backup_encode_id(id, rec.data());
        if (!host_write(folder + BACKUP_ID_FILE, rec)) return false;
        for (auto& [name, bytes] : disks[n].files)
            if (!host_write(folder + name, bytes)) return false;
    }
    return true;
}

// A book's four files in the order BACKUP meets them: names, then data, for
// the market-area pair and then the station-total pair.
std::vector<SetFile> book_files(const SampleMarket& m, int book) {
    std::string dir = m.code >= 1000 ? "\\TVBKDATA\\ARB\\" : "\\TVBKDATA\\";
    std::vector<uint8_t> names = pgm_encode(sample_names(m, book));
    std::vector<SetFile> out;
    const BookFileKind order[] = {BOOK_NAMES, BOOK_AREA, BOOK_TOTAL_NAMES, BOOK_TOTALS};
    for (BookFileKind k : order) {
        SetFile f;
        f.name = upper(sample_book_file(m, book, k));
        f.backup_path = dir + f.name;
        if (k == BOOK_AREA || k == BOOK_TOTALS)
            f.bytes = book_encode(sample_book(m, book, k == BOOK_TOTALS));
        else
            f.bytes = names;
        out.push_back(f);
    }
    return out;
}

}  // namespace

bool write_backup_file(const std::string& dir, const std::string& name, const std::string& backup_path,
                       const std::vector<uint8_t>& bytes) {
    SetFile f;
    f.name = name;
    f.backup_path = backup_path;
    f.bytes = bytes;
    return write_set(dir, {f});
}

bool write_backup_sets(const std::string& root) {
    std::string sets = root + "/diskettes/";
    const SampleMarket& atl = *sample_market(105);
    const SampleMarket& bos = *sample_market(217);
    const SampleMarket& clt = *sample_market(1212);
    std::vector<SetFile> nov = book_files(atl, 3);
    // a backup that missed the ratings file itself: its names file is there
    std::vector<SetFile> no_zrx;
    for (const SetFile& f : nov)
        if (f.name.find(".ZRX") == std::string::npos) no_zrx.push_back(f);
    // the ratings file first, its names file on the next diskette
    std::vector<SetFile> split = {nov[1], nov[0], nov[2], nov[3]};
    split[1].fresh_disk = true;
    return write_set(sets + "105nov89", nov) &&
           write_set(sets + "105nov89-wrong", nov, 3) &&
           write_set(sets + "105nov89-nozrx", no_zrx) &&
           write_set(sets + "105nov89-split", split) &&
           write_set(sets + "217feb89", book_files(bos, 0)) &&
           write_set(sets + "212may89", book_files(clt, 1));
}
