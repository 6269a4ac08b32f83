// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Times the yield solver against two baselines on the same bonds — QuantLib's
// yield and the plain-double floor — and the two number-text conversions,
// then prints a summary per bond set: our time per yield and both ratios.
// The same solver and conversions on the integer-code arithmetic run beside
// them, and the summary gives their time against the x87's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "extended/FloatEnvironment.h"
#include "numtext/FixedText.h"
#include "numtext/ReadNumber.h"
#include "solver/BondSets.h"
#include "solver/PlainYield.h"
#include "solver/QuantLibYield.h"
#include "solver/SoftTwin.h"
#include "yield/BondYield.h"
#include "yield/Power.h"
#include "yield/PowersOf.h"

namespace rendite::bench {

namespace {

// The solver a registered benchmark times; TimeOf finds a set's time by it.
enum class Solver { Rendite, Soft, Floor, QuantLib };

// What a benchmark measured, by the name it was registered under.
struct Measured {
    std::string Set;
    Solver Which;
    // The number of bonds in the set, since one iteration solves them all.
    std::size_t CallsPerIteration;
    // Stays 0 until the reporter sees a usable run, and PrintSummary reads 0 as "not run".
    double NanosecondsPerCall = 0;
};

// The summary rows are built from this map. Register fills it before any run, the reporter writes
// the times into it, and PrintSummary reads them. Keys are the benchmark names, matched against
// run_name.function_name.
std::map<std::string, Measured>& Registry()
{
    static std::map<std::string, Measured> registry;
    return registry;
}

// Items are yields, so the items-per-second column counts solves. The pointer aims into the static
// vector of BondSets, which lives until the program ends.
void TimeRendite(benchmark::State& state, const std::vector<Bond>* bonds)
{
    for (auto _ : state)
        for (const Bond& bond : *bonds)
            benchmark::DoNotOptimize(BondYield(bond.Rate, bond.Years, bond.Price));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * bonds->size()));
}

// The same loop, but each call crosses into the twin's translation unit with plain doubles.
void TimeSoft(benchmark::State& state, const std::vector<Bond>* bonds)
{
    for (auto _ : state)
        for (const Bond& bond : *bonds)
            benchmark::DoNotOptimize(twin::SoftBondYield(bond.Rate, bond.Years, bond.Price));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * bonds->size()));
}

void TimeFloor(benchmark::State& state, const std::vector<Bond>* bonds)
{
    for (auto _ : state)
        for (const Bond& bond : *bonds)
            benchmark::DoNotOptimize(PlainBondYield(bond.Rate, bond.Years, bond.Price));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * bonds->size()));
}

// The bonds were built in main before timing, so only QuantLib's yield search is measured.
void TimeQuantLib(benchmark::State& state, const std::vector<QuantLibBond>* bonds)
{
    for (auto _ : state)
        for (const QuantLibBond& bond : *bonds)
            benchmark::DoNotOptimize(bond.Yield());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * bonds->size()));
}

// Texts as users type them into the three fields.
const std::vector<std::string> kFieldTexts = {"5", "10", "95", "98.5", "5.25", "0.0", "", "100", "7.125", "1e3", " 30"};

// Results as the command formats them (percent).
const std::vector<long double> kResults = {5.668L, 16.7719L, 5.0L, -0.0000045L, 0.125L, 123.456L, 9.999L, -1.5L, 0.0L};

// One iteration reads all eleven texts, the empty one included.
void TimeReadNumber(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& text : kFieldTexts)
            benchmark::DoNotOptimize(ReadNumber(text));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFieldTexts.size()));
}

void TimeSoftReadNumber(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& text : kFieldTexts)
            benchmark::DoNotOptimize(twin::SoftReadNumber(text));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFieldTexts.size()));
}

void TimeFixedText(benchmark::State& state)
{
    for (auto _ : state)
        for (const long double value : kResults)
            benchmark::DoNotOptimize(FixedText(value, 5, 2));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kResults.size()));
}

// The values are converted to bits before the timing loop, so only the call across the twin
// boundary and its formatting are timed.
void TimeSoftFixedText(benchmark::State& state)
{
    std::vector<twin::Bits> results;
    for (const long double value : kResults) {
        const Float80 bits = ToBits(value);
        results.push_back({bits.significand, bits.signExponent});
    }
    for (auto _ : state)
        for (const twin::Bits value : results)
            benchmark::DoNotOptimize(twin::SoftFixedText(value, 5, 2));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * results.size()));
}

