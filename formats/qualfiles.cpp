/*
 * Encodes and decodes the fixed-length record files of a qualitative survey. A reader clears its
 * output, loads the whole file, refuses it unless its size is a multiple of the record length,
 * then decodes record by record; a failure therefore leaves the output empty, and an empty file
 * gives no records and no error. The writers build the bytes in memory at the same offsets and
 * leave saving to the caller.
 */
#include "formats/qualfiles.h"

#include "formats/dosfile.h"
#include "formats/le.h"
#include "formats/radioreal.h"

namespace {

constexpr int kDamaged = -1;

// Fits s to a fixed field: a longer text is cut at len, a shorter one is filled with blanks, and
// no NUL is written.
void put_text(uint8_t* p, size_t len, const std::string& s)
{
    for (size_t i = 0; i < len; ++i)
        p[i] = static_cast<uint8_t>(i < s.size() ? s[i] : ' ');
}

// Only trailing blanks go: leading ones are kept, and an all-blank field gives an empty string,
// which put_text turns back into blanks.
std::string get_text(const uint8_t* p, size_t len)
{
    std::string s(reinterpret_cast<const char*>(p), len);
    const size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// N is the number of reals in a record, so a record takes 4 x N bytes: 15 reals give 60, 28 give
// 112. With N = 15, real 2 of record 1 (both from 0) starts at (15 + 2) x 4 = 68.
template <size_t N> std::vector<uint8_t> reals_bytes(const std::vector<std::array<float, N>>& records)
{
    std::vector<uint8_t> out(records.size() * 4 * N, 0);
    for (size_t r = 0; r < records.size(); ++r)
        for (size_t i = 0; i < N; ++i)
            radioreal_put(&out[(r * N + i) * 4], records[r][i]);
    return out;
}

template <size_t N> int reals_read(const char* path, std::vector<std::array<float, N>>* records)
{
    records->clear();
    std::vector<uint8_t> bytes;
    if (const int rc = fmt_read_file(path, &bytes); rc != 0)
        return rc;
    if (bytes.size() % (4 * N) != 0)
        return kDamaged;
    for (size_t at = 0; at < bytes.size(); at += 4 * N) {
        std::array<float, N> rec{};
        for (size_t i = 0; i < N; ++i)
            rec[i] = radioreal_get(&bytes[at + 4 * i]);
        records->push_back(rec);
    }
    return 0;
}

}  // namespace

std::vector<uint8_t> wld_bytes(const std::vector<WldRecord>& records) { return reals_bytes(records); }
std::vector<uint8_t> qdf_bytes(const std::vector<QdfRecord>& records) { return reals_bytes(records); }
int wld_read(const char* path, std::vector<WldRecord>* records) { return reals_read(path, records); }
int qdf_read(const char* path, std::vector<QdfRecord>* records) { return reals_read(path, records); }

std::vector<uint8_t> edf_bytes(const std::vector<EdfRecord>& records)
{
    std::vector<uint8_t> out(records.size() * EDF_RECLEN, 0);
    for (size_t r = 0; r < records.size(); ++r) {
        // The casts keep the 16 bits of a negative value: -1 becomes 0xFFFF.
        le_put16(&out[r * EDF_RECLEN], static_cast<uint16_t>(records[r].unused));
        le_put16(&out[r * EDF_RECLEN + 2], static_cast<uint16_t>(records[r].black));
        le_put16(&out[r * EDF_RECLEN + 4], static_cast<uint16_t>(records[r].spanish));
    }
    return out;
}

int edf_read(const char* path, std::vector<EdfRecord>* records)
{
    records->clear();
    std::vector<uint8_t> bytes;
    if (const int rc = fmt_read_file(path, &bytes); rc != 0)
        return rc;
    if (bytes.size() % EDF_RECLEN != 0)
        return kDamaged;
    for (size_t at = 0; at < bytes.size(); at += EDF_RECLEN)
        records->push_back({le_geti16(&bytes[at]), le_geti16(&bytes[at + 2]), le_geti16(&bytes[at + 4])});
    return 0;
}

std::vector<uint8_t> qcn_bytes(const std::vector<QcnCategory>& categories)
{
    // The blank fill matters: bytes 51 to 58 of a record are not written below and stay blanks,
    // and qcn_read does not look at them.
    std::vector<uint8_t> out(categories.size() * QCN_RECLEN, ' ');
    for (size_t r = 0; r < categories.size(); ++r) {
        uint8_t* p = &out[r * QCN_RECLEN];
        const QcnCategory& c = categories[r];
        put_text(p, 3, c.code);
        put_text(p + 3, 44, c.name);
        for (size_t i = 0; i < 4; ++i)
            p[47 + i] = c.data[i] ? '1' : '0';
        for (size_t i = 0; i < 3; ++i) {
            put_text(p + 59 + 8 * i, 8, c.labels[i]);
            put_text(p + 83 + 74 * i, 74, c.texts[i]);
        }
    }
    return out;
}

int qcn_read(const char* path, std::vector<QcnCategory>* categories)
{
    categories->clear();
    std::vector<uint8_t> bytes;
    if (const int rc = fmt_read_file(path, &bytes); rc != 0)
        return rc;
    if (bytes.size() % QCN_RECLEN != 0)
        return kDamaged;
    for (size_t at = 0; at < bytes.size(); at += QCN_RECLEN) {
        const uint8_t* p = &bytes[at];
        QcnCategory c;
        c.code = get_text(p, 3);
        c.name = get_text(p + 3, 44);
        // Any character but '1' reads as false, a blank included.
        for (size_t i = 0; i < 4; ++i)
            c.data[i] = p[47 + i] == '1';
        for (size_t i = 0; i < 3; ++i) {
            c.labels[i] = get_text(p + 59 + 8 * i, 8);
            c.texts[i] = get_text(p + 83 + 74 * i, 74);
        }
        categories->push_back(c);
    }
    return 0;
}

// Writes records of exactly `stations` integers: a shorter row is completed with zeros and a
// longer one is cut. A count of zero or less gives no bytes.
std::vector<uint8_t> ddf_bytes(const DdfTable& dup, int stations)
{
    const size_t n = static_cast<size_t>(stations > 0 ? stations : 0);
    std::vector<uint8_t> out(dup.size() * 2 * n, 0);
    for (size_t r = 0; r < dup.size(); ++r)
        for (size_t b = 0; b < n && b < dup[r].size(); ++b)
            le_put16(&out[(r * n + b) * 2], static_cast<uint16_t>(dup[r][b]));
    return out;
}

int ddf_read(const char* path, int stations, DdfTable* dup)
{
    dup->clear();
    // Checked first, since a count of 0 would make the record length 0 and the remainder below a
    // division by zero.
    if (stations <= 0)
        return kDamaged;
    std::vector<uint8_t> bytes;
    if (const int rc = fmt_read_file(path, &bytes); rc != 0)
        return rc;
    const size_t n = static_cast<size_t>(stations);
    if (bytes.size() % (2 * n) != 0)
        return kDamaged;
    for (size_t at = 0; at < bytes.size(); at += 2 * n) {
        std::vector<int16_t> rec;
        for (size_t b = 0; b < n; ++b)
            rec.push_back(le_geti16(&bytes[at + 2 * b]));
        dup->push_back(rec);
    }
    return 0;
}
