// The product usage report's reading of the reference book's qualitative files.
#include "formats/countyfiles.h"
#include "formats/radiosurvey.h"
#include "planner/shared/controlplace.h"
#include "planner/wdtpp/wdtpp.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Loads the reference book's control, station and qualitative files into Usage, stopping with a
// message at the first failure. The control file comes first because its station and category
// counts are the measure for the qualitative files. usage_read also fills the station list kept
// here, which usage_places hands to control_places, so it must have succeeded before usage_places
// is called.
std::vector<ScnStation> scn;

}  // namespace

bool usage_read(const PlanCommon& c, Usage* u)
{
    const std::string base = book_base(c);
    // Extensions and descriptions are paired by index, so both tables must keep the same order.
    static const char* const kExt[] = {".ctr", ".scn", ".qcn", ".qdf"};
    static const char* const kWhat[] = {"'Lumenfold' control", "Station control", "Qualitative control",
                                        "Qualitative data"};
    // All four files are looked for before one is read, so a missing file is named as such.
    for (int f = 0; f < 4; ++f)
        if (!FNEXIST(base + kExt[f])) {
            MESSAGE(std::string(kWhat[f]) + " file missing");
            return false;
        }
    CtrFile ctr;
    int rc = ctr_read((base + ".ctr").c_str(), &ctr);
    // Zero counts are refused too: usage_category limits its cursor to 1 up to the category count,
    // which needs at least one category.
    if (rc == 0 && (ctr.stations < 1 || ctr.categories < 1))
        rc = SURVEY_DAMAGED;
    if (rc != 0) {
        MESSAGE(survey_refusal(base + ".ctr", rc));
        return false;
    }
    u->stations = static_cast<int>(ctr.stations);
    u->categories = static_cast<int>(ctr.categories);
    rc = qcn_read((base + ".qcn").c_str(), &u->qcn);
    // Every category the control file counts has its record.
    if (rc == 0 && static_cast<int>(u->qcn.size()) < u->categories)
        rc = SURVEY_DAMAGED;
    if (rc != 0) {
        MESSAGE(survey_refusal(base + ".qcn", rc));
        return false;
    }
    if (rc = scn_read((base + ".scn").c_str(), &scn); rc != 0) {
        MESSAGE(survey_refusal(base + ".scn", rc));
        return false;
    }
    // With 40 stations and 10 categories 420 records are needed; with fewer, usage_figures would
    // read past the end.
    rc = qdf_read((base + ".qdf").c_str(), &u->qdf);
    // A record per station and category, and the market's two.
    if (rc == 0 && static_cast<long>(u->qdf.size()) < static_cast<long>(u->stations + 2) * u->categories)
        rc = SURVEY_DAMAGED;
    if (rc != 0) {
        MESSAGE(survey_refusal(base + ".qdf", rc));
        return false;
    }
    return true;
}

void usage_places(const PlanCommon& c, Usage* u) { u->x = control_places(c, scn, u->stations); }
