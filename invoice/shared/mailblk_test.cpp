/*
 * Holds put_mailblk and get_mailblk to a fixed 241-byte layout. One test fills a blanked block,
 * packs it and reads the values back at literal offsets, numbers little-endian, then unpacks and
 * packs again to compare the bytes. The other checks that blanking reaches every byte of the
 * packed block.
 */
#include "invoice/shared/mail.h"

#include <gtest/gtest.h>

#include <cstring>

#include "formats/le.h"

namespace {

TEST(MailBlock, FieldsLieWhereTheChildrenLookForThem) {
    mailblk m;
    blank_mail(&m);
    m.retcode = 111;
    m.mtchdone = 1;
    m.stnhead = 0x01020304;
    std::strcpy(m.nextsel, "INVTOT");
    m.recnr = 57;
    std::memcpy(m.stncode, "WAAA ", 5);
    std::strcpy(m.schname, "ATL89INV");
    std::memcpy(m.client, "ACME FOODS", 10);
    m.linkp = 273;
    m.ffeed = 12;
    m.plines = 66;
    m.dpthead = 1000;
    m.flthead = 2000;
    m.recap = 306;
    m.reczp = 500;
    uint8_t b[MAIL_LEN + 1];
    b[MAIL_LEN] = 0xee;
    put_mailblk(m, b);
    EXPECT_EQ(b[MAIL_LEN], 0xee);   // 241 bytes, no more
    EXPECT_EQ(le_get16(b + 0), 111);
    EXPECT_EQ(le_get16(b + 2), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 4), 8), std::string(8, ' '));
    EXPECT_EQ(le_get32(b + 12), 0x01020304u);
    EXPECT_STREQ(reinterpret_cast<char*>(b + 16), "INVTOT");
    EXPECT_EQ(le_get32(b + 51), 57u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 55), 5), "WAAA ");
    EXPECT_STREQ(reinterpret_cast<char*>(b + 79), "ATL89INV");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 184), 10), "ACME FOODS");
    EXPECT_EQ(le_get32(b + 209), 273u);
    EXPECT_EQ(le_get16(b + 213), 12);
    EXPECT_EQ(le_get16(b + 215), 66);
    EXPECT_EQ(le_get32(b + 217), 1000u);
    EXPECT_EQ(le_get32(b + 221), 2000u);
    EXPECT_EQ(le_get32(b + 225), 306u);
    EXPECT_EQ(le_get32(b + 237), 500u);
    // The round trip is compared as packed bytes, so fields with no offset check above are covered
    // too.
    mailblk back;
    get_mailblk(b, &back);
    uint8_t again[MAIL_LEN];
    put_mailblk(back, again);
    EXPECT_EQ(std::memcmp(b, again, MAIL_LEN), 0);
}

TEST(MailBlock, ABlankBlockIsBlanksThroughout) {
    mailblk m;
    blank_mail(&m);
    uint8_t b[MAIL_LEN];
    put_mailblk(m, b);
    for (int i = 0; i < MAIL_LEN; ++i) EXPECT_EQ(b[i], ' ') << i;
    // Blanking covers the numbers as well: two bytes of 0x20 read as one 16-bit value give 0x2020,
    // not zero.
    EXPECT_EQ(m.retcode, 0x2020);
}

}  // namespace