// The parts of one solve, to see where its time goes: the extended power
// through each policy and the double one.
void TimePowerPublic(benchmark::State& state)
{
    // Passing base through DoNotOptimize each iteration makes it opaque, so the compiler cannot
    // fold the power into a constant and hoist it out of the loop.
    double base = 0.9467;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(Power(base, 10.0));
    }
}

void TimePowerUnchecked(benchmark::State& state)
{
    double base = 0.9467;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(PowerWith<Unchecked>(base, 10.0));
    }
}

void TimePowerChecked(benchmark::State& state)
{
    double base = 0.9467;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(PowerWith<Checked>(base, 10.0));
    }
}

void TimeStdPow(benchmark::State& state)
{
    double base = 0.9467;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(std::pow(base, 10.0));
    }
}

// The fastest of the repetitions: on a shared machine the others lose time
// to whatever else runs (a busy sibling thread of the core, caches
// flushed), and the fastest is the closest to the solver's own cost; many
// short repetitions give every solver a quiet moment.
double Fastest(const std::vector<double>& times)
{
    // The benchmark library calls this only as a statistic over repetitions, so the vector holds
    // at least one time.
    return *std::min_element(times.begin(), times.end());
}

void Register(const std::string& name, Measured measured, auto function)
{
    // The entry goes in before registration, so the reporter can look up any solver run by its
    // name. The min statistic adds an aggregate row when repetitions are requested.
    Registry().emplace(name, measured);
    benchmark::RegisterBenchmark(name.c_str(), function)->Unit(benchmark::kNanosecond)->ComputeStatistics("min", Fastest);
}

// quantLibSets[i] belongs to BondSets()[i]. The lambdas keep pointers into both, so quantLibSets
// must not grow or die before the runs and the summary end.
void RegisterAll(const std::vector<std::vector<QuantLibBond>>& quantLibSets)
{
    const auto& sets = BondSets();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const BondSet& set = sets[i];
        const std::size_t count = set.Bonds.size();
        Register("yield/rendite/" + set.Name, {set.Name, Solver::Rendite, count},
                 [bonds = &set.Bonds](benchmark::State& state) { TimeRendite(state, bonds); });
        Register("yield/soft/" + set.Name, {set.Name, Solver::Soft, count},
                 [bonds = &set.Bonds](benchmark::State& state) { TimeSoft(state, bonds); });
        Register("yield/floor/" + set.Name, {set.Name, Solver::Floor, count},
                 [bonds = &set.Bonds](benchmark::State& state) { TimeFloor(state, bonds); });
        Register("yield/quantlib/" + set.Name, {set.Name, Solver::QuantLib, count},
                 [bonds = &quantLibSets[i]](benchmark::State& state) { TimeQuantLib(state, bonds); });
    }
    // The text and power benchmarks are not in the Registry: they show only in the console, not in
    // the summary.
    benchmark::RegisterBenchmark("text/ReadNumber", TimeReadNumber)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("text/soft/ReadNumber", TimeSoftReadNumber)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("text/FixedText(x,5,2)", TimeFixedText)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("text/soft/FixedText(x,5,2)", TimeSoftFixedText)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("power/Power", TimePowerPublic)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("power/PowerWith<Unchecked>", TimePowerUnchecked)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("power/PowerWith<Checked>", TimePowerChecked)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("power/std::pow", TimeStdPow)->Unit(benchmark::kNanosecond);
}

// The console report, and each solver benchmark's time per call taken from
// its fastest repetition (or its only run, without repetitions).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // The base class prints first. With repetitions, each single repetition row is skipped and
    // only the min aggregate is stored; without them, the one iteration run is stored.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool plain = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (!(plain || fastest) || run.error_occurred)
                continue;
            const auto found = Registry().find(run.run_name.function_name);
            if (found != Registry().end())
                found->second.NanosecondsPerCall = run.GetAdjustedCPUTime() / static_cast<double>(found->second.CallsPerIteration);
        }
    }
};

// Our yield, the floor's and QuantLib's on every bond of a set; the largest
// difference of ours from each, in yield points.
struct Agreement {
    // Both fields are absolute differences of yields as fractions, and they start at 0, so an
    // empty set reports 0.
    double FromFloor = 0;
    double FromQuantLib = 0;
};

