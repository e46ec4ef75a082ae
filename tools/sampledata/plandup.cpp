#include "tools/sampledata/plandup.h"

#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/surveys.h"

namespace {

std::vector<ScnStation> fresno()
{
    for (const SampleSurvey& s : sample_surveys())
        if (s.base == "032SP89F")
            return sample_scn(s.calls);
    return {};
}

}  // namespace

DdfTable plan_ddf()
{
    const std::vector<ScnStation> scn = fresno();
    DdfTable dup = sample_ddf(scn);
    const size_t n = scn.size();
    for (size_t g = 0; g < 12; ++g) {
        std::vector<int16_t>& first = dup[g * n];
        first[1] = 999;
        first[2] = 998;
        first[3] = 0;
        first[4] = 1500;
    }
    return dup;
}

bool write_plan_dup(const std::string& root)
{
    const int n = static_cast<int>(fresno().size());
    return host_write(root + "/variants/plandup/wdtdata/032sp89f.ddf", ddf_bytes(plan_ddf(), n)) &&
           host_write(root + "/variants/plandup81/wdtdata/032sp89f.ctr", ctr_text(sample_ctr(81)));
}
