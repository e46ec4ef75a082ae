// Records of the post-buy file (<name>.PBH, work.pbh): reca, recb, recc, then
// typed records D (flight month), E (station), F (daypart) with its S (station
// list), G (ordered spot line) and one Z last. Text fields are fixed width,
// blank-padded, without a NUL; integers are little-endian.
#pragma once
#include <cstdint>

constexpr int RECA_LEN = 82;
constexpr int RECB_LEN = 76;
constexpr int RECC_LEN = 36;
constexpr int RECD_LEN = 39;
constexpr int RECE_LEN = 18;
constexpr int RECF_LEN = 29;
constexpr int RECG_LEN = 37;
constexpr int RECZ_LEN = 9;
constexpr int RECS_HDR = 3;      // 'S' and the int16 length of the list text
constexpr int STATLEN = 6;       // one station of an S list: call letters and marker
constexpr int FLT_WEEKS = 14;

struct pbreca {
    char type;              // 'A'
    int16_t updstat;        // 0: the actual ratings are current
    char brand[25];
    char demo[3][6];        // stored demographic codes
    uint8_t demo_seq[3];    // stored demographic shown in screen position 1..3
    char imptype;           // 'D' market impressions, 'S' station totals
    char avgtype;           // 'P' pure, 'F' four-week average
    int16_t progress;       // set-up screen last entered
    char mktname[26];
    char mktcode[3];
};

struct pbrecb {
    char type;              // 'B'
    char agency[25];
    char client[25];
    char camp[25];
};

struct pbrecc {
    char type;              // 'C'
    char grp[4];
    char date_mm[2];
    char date_dd[2];
    char date_yy[2];
    char budget[7];
    char estkind;           // 'N' or blank none, 'D' by daypart within station, 'S' by station
    char projprec;          // '0' whole thousands, '1' one decimal
    int32_t fldate1;        // julian flight start
    int32_t fldate2;        // julian flight end
    int32_t firstspot;      // julian date of the earliest spot; 99999 when none
    int32_t lastspot;
};

struct pbrecd {             // flight month
    char type;              // 'D'
    char fltmonth[6];       // MMYYYY
    char bkmonth[6];        // MMYYYY of the ratings book, blanks when none
    char bookid[8];         // market code, month letters, two-digit year
    char bookdate[6];       // MMDDYY of the book
    int32_t univ[3];        // universe estimates of the three demographics
};

struct pbrece {             // station
    char type;              // 'E'
    char stncode[5];
    char calls[5];
    char marker;            // '+' or blank
    char extra[5];
    char rptable;           // 'Y' reportable, else 'N'
};

struct pbrecf {             // daypart
    char type;              // 'F'
    char dptcode[3];
    char dptname[14];
    char sthour[2];
    char stmin[3];          // minutes and a, p, n or m
    char endhour[2];
    char endmin[3];
    uint8_t days;           // bit 0 Monday .. bit 6 Sunday
};

struct pbrecg {             // ordered spot line
    char type;              // 'G'
    char stncode[5];
    char dptcode[3];
    int16_t spots[FLT_WEEKS];
};

struct pbrecz {
    char type;              // 'Z'
    int32_t buycode;
    int32_t buyrev;
};

void put_reca(const pbreca& r, uint8_t* out);
void get_reca(const uint8_t* in, pbreca* r);
void put_recb(const pbrecb& r, uint8_t* out);
void get_recb(const uint8_t* in, pbrecb* r);
void put_recc(const pbrecc& r, uint8_t* out);
void get_recc(const uint8_t* in, pbrecc* r);
void put_recd(const pbrecd& r, uint8_t* out);
void get_recd(const uint8_t* in, pbrecd* r);
void put_rece(const pbrece& r, uint8_t* out);
void get_rece(const uint8_t* in, pbrece* r);
void put_recf(const pbrecf& r, uint8_t* out);
void get_recf(const uint8_t* in, pbrecf* r);
void put_recg(const pbrecg& r, uint8_t* out);
void get_recg(const uint8_t* in, pbrecg* r);
void put_recz(const pbrecz& r, uint8_t* out);
void get_recz(const uint8_t* in, pbrecz* r);

// Records of a new schedule: every text blank and the type letter set; the
// numbers as a new schedule has them (demo_seq 0, 1, 2, progress 0, updstat 1,
// the dates 0, estimates kind 'N', the D template's universes 0, the E
// template's reportable mark 'N').
void blank_reca(pbreca* r);
void blank_recb(pbrecb* r);
void blank_recc(pbrecc* r);
void blank_recd(pbrecd* r);
void blank_rece(pbrece* r);
void blank_recf(pbrecf* r);
void blank_recg(pbrecg* r);
void blank_recz(pbrecz* r);

// Copies a text into a fixed field, blank-padded and cut to the width.
void set_field(char* field, int width, const char* text);
