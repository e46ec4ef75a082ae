// The spot record of QUILBEX.SWP (651 bytes): where each field lies and
// how it is read and written. Triples are demographics 1 to 3 (+4 each);
// the blocks by book are book slot b, demographic d at +12b + 4d.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int SPOT_LEN = 651;
enum : int {
    SPOT_NUMBER = 0, SPOT_STATION = 2, SPOT_GROUP = 4, SPOT_NAME = 6, SPOT_DAYS = 24, SPOT_START = 26,
    SPOT_END = 28,
    // Estimates by demographic.
    SPOT_SHARE = 30, SPOT_RATING = 42, SPOT_AUDIENCE = 54, SPOT_THOUSANDS = 66,
    SPOT_FLAGS = 78,
    // Estimates by book.
    SPOT_SHARE_BK = 80, SPOT_RATING_BK = 164, SPOT_AUDIENCE_BK = 248, SPOT_TOTALS_BK = 332,
    SPOT_WEIGHTS = 416,
    // Projections by demographic.
    SPOT_SHARE_PROJ = 430, SPOT_RATING_PROJ = 442, SPOT_AUDIENCE_PROJ = 454, SPOT_THOUSANDS_PROJ = 466,
    SPOT_PROGRAM = 480, SPOT_CREATED = 484, SPOT_PGM_FLAGS = SPOT_CREATED,
    SPOT_COST = 486, SPOT_LINE_COST = 494, SPOT_CPP = 498, SPOT_CPM = 510,
    SPOT_TOTAL = 524, SPOT_PER_WEEK = 526, SPOT_WEEKS = 530, SPOT_LINE_GRP = 558,
    SPOT_MARK = 570, SPOT_EDITED = 571, SPOT_LENGTH = 572,
    // The film and comment texts, 578 to 647.
    SPOT_TEXT = 578, SPOT_FILM = SPOT_TEXT, SPOT_COMMENT = 587, SPOT_TEXT_END = 648,
    SPOT_SECOND = 648, SPOT_TAIL = 649,
};
constexpr size_t SPOT_NAME_CHARS = 16, SPOT_LENGTH_CHARS = 3, SPOT_FILM_CHARS = 8,
                 SPOT_COMMENT_CHARS = SPOT_TEXT_END - SPOT_COMMENT - 1;
constexpr uint8_t SPOT_CHANGED = 0x01;                  // in SPOT_FLAGS
constexpr uint8_t PGM_VARIOUS = 0x01, PGM_MIXED = 0x02;  // in SPOT_PGM_FLAGS
constexpr uint8_t SPOT_SCHEDULED = '<';                 // SPOT_MARK of a line with spots
constexpr int SPOTS_MAX = 32000;                        // a line's total spots

struct SpotRecord {
    std::array<uint8_t, SPOT_LEN> b{};
    int16_t i16(int at) const;
    void set16(int at, int16_t v);
    int16_t number() const { return i16(SPOT_NUMBER); }
    bool changed() const { return b[SPOT_FLAGS] & SPOT_CHANGED; }
};

// The real at a byte offset.
float spot_f32(const SpotRecord& r, int at);
void spot_setf32(SpotRecord* r, int at, float v);
// `count` reals from `at` on set to v.
void spot_fill(SpotRecord* r, int at, int count, float v);
// Demographic d (0 to 2) of a triple, and of book slot `book` of a block.
inline float spot_demo(const SpotRecord& r, int at, int d) { return spot_f32(r, at + 4 * d); }
inline void spot_set_demo(SpotRecord* r, int at, int d, float v) { spot_setf32(r, at + 4 * d, v); }
inline int book_at(int block, int book, int demo) { return block + 12 * book + 4 * demo; }

// A zero-terminated text of the record (at most `max` characters) and its
// setting (cut to `max`, the rest of the place cleared).
std::string spot_text(const SpotRecord& r, int at, size_t max);
void spot_set_text(SpotRecord* r, int at, size_t max, const std::string& text);

inline float spot_rating(const SpotRecord& r, int d) { return spot_demo(r, SPOT_RATING, d); }
inline float spot_thousands(const SpotRecord& r, int d) { return spot_demo(r, SPOT_THOUSANDS, d); }
inline float spot_cost(const SpotRecord& r) { return spot_f32(r, SPOT_COST); }
inline int16_t spot_total(const SpotRecord& r) { return r.i16(SPOT_TOTAL); }
inline float spot_per_week(const SpotRecord& r) { return spot_f32(r, SPOT_PER_WEEK); }
inline int16_t spot_week(const SpotRecord& r, int w) { return r.i16(SPOT_WEEKS + 2 * w); }
inline void spot_set_week(SpotRecord* r, int w, int16_t v) { r->set16(SPOT_WEEKS + 2 * w, v); }
