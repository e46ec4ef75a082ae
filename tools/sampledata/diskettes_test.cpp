#include <sys/stat.h>

#include <cstring>

#include "formats/backupset.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/testpc.h"

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

struct SetCase {
    const char* set;
    int disks;
    uint16_t disk2_number;   // the number in diskette 2's identification file
    const char* data_dir;    // of the installed copies
    const char* base;
    const char* exts[4];
};

const SetCase sets[] = {
    {"105nov89", 2, 2, "c/tvbkdata/", "105NOV89", {"DNM", "ZRX", "SNM", "TOT"}},
    {"105nov89-wrong", 2, 3, "c/tvbkdata/", "105NOV89", {"DNM", "ZRX", "SNM", "TOT"}},
    {"217feb89", 2, 2, "c/tvbkdata/", "217FEB89", {"DNM", "ZRX", "SNM", "TOT"}},
    {"212may89", 2, 2, "c/tvbkdata/arb/", "212MAY89", {"ANM", "ADI", "TNM", "TSA"}},
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

// "c/tvbkdata/arb/" and "212MAY89.ADI" -> "\\TVBKDATA\\ARB\\212MAY89.ADI"
std::string backup_path(const char* data_dir, const std::string& name) {
    std::string p = std::string(data_dir).substr(1);
    for (char& ch : p) ch = ch == '/' ? '\\' : static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    return p + name;
}

}  // namespace

// Joining the parts of every file, diskette after diskette, gives back the
// installed file; the identification files and part headers say where each
// diskette and part stands.
TEST(SampleDiskettes, PartsJoinToTheInstalledFiles) {
    for (const SetCase& c : sets) {
        SCOPED_TRACE(c.set);
        std::string dir = std::string("diskettes/") + c.set + "/";
        for (int n = 1; n <= c.disks; ++n) {
            std::vector<uint8_t> id = pc_file(dir + "disk" + std::to_string(n) + "/BACKUPID.@@@");
            ASSERT_EQ(id.size(), BACKUP_HDR);
            BackupId bid;
            backup_decode_id(id.data(), &bid);
            EXPECT_EQ(bid.disk, n == 2 ? c.disk2_number : n);
            EXPECT_EQ(bid.last, n == c.disks ? 0xFF : 0x00);
        }
        EXPECT_FALSE(exists(sample_pc() + "/" + dir + "disk" + std::to_string(c.disks + 1)));

        for (const char* ext : c.exts) {
            std::string name = std::string(c.base) + "." + ext;
            std::vector<uint8_t> joined;
            bool ended = false;
            for (int n = 1; n <= c.disks && !ended; ++n) {
                std::string part = sample_pc() + "/" + dir + "disk" + std::to_string(n) + "/" + name;
                if (!exists(part)) {
                    EXPECT_TRUE(joined.empty()) << name << " breaks off before diskette " << n;
                    continue;
                }
                std::vector<uint8_t> bytes = host_read(part);
                ASSERT_GE(bytes.size(), BACKUP_HDR);
                BackupPart hdr;
                backup_decode_part(bytes.data(), &hdr);
                EXPECT_EQ(hdr.disk, n);
                EXPECT_EQ(hdr.path, backup_path(c.data_dir, name));
                joined.insert(joined.end(), bytes.begin() + BACKUP_HDR, bytes.end());
                ended = backup_is_last(bytes.data());
            }
            EXPECT_TRUE(ended) << name;
            EXPECT_TRUE(joined == pc_file(c.data_dir + lower(name))) << name;
        }
    }
}

// Each diskette holds no more than a 360-KB diskette's free space, counted
// in clusters of 1024 bytes; a book's files go on two diskettes.
TEST(SampleDiskettes, DiskettesFitTheirSize) {
    for (const SetCase& c : sets) {
        for (int n = 1; n <= c.disks; ++n) {
            std::string dir = sample_pc() + "/diskettes/" + c.set + "/disk" + std::to_string(n) + "/";
            size_t clusters = 1;   // BACKUPID.@@@
            for (const char* ext : c.exts) {
                std::string f = dir + c.base + "." + ext;
                if (exists(f)) clusters += (host_read(f).size() + 1023) / 1024;
            }
            EXPECT_LE(clusters * 1024, 362496u) << c.set << " diskette " << n;
        }
    }
    // The data file of the station totals starts on diskette 1 and ends on 2.
    EXPECT_TRUE(exists(sample_pc() + "/diskettes/105nov89/disk1/105NOV89.TOT"));
    EXPECT_TRUE(exists(sample_pc() + "/diskettes/105nov89/disk2/105NOV89.TOT"));
    EXPECT_FALSE(exists(sample_pc() + "/diskettes/105nov89/disk2/105NOV89.ZRX"));
}
