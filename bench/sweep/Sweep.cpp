// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Sweeps the yield solver over a broad grid of inputs and reports how it
// ends: the Newton steps of the inputs that converge, the share of each
// error, and the largest step count seen, against the step bound.
//
// Usage: rendite-sweep [--every N]
//   --every N  every N-th point of each axis of the full grid (default 2;
//              1 is the full grid, about 8 times the default's inputs)
//
// Inputs with a zero term or price are counted but not solved: the command
// shows "Eingabe fehlt!" for them and never calls the solver.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "extended/Exception.h"
#include "extended/FloatEnvironment.h"
#include "yield/BondYield.h"

namespace {

using rendite::kMaxNewtonSteps;

// Grid values from `from` up to `to` (inclusive, within rounding) by `step`.
void AddSegment(std::vector<double>& axis, double from, double to, double step)
{
    const int count = static_cast<int>(std::floor((to - from) / step + 1e-9));
    for (int i = 0; i <= count; ++i)
        axis.push_back(from + i * step);
}

// The sorted, distinct values of an axis built from segments, every
// `thin`-th kept.
std::vector<double> Axis(std::vector<double> values, int thin)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    std::vector<double> kept;
    for (std::size_t i = 0; i < values.size(); i += static_cast<std::size_t>(thin))
        kept.push_back(values[i]);
    return kept;
}

// Rates −50 to 200 percent, by halves and by 2.5.
std::vector<double> Rates(int thin)
{
    std::vector<double> axis;
    AddSegment(axis, -50, -10, 2.5);
    AddSegment(axis, -10, 20, 0.5);
    AddSegment(axis, 20, 200, 2.5);
    return Axis(axis, thin);
}

// Terms −100 to 1000 years, densest (and fractional) near the ordinary
// terms; steps chosen so that whole, half and odd fractional terms occur.
std::vector<double> Terms(int thin)
{
    std::vector<double> axis;
    AddSegment(axis, -100, -10, 1.7);
    AddSegment(axis, -10, 10, 0.1);
    AddSegment(axis, 10, 60, 0.5);
    AddSegment(axis, 60, 1000, 6.7);
    axis.push_back(1000);
    return Axis(axis, thin);
}

// Prices −100 to 10,000 percent, densest around par.
std::vector<double> Prices(int thin)
{
    std::vector<double> axis;
    AddSegment(axis, -100, 0, 3.7);
    AddSegment(axis, 0, 250, 1.3);
    AddSegment(axis, 250, 10000, 47.3);
    axis.push_back(10000);
    return Axis(axis, thin);
}

struct Input {
    double Rate, Years, Price;
};

struct ErrorTally {
    long long Count = 0;
    Input First{};
    // Of the inputs with a negative term, the one with the highest coupon.
    bool HasNegativeTerm = false;
    Input HighestCouponNegativeTerm{};
};

struct Tally {
    long long Inputs = 0;
    long long Skipped = 0;
    long long Converged = 0;
    std::vector<long long> StepCounts = std::vector<long long>(kMaxNewtonSteps + 1);
    int MostSteps = -1;
    Input MostStepsInput{};
    std::map<std::string, ErrorTally> Errors;
};

void Solve(const Input& input, Tally& tally)
{
    ++tally.Inputs;
    if (input.Years == 0 || input.Price == 0) {
        ++tally.Skipped;
        return;
    }
    try {
        const rendite::YieldSolution solution = rendite::SolveBondYield(input.Rate, input.Years, input.Price);
        ++tally.Converged;
        ++tally.StepCounts[static_cast<std::size_t>(solution.NewtonSteps)];
        if (solution.NewtonSteps > tally.MostSteps) {
            tally.MostSteps = solution.NewtonSteps;
            tally.MostStepsInput = input;
        }
    } catch (const rendite::Exception& error) {
        ErrorTally& errors = tally.Errors[error.ClassName()];
        if (errors.Count++ == 0)
            errors.First = input;
        if (input.Years < 0 && (!errors.HasNegativeTerm || input.Rate > errors.HighestCouponNegativeTerm.Rate)) {
            errors.HasNegativeTerm = true;
            errors.HighestCouponNegativeTerm = input;
        }
    }
}

