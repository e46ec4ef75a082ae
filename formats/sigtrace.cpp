/*
 * Converts between the three forms of a product-set record: the binary download record, the text
 * record of the data file and the entry of pib.idx. Raw records are encoded and decoded through
 * structures, but the data and index records are made straight from the raw bytes. Header records
 * and index entries take their key from sgt_raw_key, so the two can be compared byte for byte.
 * Output records are fixed-width and carry no ending null.
 */
#include "formats/sigtrace.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "formats/digits.h"
#include "formats/le.h"

// The widths add up to SGT_REC (1 + 115) and SGT_IDX (3 + 4 + 4 + 5); the record builders below
// rely on the same sums.
const dbcfield SGT_DATA_FIELDS[2] = {{"TYPE", 'C', 1, 0}, {"ALLELSE", 'C', 115, 0}};
const dbcfield SGT_INDEX_FIELDS[4] = {
    {"MKT", 'C', 3, 0}, {"MMYY", 'C', 4, 0}, {"PIB", 'C', 4, 0}, {"HDRREC", 'C', 5, 0}};

namespace {

void put_text(uint8_t* at, const std::string& s, size_t width) {
    memset(at, ' ', width);
    memcpy(at, s.data(), s.size() < width ? s.size() : width);
}

// Takes the full width, padding blanks included; the field has no ending null to stop at.
std::string get_text(const uint8_t* at, size_t width) { return std::string(reinterpret_cast<const char*>(at), width); }

constexpr uint32_t kFits[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// A number as decimal text right-aligned in `width` blanks; a number with
// more digits keeps its leftmost ones. Digits go two at a time.
[[gnu::always_inline]] inline void number(int32_t value, size_t width, char* out) {
    // The width test comes before the table lookup because kFits has entries for widths 0 to 9
    // only. In width 5 the value must be below 100000.
    if (value >= 0 && width < 10 && static_cast<uint32_t>(value) < kFits[width]) {
        // it fits: blanks over the whole field, then the digits from the right
        memset(out, ' ', width);
        put_digits(static_cast<uint32_t>(value), out + width);
        return;
    }
    // Twelve characters hold the longest case, the 11 of -2147483648.
    char digits[12];
    char* const end = digits + sizeof digits;
    // Negating as unsigned also works for INT32_MIN, whose positive value does not fit an int32_t.
    char* p = put_digits(value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value), end);
    if (value < 0) *--p = '-';
    const size_t n = static_cast<size_t>(end - p);
    size_t i = 0;
    for (; i + n < width; ++i) out[i] = ' ';
    // Copies from the left and stops at the width, so 123456 in 5 places gives 12345 and -1234567
    // gives -1234.
    for (size_t j = 0; i < width; ++i, ++j) out[i] = p[j];
}

}  // namespace

void sgt_encode_header(const SgtHeader& h, uint8_t* raw) {
    // Blanks first, since no field covers the last two bytes.
    memset(raw, ' ', SGT_RAW);
    put_text(raw + 0, h.market, 3);
    put_text(raw + 3, h.pib, 4);
    put_text(raw + 7, h.desc, SGT_DESC);
    put_text(raw + 42, h.mmyy, 4);
    put_text(raw + 46, h.tail, SGT_TAIL);
}

void sgt_encode_detail(const SgtDetail& d, uint8_t* raw) {
    memset(raw, ' ', SGT_RAW);
    put_text(raw, d.text, SGT_TEXT);
    le_put32(raw + 90, static_cast<uint32_t>(d.n1));
    le_put32(raw + 94, static_cast<uint32_t>(d.n2));
    le_put16(raw + 98, static_cast<uint16_t>(d.n3));
    le_put16(raw + 100, static_cast<uint16_t>(d.n4));
    le_put32(raw + 102, static_cast<uint32_t>(d.n5));
    raw[106] = static_cast<uint8_t>(d.last);
}

void sgt_decode_header(const uint8_t* raw, SgtHeader* h) {
    h->market = get_text(raw, 3);
    h->pib = get_text(raw + 3, 4);
    h->desc = get_text(raw + 7, SGT_DESC);
    h->mmyy = get_text(raw + 42, 4);
    h->tail = get_text(raw + 46, SGT_TAIL);
}

