/*
 * Converts the survey's county and station data to file bytes and back. The builders only return
 * text or bytes, while the readers load the whole file through fmt_read_file before decoding it. A
 * .cty file does not hold its own station count, so cty_bytes and cty_read take it from the caller
 * and derive the record length from it. The fixed-record readers clear their output first, so a
 * failure leaves an empty list.
 */
#include "formats/countyfiles.h"

#include "formats/dosfile.h"
#include "formats/radioreal.h"
#include "formats/radiosurvey.h"
#include "formats/textitems.h"

namespace {

// Cuts s to len or fills up with blanks: "WAAA" in 7 bytes becomes "WAAA" and three blanks. The
// caller must have sized rec to at least at + len, as the indexing is unchecked.
void put_text(std::vector<uint8_t>* rec, size_t at, size_t len, const std::string& s)
{
    for (size_t i = 0; i < len; ++i)
        (*rec)[at + i] = static_cast<uint8_t>(i < s.size() ? s[i] : ' ');
}

// Only trailing blanks go; leading ones stay. A field of blanks gives an empty string, so a text
// that itself ended in blanks comes back shorter than it was put.
std::string get_text(const uint8_t* rec, size_t at, size_t len)
{
    std::string s(reinterpret_cast<const char*>(rec + at), len);
    const size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// The file whole, its size a whole number of records.
int read_records(const char* path, size_t reclen, std::vector<uint8_t>* bytes)
{
    if (const int rc = fmt_read_file(path, bytes); rc != 0)
        return rc;
    // The zero test must come first, since a remainder by 0 is undefined. An empty file passes and
    // yields no records; 250 bytes at a length of 100 leave 50 over and count as damaged.
    return reclen == 0 || bytes->size() % reclen != 0 ? SURVEY_DAMAGED : 0;
}

}  // namespace

// The order of the items must match ctr_read, which takes them one after another without any
// labels.
std::string ctr_text(const CtrFile& c)
{
    std::string t;
    for (const std::string& s : c.texts)
        t += item_line({item_quoted(s)});
    t += item_line({std::to_string(c.stations), std::to_string(c.counties), std::to_string(c.categories)});
    std::vector<std::string> u;
    for (const std::string& s : c.universes)
        u.push_back(item_quoted(s));
    return t + item_line(u);
}

// Fields are filled as they are read, so after SURVEY_DAMAGED the struct may hold the items that
// came before the bad one.
int ctr_read(const char* path, CtrFile* c)
{
    *c = CtrFile{};
    std::vector<uint8_t> bytes;
    if (const int rc = fmt_read_file(path, &bytes); rc != 0)
        return rc;
    ItemReader r = item_reader(bytes);
    for (std::string& s : c->texts)
        if (!item_text(&r, &s))
            return SURVEY_DAMAGED;
    if (!item_int(&r, &c->stations) || !item_int(&r, &c->counties) || !item_int(&r, &c->categories) ||
        c->stations < 0 || c->counties < 0 || c->categories < 0)
        return SURVEY_DAMAGED;
    for (std::string& s : c->universes)
        if (!item_text(&r, &s))
            return SURVEY_DAMAGED;
    return 0;
}

std::vector<uint8_t> scn_bytes(const std::vector<ScnStation>& stations)
{
    std::vector<uint8_t> out;
    for (const ScnStation& s : stations) {
        // Starting from blanks settles the bytes no field covers, here 7 to 9 and 34 to 99.
        std::vector<uint8_t> rec(SCN_RECLEN, ' ');
        put_text(&rec, 0, 7, s.call);
        put_text(&rec, 10, 24, s.format);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

int scn_read(const char* path, std::vector<ScnStation>* stations)
{
    stations->clear();
    std::vector<uint8_t> bytes;
    if (const int rc = read_records(path, SCN_RECLEN, &bytes); rc != 0)
        return rc;
    for (size_t at = 0; at < bytes.size(); at += SCN_RECLEN)
        stations->push_back({get_text(&bytes[at], 0, 7), get_text(&bytes[at], 10, 24)});
    return 0;
}

std::vector<uint8_t> ccn_bytes(const std::vector<CcnCounty>& counties)
{
    std::vector<uint8_t> out;
    for (const CcnCounty& c : counties) {
        std::vector<uint8_t> rec(CCN_RECLEN, ' ');
        put_text(&rec, 6, 21, c.name);
        rec[29] = static_cast<uint8_t>(c.ethnic);
        radioreal_put(&rec[100], c.universe);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

int ccn_read(const char* path, std::vector<CcnCounty>* counties)
{
    counties->clear();
    std::vector<uint8_t> bytes;
    if (const int rc = read_records(path, CCN_RECLEN, &bytes); rc != 0)
        return rc;
    for (size_t at = 0; at < bytes.size(); at += CCN_RECLEN)
        counties->push_back(
            {get_text(&bytes[at], 6, 21), static_cast<char>(bytes[at + 29]), radioreal_get(&bytes[at + 100])});
    return 0;
}

std::vector<uint8_t> cty_bytes(const std::vector<std::vector<float>>& cumes, int stations)
{
    // With 3 stations a record is 16 * 4 = 64 bytes, and the last 16 stay zero.
    const size_t reclen = 16 * static_cast<size_t>(stations + 1);
    std::vector<uint8_t> out;
    for (const std::vector<float>& county : cumes) {
        std::vector<uint8_t> rec(reclen, 0);
        // A short county leaves its remaining blocks zero, and surplus values are dropped so they
        // cannot reach the closing block.
        for (size_t j = 0; j < county.size() && j < static_cast<size_t>(stations); ++j)
            radioreal_put(&rec[16 * j], county[j]);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

int cty_read(const char* path, int stations, std::vector<std::vector<float>>* cumes)
{
    cumes->clear();
    // Tested before the length is computed, because a negative sum cast to size_t would turn into
    // a huge number.
    if (stations < 0)
        return SURVEY_DAMAGED;
    const size_t reclen = 16 * static_cast<size_t>(stations + 1);
    std::vector<uint8_t> bytes;
    if (const int rc = read_records(path, reclen, &bytes); rc != 0)
        return rc;
    for (size_t at = 0; at < bytes.size(); at += reclen) {
        std::vector<float> county;
        // Stops before the record's closing block, so each county gets exactly `stations` values.
        for (int j = 0; j < stations; ++j)
            county.push_back(radioreal_get(&bytes[at + 16 * static_cast<size_t>(j)]));
        cumes->push_back(county);
    }
    return 0;
}