double Percent(long long part, long long whole) { return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole); }

std::string Describe(const Input& input)
{
    char text[96];
    std::snprintf(text, sizeof text, "(rate %g, term %g, price %g)", input.Rate, input.Years, input.Price);
    return text;
}

// The smallest step count at or below which `fraction` of the converged inputs lie.
int StepQuantile(const Tally& tally, double fraction)
{
    long long seen = 0;
    for (int steps = 0; steps <= kMaxNewtonSteps; ++steps) {
        seen += tally.StepCounts[static_cast<std::size_t>(steps)];
        if (static_cast<double>(seen) >= fraction * static_cast<double>(tally.Converged))
            return steps;
    }
    return kMaxNewtonSteps;
}

void Report(const Tally& tally, std::size_t rates, std::size_t terms, std::size_t prices, double seconds)
{
    const long long solved = tally.Inputs - tally.Skipped;
    std::printf("Grid: %zu rates (-50..200) x %zu terms (-100..1000) x %zu prices (-100..10000) = %lld inputs, "
                "%.1f s\n",
                rates, terms, prices, tally.Inputs, seconds);
    std::printf("Not solved (term or price zero, \"Eingabe fehlt!\"): %lld\n", tally.Skipped);
    std::printf("Solved: %lld\n\n", solved);

    std::printf("%-16s %12s %9s  %s\n", "outcome", "inputs", "share", "example");
    std::printf("%-16s %12lld %8.3f%%  most steps: %d at %s\n", "converged", tally.Converged,
                Percent(tally.Converged, solved), tally.MostSteps, Describe(tally.MostStepsInput).c_str());
    for (const auto& [name, errors] : tally.Errors) {
        std::printf("%-16s %12lld %8.3f%%  first: %s\n", name.c_str(), errors.Count, Percent(errors.Count, solved),
                    Describe(errors.First).c_str());
        if (errors.HasNegativeTerm)
            std::printf("%-16s %12s %9s  negative term, highest coupon: %s\n", "", "", "",
                        Describe(errors.HighestCouponNegativeTerm).c_str());
    }

    std::printf("\nNewton steps of the converged inputs (bound %d):\n", kMaxNewtonSteps);
    const int edges[] = {0, 1, 2, 3, 4, 5, 6, 11, 21, 51, 101, 201, 501, 1001, kMaxNewtonSteps + 1};
    for (std::size_t i = 0; i + 1 < std::size(edges); ++i) {
        long long count = 0;
        for (int steps = edges[i]; steps < edges[i + 1]; ++steps)
            count += tally.StepCounts[static_cast<std::size_t>(steps)];
        char range[32];
        if (edges[i + 1] - edges[i] == 1)
            std::snprintf(range, sizeof range, "%d", edges[i]);
        else
            std::snprintf(range, sizeof range, "%d-%d", edges[i], edges[i + 1] - 1);
        std::printf("  %-10s %12lld %9.4f%%\n", range, count, Percent(count, tally.Converged));
    }
    std::printf("  median %d, 99%% %d, 99.9%% %d, 99.99%% %d, max %d of the bound %d\n", StepQuantile(tally, 0.5),
                StepQuantile(tally, 0.99), StepQuantile(tally, 0.999), StepQuantile(tally, 0.9999), tally.MostSteps,
                kMaxNewtonSteps);
}

} // namespace

int main(int argc, char** argv)
{
    int thin = 2;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--every") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) >= 1) {
            thin = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: rendite-sweep [--every N]\n");
            return 2;
        }
    }
    rendite::ResetFloatEnvironment();

    const std::vector<double> rates = Rates(thin);
    const std::vector<double> terms = Terms(thin);
    const std::vector<double> prices = Prices(thin);
    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    for (const double rate : rates)
        for (const double years : terms)
            for (const double price : prices)
                Solve({rate, years, price}, tally);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Report(tally, rates.size(), terms.size(), prices.size(), seconds);
    return 0;
}
