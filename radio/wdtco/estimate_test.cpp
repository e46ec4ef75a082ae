#include "radio/wdtco/estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "radio/shared/reach.h"

namespace {

// The test's own working of the estimates, in doubles, step by step.
struct Ref {
    double v1 = 0, v2 = 0;
};

std::vector<double> shares(int row)
{
    std::vector<double> a;
    for (int i = 1; i <= 5; ++i)
        a.push_back(FREQTAB(row, i) / 20.0);
    return a;
}

Ref ref_reach(const EstInput& in)
{
    const double b = in.band, P = 100.0 * in.x, t = 1 - std::pow(1 - in.reach / 100.0, 1 / b);
    auto A = shares(in.row);
    std::vector<double> D(5, P / (100 * b));
    const double q = in.n * (in.p0 / 100.0) / (P / (100 * b));
    double S = 0, Sp = 0;
    int k = in.n;
    for (int m = 1; m <= in.n; ++m) {
        const double f = q / (in.n - m + 1);
        for (int i = 0; i < 5; ++i) {
            const double c = std::min(D[i] * A[i] * f, D[i]);
            S += c / 5;
            D[i] -= c;
        }
        if (S >= t) {
            k = m;
            break;
        }
        Sp = S;
    }
    if (std::fabs(Sp - t) < std::fabs(S - t))
        k -= 1;
    Ref r;
    r.v1 = P - (S - t) * P / S;
    r.v2 = b * k * in.p0 * 504 / r.v1;
    return r;
}

Ref ref_freq(const EstInput& in)
{
    const double b = in.band, P = 100.0 * in.x, G50 = 50.0 * in.freq, t = 1 - std::pow(0.5, 1 / b);
    int k = static_cast<int>(std::floor(G50 / in.p0 + 0.5));
    if (k < 1)
        k = 1;
    if (k > in.n)
        k = in.n;
    auto A = shares(in.row);
    std::vector<double> D(5, P / (100 * b));
    const double q = in.n * G50 / (100.0 * k * b) / (P / (100 * b));
    double S = 0;
    for (int m = 1; m <= k; ++m)
        for (int i = 0; i < 5; ++i) {
            const double c = std::min(D[i] * A[i] * q / (in.n - m + 1), D[i]);
            S += c / 5;
            D[i] -= c;
        }
    Ref r;
    r.v1 = P - (S - t) * P / S;
    r.v2 = G50 * 504 / r.v1;
    return r;
}

Ref ref_mix(const EstInput& in, std::vector<double>* Sv)
{
    std::vector<double>& S = *Sv;
    const double X = in.x, b = in.band;
    const double R = std::min<double>(in.reach, 100 * (1 - std::pow(1 - X / b, b)));
    const double G = R * in.freq;
    auto A = shares(in.row);
    std::vector<double> t(11);
    t[0] = R / 100;
    Ref r;
    auto done = [&](int k) {
        const double phi = (S[k] - t[k]) / (S[k] - S[k - 1] * t[k] / t[k - 1]);
        r.v1 = 10 * X * (k - phi - 0.5 * phi * (1 - phi));
        r.v2 = G * 504 / r.v1;
        S[k] = S[k - 1] = 0;
    };
    for (int k = 1; k <= 10; ++k) {
        const double B = std::min<double>(k, b), Z = (k / 10.0) * X / B;
        t[k] = 1 - std::pow(1 - R / 100, 1 / B);
        const int m = static_cast<int>(std::floor(G / (k * in.p0) + 0.5));
        if (Z < t[k])
            continue;
        S[k] = 0;
        if (in.n >= m) {
            S[k] = Z;
        } else {
            const double q = G / (100 * B * m) * in.n / Z;
            std::vector<double> D(5, Z);
            for (int j = 1; j <= m && j <= in.n; ++j)
                for (int i = 0; i < 5; ++i) {
                    const double c = std::min(D[i] * A[i] * q / (in.n - j + 1), D[i]);
                    S[k] += c / 5;
                    D[i] -= c;
                }
        }
        if (S[k] < t[k]) {
            S[k - 1] = 0;
            continue;
        }
        done(k);
        return r;
    }
    S[10] = t[10];
    done(10);
    return r;
}

void near(double want, float got)
{
    EXPECT_NEAR(want, got, 1e-3 * std::max(1.0, std::fabs(want)));
}

// Fixed inputs across bands, rows and sizes of audience.
const EstInput kInputs[] = {
    {0.30f, 8.0f, 80, 1, 1, 25.0f, 3.0f},   // band 1
    {0.45f, 12.0f, 120, 2, 2, 35.0f, 4.0f},
    {0.60f, 20.0f, 200, 3, 3, 40.0f, 2.5f},  // band 3
    {0.80f, 4.0f, 60, 3, 2, 55.0f, 6.0f},
    {0.15f, 2.0f, 40, 2, 1, 10.0f, 1.5f},
    {0.80f, 0.5f, 20, 2, 2, 50.0f, 6.0f},   // more passes than quarter-hours
};

TEST(Estimates, ReachAndFrequencyMatchTheHandWorking)
{
    for (const EstInput& in : kInputs) {
        EstResult got;
        ASSERT_EQ(0, REACHEST(in, &got));
        Ref want = ref_reach(in);
        near(want.v1, got.v1);
        near(want.v2, got.v2);
        ASSERT_EQ(0, FREQEST(in, &got));
        want = ref_freq(in);
        near(want.v1, got.v1);
        near(want.v2, got.v2);
    }
}

TEST(Estimates, MixMatchesTheHandWorkingWithLevelSumsKeptAcrossARun)
{
    LevelSums sums{};
    std::vector<double> ref(11, 0.0);
    // One run: the estimates one after another share the level sums.
    for (int round = 0; round < 2; ++round)
        for (const EstInput& in : kInputs) {
            EstResult got;
            ASSERT_EQ(0, MIXEST(in, &sums, &got));
            const Ref want = ref_mix(in, &ref);
            near(want.v1, got.v1);
            near(want.v2, got.v2);
            for (size_t k = 0; k < 11; ++k)
                EXPECT_NEAR(ref[k], sums[k], 1e-5);
        }
}

TEST(Estimates, MixWithoutALevelAimsAtTheWholeCume)
{
    // A combined cume of 5 % cannot give 60 % reach at any level.
    const EstInput in{0.05f, 3.0f, 100, 3, 2, 60.0f, 3.0f};
    LevelSums sums{};
    EstResult got;
    ASSERT_EQ(0, MIXEST(in, &sums, &got));
    EXPECT_NEAR(100.0f * in.x, got.v1, 1e-4);
    const float reach = 100.0f * (1.0f - std::pow(1.0f - in.x / 3.0f, 3.0f));
    EXPECT_NEAR(reach * in.freq * 504.0f / got.v1, got.v2, 1e-2);
}

TEST(Estimates, NothingToDivideByIsRefused)
{
    const EstInput none[] = {
        {0.0f, 8.0f, 80, 2, 1, 25.0f, 3.0f},   // no combined cume
        {0.30f, 0.0f, 80, 2, 1, 25.0f, 3.0f},  // no rating sum
        {0.30f, 8.0f, 0, 2, 1, 25.0f, 3.0f},   // no quarter-hours
    };
    for (const EstInput& in : none) {
        EstResult got;
        LevelSums sums{};
        EXPECT_EQ(1, REACHEST(in, &got));
        EXPECT_EQ(1, FREQEST(in, &got));
        EXPECT_EQ(1, MIXEST(in, &sums, &got));
    }
}

TEST(Estimates, TheGoalBitsChooseTheEstimate)
{
    const EstInput& in = kInputs[1];
    LevelSums sums{};
    EstResult a, b;
    estimate(1, in, &sums, &a);
    FREQEST(in, &b);
    EXPECT_EQ(b.v1, a.v1);
    estimate(2, in, &sums, &a);
    REACHEST(in, &b);
    EXPECT_EQ(b.v1, a.v1);
    LevelSums other{};
    estimate(6, in, &sums, &a);
    MIXEST(in, &other, &b);
    EXPECT_EQ(b.v1, a.v1);
}

}  // namespace
