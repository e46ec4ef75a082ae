/*
 * Makes altered survey files of FRESNO, and one .ddf of RIVERTON, for tests to lay over the normal
 * ones. fresno() finds the survey's stations in the common list, and both table builders take
 * their size from it. write_plan_dup() turns the tables into bytes and stops at the first file
 * that fails.
 */
#include "tools/sampledata/plandup.h"

#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/planhead.h"
#include "tools/sampledata/surveys.h"

namespace {

// Gives no stations when the list lacks the survey; plan_ddf() relies on finding it.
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
        // The rows lie in 12 blocks of n, so this is station 1's row in block g. Columns count
        // from 0: first[1] is station 2.
        std::vector<int16_t>& first = dup[g * n];
        first[1] = 999;
        first[2] = 998;
        first[3] = 0;
        first[4] = 1500;
    }
    return dup;
}

std::vector<QdfRecord> plan_qdf()
{
    const int n = static_cast<int>(fresno().size()), q = static_cast<int>(sample_qcn().size());
    // Two market records follow the stations in each of the q categories.
    std::vector<QdfRecord> out(static_cast<size_t>((n + 2) * q));
    for (int c = 1; c <= q; ++c)
        for (size_t g = 0; g < 4; ++g) {
            for (int s = 1; s <= n; ++s) {
                // qdf_record() counts from 1, the vector from 0.
                QdfRecord& r = out[static_cast<size_t>(qdf_record(s, q, c) - 1)];
                const float v = static_cast<float>(s);
                // A group takes seven numbers: the base, three AQH, three cumes. Group 1 therefore
                // has its base at 7, AQH at 8 to 10 and cumes at 11 to 13.
                r[7 * g] = s == 2 ? 5.0f : 40.0f + v;
                for (size_t k = 1; k <= 3; ++k) {
                    r[7 * g + k] = v * static_cast<float>(k);
                    r[7 * g + 3 + k] = s == 1 ? (k == 3 ? 40.0f : 30.0f) : v * static_cast<float>(4 - k);
                }
            }
            QdfRecord& first = out[static_cast<size_t>(n * q + c - 1)];
            QdfRecord& second = out[static_cast<size_t>((n + 1) * q + c - 1)];
            const float shares[] = {20, 30, 50}, aqh[] = {50, 60, 70}, cume[] = {300, 0, 800};
            for (size_t k = 1; k <= 3; ++k) {
                first[7 * g + 3 + k] = shares[k - 1];
                second[7 * g + k] = aqh[k - 1];
                second[7 * g + 3 + k] = cume[k - 1];
            }
        }
    return out;
}

bool write_plan_dup(const std::string& root)
{
    // RIVERTON's Spring 88: its .scn lacks WGGG.
    std::vector<ScnStation> riverton;
    for (const std::string& call : riverton_calls(false))
        if (call != "WGGG")
            riverton.push_back({call, ""});
    // Must be the station count plan_ddf() used. The 6 in the last write is likewise RIVERTON's
    // seven calls less WGGG.
    const int n = static_cast<int>(fresno().size());
    return host_write(root + "/variants/plandup/wdtdata/032sp89f.ddf", ddf_bytes(plan_ddf(), n)) &&
           host_write(root + "/variants/plandup81/wdtdata/032sp89f.ctr", ctr_text(sample_ctr(81))) &&
           host_write(root + "/variants/planqual/wdtdata/032sp89f.qdf", qdf_bytes(plan_qdf())) &&
           host_write(root + "/variants/plandup/wdtdata/040sp88m.ddf", ddf_bytes(sample_ddf(riverton), 6));
}
