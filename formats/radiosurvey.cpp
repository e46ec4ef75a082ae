/*
 * Reads and writes two kinds of survey file: text items in a fixed order, held in ArbSurvey, and a
 * binary table of 16-bit cells, held in RtgFile. Both readers reset their output, load the whole
 * file and return 0, the file error or a survey code; survey_refusal words the failures. In the
 * table, records count from 1, blocks and cells from 0.
 */
#include "formats/radiosurvey.h"

#include "formats/dosfile.h"
#include "formats/textitems.h"

int arb_read(const char* path, int max_stations, ArbSurvey* s)
{
    *s = ArbSurvey{};
    std::vector<uint8_t> bytes;
    if (const int rc = fmt_read_file(path, &bytes); rc != 0)
        return rc;
    ItemReader r = item_reader(bytes);
    if (!item_int(&r, &s->first) || !item_int(&r, &s->second) || s->first < 1)
        return SURVEY_DAMAGED;
    // Tested before the stations are resized, so the caller's limit also bounds that allocation.
    if (s->station_count() > max_stations)
        return SURVEY_TOOMANY;
    if (!item_text(&r, &s->market) || !item_text(&r, &s->period) || !item_text(&r, &s->area))
        return SURVEY_DAMAGED;
    for (long& u : s->universes)
        if (!item_int(&r, &u) || u < 0 || u > 32767)
            return SURVEY_DAMAGED;
    for (std::string& h : s->headings)
        if (!item_text(&r, &h))
            return SURVEY_DAMAGED;
    s->stations.resize(static_cast<size_t>(s->station_count()));
    for (auto& line : s->stations)
        for (std::string& item : line)
            if (!item_text(&r, &item))
                return SURVEY_DAMAGED;
    return 0;
}

// Writes the items in the order arb_read takes them, so the two must change together.
std::string arb_text(const ArbSurvey& s)
{
    std::string t = item_line({std::to_string(s.first), std::to_string(s.second)});
    t += item_line({item_quoted(s.market)});
    t += item_line({item_quoted(s.period), item_quoted(s.area)});
    std::vector<std::string> u;
    for (long v : s.universes)
        u.push_back(std::to_string(v));
    t += item_line(u);
    t += item_line({item_quoted(s.headings[0]), item_quoted(s.headings[1])});
    std::vector<std::string> h;
    for (size_t i = 2; i < 7; ++i)
        h.push_back(item_quoted(s.headings[i]));
    t += item_line(h);
    for (const auto& line : s.stations) {
        std::vector<std::string> items;
        for (const std::string& item : line)
            items.push_back(item_quoted(item));
        t += item_line(items);
    }
    return t;
}

int rtg_read(const char* path, int stations, RtgFile* f)
{
    *f = RtgFile{};
    std::vector<uint8_t> bytes;
    if (const int rc = fmt_read_file(path, &bytes); rc != 0)
        return rc;
    // A record has one block more than there are stations, numbered 0 to `stations`, each of
    // RTG_BLOCK bytes.
    const size_t reclen = static_cast<size_t>(RTG_BLOCK) * static_cast<size_t>(stations + 1);
    // The sign is tested before the remainder: -1 stations would give a record length of 0 and a
    // division by zero.
    if (stations < 0 || bytes.empty() || bytes.size() % reclen != 0)
        return SURVEY_DAMAGED;
    f->stations = stations;
    f->reclen = reclen;
    f->records = static_cast<int>(bytes.size() / reclen);
    // Moved last, as the record count above needs the size of bytes.
    f->bytes = std::move(bytes);
    return 0;
}

RtgFile rtg_make(int stations, int records)
{
    RtgFile f;
    f.stations = stations;
    f.reclen = static_cast<size_t>(RTG_BLOCK) * static_cast<size_t>(stations + 1);
    f.records = records;
    f.bytes.assign(f.reclen * static_cast<size_t>(records), 0);
    return f;
}

// The pointer leads into f's own bytes, so it lasts only until they are reallocated or f is
// destroyed. Record 1 is at offset 0.
const uint8_t* rtg_record(const RtgFile& f, int n)
{
    if (n < 1 || n > f.records)
        return nullptr;
    return f.bytes.data() + f.reclen * static_cast<size_t>(n - 1);
}

// High byte first: 03 E8 reads as 1000. The caller must pass a non-null record and a block and
// cell that lie within it.
uint16_t rtg_cell(const uint8_t* record, int block, int cell)
{
    const uint8_t* p = record + RTG_BLOCK * block + 2 * cell;
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// Stores in the byte order rtg_cell reads; a position outside the table is ignored without notice.
void rtg_set(RtgFile* f, int record, int block, int cell, uint16_t value)
{
    if (record < 1 || record > f->records || block < 0 || block > f->stations || cell < 0 || cell >= SURVEY_CELLS)
        return;
    uint8_t* p = f->bytes.data() + f->reclen * static_cast<size_t>(record - 1) + RTG_BLOCK * block + 2 * cell;
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}

// Any code but the two survey ones is worded as a DOS error, even 0, so call it only after a
// failure.
std::string survey_refusal(const std::string& name, int code)
{
    switch (code) {
    case SURVEY_TOOMANY: return name + " holds more stations than a schedule can take.";
    case SURVEY_DAMAGED: return name + " is damaged: its layout is not that of a survey file.";
    default: return "Cannot read " + name + ", DOS error " + std::to_string(code) + ".";
    }
}