void sgt_decode_detail(const uint8_t* raw, SgtDetail* d) {
    d->text = get_text(raw, SGT_TEXT);
    d->n1 = le_geti32(raw + 90);
    d->n2 = le_geti32(raw + 94);
    d->n3 = le_geti16(raw + 98);
    d->n4 = le_geti16(raw + 100);
    d->n5 = le_geti32(raw + 102);
    d->last = static_cast<char>(raw[106]);
}

// Puts the month before the PIB, unlike the raw record: market 105, PIB 0042 and MMYY 1189 give
// 10511890042. The result has no ending null.
void sgt_raw_key(const uint8_t* raw, char* key) {
    memcpy(key, raw, 3);
    memcpy(key + 3, raw + 42, 4);
    memcpy(key + 7, raw + 3, 4);
}

void sgt_data_header(const uint8_t* raw, char* rec) {
    rec[0] = 'H';
    sgt_raw_key(raw, rec + 1);
    memcpy(rec + 1 + SGT_KEY, raw + 7, SGT_DESC);
    memcpy(rec + 1 + SGT_KEY + SGT_DESC, raw + 46, SGT_TAIL);
    // 1 + 11 + 35 + 61 characters make 108; these 8 blanks fill the record to 116.
    memset(rec + 1 + SGT_KEY + SGT_DESC + SGT_TAIL, ' ', 8);
}

void sgt_data_detail(const uint8_t* raw, char* rec) {
    rec[0] = 'D';
    char* p = rec + 1;
    memcpy(p, raw, SGT_TEXT);
    p += SGT_TEXT;
    number(le_geti32(raw + 90), 5, p);
    p += 5;
    number(le_geti32(raw + 94), 6, p);
    // So 12345 becomes 012345, but 1234 keeps two blanks, and -1234 keeps its blank because a sign
    // follows it.
    if (p[0] == ' ' && p[1] >= '0' && p[1] <= '9') p[0] = '0';   // five digits get a zero in front
    p += 6;
    const int t = le_geti16(raw + 98);
    if (t >= 0 && t <= 9999) {
        // Filled from the right: the inner call writes the last two digits and returns where the
        // first two must end.
        put_pair(static_cast<unsigned>(t) / 100, put_pair(static_cast<unsigned>(t) % 100, p + 4));
    } else {
        char four[8];
        // The size of 5 leaves four characters and the null, so 12345 is cut to 1234; -3 gives
        // -003.
        snprintf(four, 5, "%04d", t);
        memcpy(p, four, 4);
    }
    p += 4;
    number(le_geti16(raw + 100), 3, p);
    p += 3;
    number(le_geti32(raw + 102), 6, p);
    p += 6;
    *p = static_cast<char>(raw[106]);
}

void sgt_index_entry(const uint8_t* raw, int32_t hdrrec, char* rec) {
    sgt_raw_key(raw, rec);
    number(hdrrec, 5, rec + SGT_HDRREC_AT);
}

void sgt_index_moved(int32_t hdrrec, char* field) {
    char text[16];
    snprintf(text, sizeof text, "%-5ld", static_cast<long>(hdrrec));
    // Copies five characters without the null, which would otherwise land beyond the field.
    memcpy(field, text, 5);
}

bool sgt_decode_entry(const char* rec, SgtEntry* e) {
    // The key is filled in before HDRREC is checked, so it is set even when the result is false;
    // hdrrec then keeps its old value.
    memcpy(e->key, rec, SGT_KEY);
    e->key[SGT_KEY] = '\0';
    const char* f = rec + SGT_HDRREC_AT;
    size_t i = 0;
    while (i < 5 && f[i] == ' ') ++i;
    if (i == 5) return false;
    int32_t n = 0;
    // Five digits at most, so the sum cannot overflow.
    for (; i < 5 && isdigit(static_cast<unsigned char>(f[i])); ++i) n = n * 10 + (f[i] - '0');
    // After the digits only blanks may follow: "7    " is accepted, " 1 2 " is not.
    for (; i < 5; ++i)
        if (f[i] != ' ') return false;
    e->hdrrec = n;
    return true;
}

std::string sgt_data_name(const std::string& market, int month, const std::string& year) {
    char mm[4];
    // The remainder keeps the month to two digits, so that mm is large enough.
    snprintf(mm, sizeof mm, "%02d", month % 100);
    return market + mm + year + ".sgt";
}

std::string sgt_data_name_of_key(const char* key) { return std::string(key, 3) + std::string(key + 3, 4) + ".sgt"; }
