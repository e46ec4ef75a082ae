// The tests' own working of the optimiser's estimates, in doubles, step by
// step, for the unit tests and the whole-program tests alike.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "radio/shared/reach.h"
#include "radio/wdtco/estimate.h"

// Plain results with no error code: the workings below divide without guards, so callers pass
// inputs with an audience, a rating sum, quarter-hours and a reach or frequency above 0.
struct EstRef {
    double v1 = 0, v2 = 0;
};

inline std::vector<double> shares(int row)
{
    std::vector<double> a;
    for (int i = 1; i <= 5; ++i)
        a.push_back(FREQTAB(row, i) / 20.0);
    return a;
}

// Spends spots pass by pass until the mean share taken from the five classes reaches t, then
// scales P by t / S.
inline EstRef ref_reach(const EstInput& in)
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
        // Sp holds the sum before the latest pass, so the test after the loop can tell which of
        // the two lies nearer to t.
        Sp = S;
    }
    if (std::fabs(Sp - t) < std::fabs(S - t))
        k -= 1;
    EstRef r;
    r.v1 = P - (S - t) * P / S;
    r.v2 = b * k * in.p0 * 504 / r.v1;
    return r;
}

inline EstRef ref_freq(const EstInput& in)
{
    const double b = in.band, P = 100.0 * in.x, G50 = 50.0 * in.freq, t = 1 - std::pow(0.5, 1 / b);
    int k = static_cast<int>(std::floor(G50 / in.p0 + 0.5));
    if (k < 1)
        k = 1;
    // At a frequency of 6 and a rating sum of 0.5 the rounding gives 600 passes; with 20
    // quarter-hours k becomes 20, which keeps in.n - m + 1 at 1 or more.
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
    EstRef r;
    r.v1 = P - (S - t) * P / S;
    r.v2 = G50 * 504 / r.v1;
    return r;
}

// Sv carries the level sums from call to call and must hold 11 values. Use one vector for a whole
// run, in the same order of inputs as MIXEST, or the interpolation starts from different sums.
inline EstRef ref_mix(const EstInput& in, std::vector<double>* Sv)
{
    std::vector<double>& S = *Sv;
    const double X = in.x, b = in.band;
    const double R = std::min<double>(in.reach, 100 * (1 - std::pow(1 - X / b, b)));
    const double G = R * in.freq;
    auto A = shares(in.row);
    std::vector<double> t(11);
    t[0] = R / 100;
    EstRef r;
    auto done = [&](int k) {
        // Places the target between level k - 1 and level k: phi = 0 gives k tenths of the cume,
        // phi = 1 gives k - 1 tenths, and phi = 0.5 gives k - 0.625.
        const double phi = (S[k] - t[k]) / (S[k] - S[k - 1] * t[k] / t[k - 1]);
        r.v1 = 10 * X * (k - phi - 0.5 * phi * (1 - phi));
        r.v2 = G * 504 / r.v1;
        S[k] = S[k - 1] = 0;
    };
    for (int k = 1; k <= 10; ++k) {
        // A level below the band uses only k stations: k = 2, X = 0.6 and b = 3 give Z = 0.2 x 0.6
        // / 2 = 0.06.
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
            // The failed level keeps its own sum as the lower point for the next one; the sum
            // below it is no longer needed.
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
