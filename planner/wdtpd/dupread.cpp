// The duplication report's reading of the reference book: its station count,
// its station control file and its duplication file.
#include "formats/countyfiles.h"
#include "formats/radiosurvey.h"
#include "planner/shared/controlplace.h"
#include "planner/wdtpd/wdtpd.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

// Sets the station count and then the places, in that order because control_places needs the
// count. After false, d may be half filled and must not be used.
bool dup_stations(const PlanCommon& c, CumeDup* d)
{
    const std::string ctr_name = book_base(c) + ".ctr";
    if (!FNEXIST(ctr_name)) {
        MESSAGE("'Lumenfold' control file missing");
        return false;
    }
    CtrFile ctr;
    if (const int rc = ctr_read(ctr_name.c_str(), &ctr); rc != 0) {
        MESSAGE(survey_refusal(ctr_name, rc));
        return false;
    }
    if (ctr.stations > DUP_MAXSTATIONS) {
        MESSAGE(ctr_name + " holds more than 80 stations.");
        return false;
    }
    // A file that reads without error but counts no stations is reported as damaged.
    if (ctr.stations < 1) {
        MESSAGE(survey_refusal(ctr_name, SURVEY_DAMAGED));
        return false;
    }
    d->stations = static_cast<int>(ctr.stations);
    const std::string scn_name = book_base(c) + ".scn";
    if (!FNEXIST(scn_name)) {
        MESSAGE("Station control file missing");
        return false;
    }
    std::vector<ScnStation> scn;
    if (const int rc = scn_read(scn_name.c_str(), &scn); rc != 0) {
        MESSAGE(survey_refusal(scn_name, rc));
        return false;
    }
    // Gives for each place in the selection the station's place in the survey, by which the
    // duplication matrix is indexed.
    d->x = control_places(c, scn, d->stations);
    return true;
}

bool dup_table(const PlanCommon& c, CumeDup* d)
{
    const std::string name = book_base(c) + ".ddf";
    if (!FNEXIST(name)) {
        MESSAGE("Cume duplication file missing");
        return false;
    }
    WAITFLAG();
    const int n = d->stations;
    DdfTable table;
    // A failed read and a table that is too short share the one refusal below. With 30 stations,
    // at least 360 records are needed.
    int rc = ddf_read(name.c_str(), n, &table);
    // Twelve blocks of N records: a shorter file is not of the survey.
    if (rc == 0 && table.size() < static_cast<size_t>(12 * n))
        rc = SURVEY_DAMAGED;
    if (rc != 0) {
        MESSAGE(survey_refusal(name, rc));
        return false;
    }
    d->group = dup_group(c);
    // Stations count from 1, so row and column 0 are spare and stay zero.
    d->dup.assign(static_cast<size_t>(n + 1), std::vector<float>(static_cast<size_t>(n + 1), 0.0f));
    // The blocks follow each other with n records each: with 30 stations, station 5 of block 6 is
    // record 6 * 30 + 5 - 1 = 184. The values are in tenths, so 253 becomes 25.3. As the block
    // number goes no higher than 11, the size check above covers every record read here.
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b)
            d->dup[static_cast<size_t>(a)][static_cast<size_t>(b)] =
                static_cast<float>(table[static_cast<size_t>(d->group * n + a - 1)][static_cast<size_t>(b - 1)]) / 10.0f;
    ul_printat("     ", 1, 76, 0);
    return true;
}
