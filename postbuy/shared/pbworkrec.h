// Records of the dbc files of a schedule: the estimates record (pbest), the
// spot record (pbact) and the match record (mtchrec), and the keys of their
// indexes. Each codec moves the record's field bytes (without the dbc flag
// byte) field by field; the binary values held in character fields (record
// numbers, julian dates, floats, single bytes) are little-endian bytes.
#pragma once
#include <cstdint>

#include "postbuy/shared/pbfields.h"

struct pbest_rec {
    char stncode[5];
    char dptcode[3];        // blanks in a station total record
    char stn_day;           // 'D' daypart within station, 'S' station as a whole
    char nospots[4];
    char cost[7];
    char avgrtg[3][3];
    char grps[3][4];
    char thsnds[3][7];
    char cpp[3][7];
    char cpm[3][6];
};

struct pbact_demo {
    char zrxproj[8];
    char zrxrtg[3];
    char stnproj[9];
    char ovind;             // 0, 'O', 1, 2 or 3 (raw byte)
};

struct pbact_rec {
    char bkmnth[6];         // "999999" outside the flight
    char stncode[5];
    char daycode;           // '2' Monday .. '8' Sunday
    char qhcode[2];
    char dptcode[3];
    char duratn[3];
    char bdar;
    char spotdate[6];       // MMDDYY
    char spottime[5];       // hhmm and 'a' or 'p'
    char spotseq[5];
    char adjust[3];
    char cost[6];
    char pgmname[14];
    char datawk[4];
    char dataday[7];
    pbact_demo demo[3];
    char filmnum[8];
    char invnum[9];
    char contrct[9];
    uint8_t newval;         // 2 new, 1 changed or deleted, 0 unchanged
    char inv_dat1[6];
    char inv_dat2[6];
    uint32_t pbsnum;        // the record's own number
    uint32_t pbmnum;        // its A record in the match file, 0 when none
};

struct mtch_demo {
    float rating;
    float proj;
    uint8_t rtg_given;      // 1 when typed by hand
    uint8_t proj_given;
};

struct mtchrec {
    char rectype;           // 'H', 'E', 'A', 'S'
    char m_status[4];
    char u_status[4];
    uint8_t deg_mtch;
    int32_t wk_jul;
    uint8_t days;
    uint8_t st_qh;
    uint8_t end_qh;
    char dur[3];
    char cost[6];
    char filmnum[8];
    uint8_t appr;
    mtch_demo mdata[3];
    char pgmname[14];
    uint8_t newval;
    char stncode[5];
    char invdate[6];        // MMDDYY
    char invdat2[6];
    char comment[10];
    uint32_t dbc_recnr;
    char sv_str_dt[6];
    char sv_end_dt[6];
    char man_mtch;
};

void put_pbest(const pbest_rec& r, uint8_t* out);
void get_pbest(const uint8_t* in, pbest_rec* r);
void put_pbact(const pbact_rec& r, uint8_t* out);
void get_pbact(const uint8_t* in, pbact_rec* r);
void put_mtch(const mtchrec& r, uint8_t* out);
// NEWVAL's byte in a match record: records that differ only there are put once
// and that byte set for each.
constexpr int MTCH_NEWVAL_AT = 79;
void get_mtch(const uint8_t* in, mtchrec* r);

// Every byte blank; in a spot record NEWVAL, PBSNUM and PBMNUM 0, in a match
// record WK_JUL and DBC_RECNR 0.
void blank_pbest(pbest_rec* r);
void blank_pbact(pbact_rec* r);
void blank_mtch(mtchrec* r);
// The H record of a new match file: "0000", version '1', every other byte blank
// but WK_JUL and DBC_RECNR 0.
void header_mtch(mtchrec* r);

// Index keys.
constexpr int PEX_KEYLEN = 5;    // work.pex: STNCODE
constexpr int PSX_KEYLEN = 14;   // work.psx: BKMNTH + STNCODE + DAYCODE + QHCODE
constexpr int PAX_KEYLEN = 22;   // work.pax: STNCODE + INV_DAT1 + INV_DAT2 + SPOTSEQ
constexpr int PMX_KEYLEN = 17;   // work.pmx: RECTYPE + STNCODE + INVDATE(YYMMDD) + M_STATUS + DEG_MTCH
extern const char* const PEX_EXPR;
extern const char* const PSX_EXPR;
extern const char* const PAX_EXPR;
extern const char* const PMX_EXPR;

void pex_key(const pbest_rec& r, char key[PEX_KEYLEN]);
void psx_key(const pbact_rec& r, char key[PSX_KEYLEN]);
void pax_key(const pbact_rec& r, char key[PAX_KEYLEN]);
void pmx_key(const mtchrec& r, char key[PMX_KEYLEN]);
