// Radio diskettes: a Birch and an ARB radio survey, a Birch qualitative
// diskette, a survey of a market the radio market list does not hold, and a
// diskette of nothing the loader knows; the radio market list; and the files
// the loader's copy installs, under variants/installed/wdtdata/.
#include <cstdio>
#include <string>
#include <vector>

#include "formats/backupset.h"
#include "formats/radiosurvey.h"
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/radiodata.h"
#include "tools/sampledata/sampledata.h"

namespace {

struct Survey {
    const char* base;     // market number, season, year, area letter
    const char* market;   // the market's name in the survey file
    const char* period;
};

// A survey control file (.arb): its third line holds the survey period in
// quotes.
std::string control_file(const Survey& s, int stations) {
    ArbSurvey a;
    a.first = stations + 1;
    a.market = s.market;
    a.period = s.period;
    a.area = "METRO";
    for (int c = 0; c < SURVEY_CELLS; ++c) a.universes[static_cast<size_t>(c)] = 1200 + 37 * c;
    a.headings = {"CALL", "FREQ", "FORMAT", "OWNER", "CITY", "STATE", "NOTE"};
    for (int n = 0; n < stations; ++n) {
        char call[16], freq[16];
        std::snprintf(call, sizeof call, "W%03dFM", n);
        std::snprintf(freq, sizeof freq, "%d.%d", 94 + n, n % 10);
        a.stations.push_back({call, freq, "AC", "GROUP " + std::to_string(n), "ATLANTA"});
    }
    return arb_text(a);
}

// A rating file: 128 records, the market total block 0.
std::vector<uint8_t> rating_file(int stations, int seed) {
    RtgFile f = rtg_make(stations, 128);
    for (int r = 1; r <= 128; ++r)
        for (int b = 1; b <= stations; ++b)
            for (int c = 0; c < SURVEY_CELLS; ++c)
                rtg_set(&f, r, b, c, static_cast<uint16_t>((r * 31 + b * 17 + c * 7 + seed) % 900));
    return f.bytes;
}

std::vector<uint8_t> bytes_of(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

struct DiskFile {
    std::string name;
    std::vector<uint8_t> bytes;
    bool installed;   // one of the survey's own files: the loader copies it
};

bool write_disk(const std::string& root, const char* disk, const std::vector<DiskFile>& files) {
    for (const DiskFile& f : files) {
        if (!host_write(root + "/diskettes/" + disk + "/" + f.name, f.bytes)) return false;
        if (f.installed && !host_write(root + "/variants/installed/wdtdata/" + f.name, f.bytes)) return false;
    }
    return true;
}

}  // namespace

bool write_radio_diskettes(const std::string& root) {
    const Survey birch = {"027SP89F", "ATLANTA", "SPRING 1989"};
    const Survey birch_adi = {"027SP89G", "ATLANTA", "SPRING 1989"};
    const Survey arb = {"027FA891", "ATLANTA", "FALL 1989"};
    const RadioSurvey qual = {"027SP89F", "ATLANTA", "SPRING 1989 QUALITATIVE", "METRO"};
    const Survey unlisted = {"999FA891", "NOWHERE", "FALL 1989"};
    std::string b = birch.base, g = birch_adi.base, a = arb.base, q = qual.base;
    // column 0 unused, 1-3 the market code, 4-6 the radio market number, then
    // the Birch and the ARB names in 26 characters each
    std::string list = " 105027ATLANTA                   ATLANTA                   \r\n"
                       " 217044BOSTON                    BOSTON                    \r\n";
    return host_write(root + "/c/wdtdata/zrxnames.mkt", list) &&
           write_disk(root, "birch-027sp89",
                      {{b + ".ARB", bytes_of(control_file(birch, 12)), true},
                       {b + ".RTG", rating_file(12, 1), true},
                       {g + ".ARB", bytes_of(control_file(birch_adi, 9)), true},
                       {g + ".RTG", rating_file(9, 2), true},
                       {b + ".SCN", bytes_of("\"W000FM\",1\r\n\"W001FM\",2\r\n"), true},
                       {"READ.ME", bytes_of("Birch Radio diskette 1 of 1\r\n"), false},
                       {"044SP89F.ARB", bytes_of(control_file({"044SP89F", "BOSTON", "SPRING 1989"}, 3)), true}}) &&
           write_disk(root, "arb-027fa89",
                      {{a + ".ARB", bytes_of(control_file(arb, 10)), true},
                       {a + ".RTG", rating_file(10, 3), true}}) &&
           write_disk(root, "qual-027sp89",
                      {{q + ".CTR", bytes_of(qualitative_control_text(qual)), true},
                       {q + ".QCN", bytes_of("\"LIGHT BEER\",1\r\n\"IMPORTED CARS\",2\r\n"), true},
                       {q + ".QDF", rating_file(4, 4), true}}) &&
           write_disk(root, "radio-unlisted",
                      {{std::string(unlisted.base) + ".ARB", bytes_of(control_file(unlisted, 2)), false}}) &&
           write_disk(root, "radio-5",   // the area letter 5 is neither service
                      {{"027FA895.ARB", bytes_of(control_file(arb, 2)), false}}) &&
           write_disk(root, "unknown",
                      {{"105NOV89.ZRX", bytes_of("a book copied without BACKUP\r\n"), false},
                       {"LETTER.TXT", bytes_of("Dear buyer,\r\n"), false}});
}
