/*
 * Checks the two backup records byte by byte after encoding and then field by field after
 * decoding, so an error made alike in both directions would still show.
 */
#include "formats/backupset.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(BackupSet, IdentificationRecord) {
    BackupId id;
    id.last = BACKUP_LAST;
    id.disk = 2;
    id.year = 1989;
    id.day = 15;
    id.month = 11;
    uint8_t rec[BACKUP_HDR];
    // With this filler in place, the zero expected in byte 127 shows that the encoder clears what
    // it does not name.
    memset(rec, 0xAA, sizeof rec);
    backup_encode_id(id, rec);
    EXPECT_EQ(rec[0], 0xFF);
    EXPECT_EQ(rec[1], 2);
    EXPECT_EQ(rec[2], 0);
    EXPECT_EQ(rec[3] | rec[4] << 8, 1989);
    EXPECT_EQ(rec[5], 15);
    EXPECT_EQ(rec[6], 11);
    EXPECT_EQ(rec[127], 0);
    EXPECT_TRUE(backup_is_last(rec));
    BackupId back;
    backup_decode_id(rec, &back);
    EXPECT_EQ(back.disk, 2);
    EXPECT_EQ(back.year, 1989);
    // 0x0C + 256 x 0x01 = 268, more than one byte can hold.
    rec[1] = 0x0C;
    rec[2] = 0x01;   // the number is the 16-bit value at byte 1
    backup_decode_id(rec, &back);
    EXPECT_EQ(back.disk, 268);
}

TEST(BackupSet, FilePartHeader) {
    BackupPart p;
    p.last = 0;
    p.disk = 1;
    p.path = "\\TVBKDATA\\105NOV89.ZRX";
    uint8_t hdr[BACKUP_HDR];
    backup_encode_part(p, hdr);
    EXPECT_EQ(hdr[0], 0);
    EXPECT_FALSE(backup_is_last(hdr));
    EXPECT_EQ(hdr[1], 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(hdr + 5)), p.path);
    EXPECT_EQ(hdr[83], p.path.size() + 1);
    BackupPart back;
    backup_decode_part(hdr, &back);
    EXPECT_EQ(back.path, p.path);
    EXPECT_EQ(back.disk, 1);
}