// Every bond is solved again here, untimed, after the benchmarks. Ours is computed once per bond
// and compared with both baselines.
Agreement Compare(const BondSet& set, const std::vector<QuantLibBond>& quantLib)
{
    Agreement agreement;
    for (std::size_t i = 0; i < set.Bonds.size(); ++i) {
        const Bond& bond = set.Bonds[i];
        const double ours = BondYield(bond.Rate, bond.Years, bond.Price);
        agreement.FromFloor = std::max(agreement.FromFloor, std::fabs(ours - PlainBondYield(bond.Rate, bond.Years, bond.Price)));
        agreement.FromQuantLib = std::max(agreement.FromQuantLib, std::fabs(ours - quantLib[i].Yield()));
    }
    return agreement;
}

// A linear scan over the Registry that takes the first entry of that set and solver. It returns 0
// when none was registered or none was reported.
double TimeOf(const std::string& set, Solver solver)
{
    for (const auto& [name, measured] : Registry())
        if (measured.Set == set && measured.Which == solver)
            return measured.NanosecondsPerCall;
    return 0;
}

void PrintSummary(const std::vector<std::vector<QuantLibBond>>& quantLibSets)
{
    std::printf("\nYield solver, CPU time per yield (the fastest repetition)\n");
    std::printf("%-14s %6s %12s %12s %12s %14s %12s %15s %10s %12s %12s\n", "bond set", "bonds", "rendite ns",
                "soft ns", "floor ns", "quantlib ns", "rendite/floor", "quantlib/rendite", "soft/x87", "max|Δfloor|",
                "max|ΔQL|");
    const auto& sets = BondSets();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const double ours = TimeOf(sets[i].Name, Solver::Rendite);
        const double soft = TimeOf(sets[i].Name, Solver::Soft);
        const double floor = TimeOf(sets[i].Name, Solver::Floor);
        const double quantLib = TimeOf(sets[i].Name, Solver::QuantLib);
        // A row needs our, the floor's and QuantLib's times. The filter or a failed run leaves one
        // of them at 0.
        if (ours == 0 || floor == 0 || quantLib == 0)
            continue; // not run (--benchmark_filter)
        const Agreement agreement = Compare(sets[i], quantLibSets[i]);
        // rendite/floor is how many times slower than the floor we are. quantlib/rendite is how
        // many times faster than QuantLib we are. soft/x87 is the twin against our x87 build.
        std::printf("%-14s %6zu %12.1f %12.1f %12.1f %14.1f %12.2fx %14.0fx %9.2fx %12.1e %12.1e\n",
                    sets[i].Name.c_str(), sets[i].Bonds.size(), ours, soft, floor, quantLib, ours / floor,
                    quantLib / ours, soft / ours, agreement.FromFloor, agreement.FromQuantLib);
    }
    // The targets are judged on the single 5%/10y/95 bond only: at most 2x the floor, at least
    // 1000x faster than QuantLib, and the twin at most 1.5x the x87.
    const double ours = TimeOf("5%/10y/95", Solver::Rendite);
    if (ours == 0)
        return;
    const double toFloor = ours / TimeOf("5%/10y/95", Solver::Floor);
    const double fromQuantLib = TimeOf("5%/10y/95", Solver::QuantLib) / ours;
    const double softToX87 = TimeOf("5%/10y/95", Solver::Soft) / ours;
    std::printf("\nTargets on 5%%/10y/95: rendite/floor %.2fx <= 2x: %s; quantlib/rendite %.0fx >= 1000x: %s; "
                "soft/x87 %.2fx <= 1.5x: %s\n",
                toFloor, toFloor <= 2 ? "met" : "MISSED", fromQuantLib, fromQuantLib >= 1000 ? "met" : "MISSED",
                softToX87, softToX87 <= 1.5 ? "met" : "MISSED");
}

} // namespace

} // namespace rendite::bench

int main(int argc, char** argv)
{
    using namespace rendite::bench;
    // Set before any bond is built or solved, so the timed runs and the agreement check in
    // PrintSummary compute under the same environment.
    rendite::ResetFloatEnvironment();

    // QuantLib bonds are built once per set, in BondSets order and before timing. They must
    // outlive RunSpecifiedBenchmarks and PrintSummary, because the registered lambdas point into
    // them.
    std::vector<std::vector<QuantLibBond>> quantLibSets;
    for (const BondSet& set : BondSets())
        quantLibSets.push_back(QuantLibBonds(set.Bonds));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RegisterAll(quantLibSets);
    // Replaces the default display. It still prints through ConsoleReporter, and it records the
    // times the summary needs.
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the runs: the reporter fills NanosecondsPerCall only while
    // RunSpecifiedBenchmarks reports.
    PrintSummary(quantLibSets);
    benchmark::Shutdown();
    return 0;
}
