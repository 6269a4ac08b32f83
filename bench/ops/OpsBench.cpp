// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Times each extended operation on the x87 and in integer code (SoftExtended.h)
// on operands like the solver's, then prints per operation both times and
// their ratio against its goal. The x87 side is the instruction itself
// (x87::Ln is fldln2; fyl2x, x87::Exp2Minus1 is f2xm1), as the integer code
// is measured against the hardware it stands in for.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "extended/Float80.h"
#include "extended/FloatEnvironment.h"
#include "extended/SoftExtended.h"
#include "extended/X87.h"

namespace rendite::bench {

namespace {

static_assert(sizeof(long double) >= 10, "the x87's extended format");

constexpr std::size_t kCount = 256; // operands a pass: in the first-level cache
static_assert((kCount & (kCount - 1)) == 0, "a mask picks an operand");

Float80 ToBits(long double x)
{
    Float80 bits;
    std::memcpy(&bits.significand, &x, sizeof bits.significand);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&x) + sizeof bits.significand, sizeof bits.signExponent);
    return bits;
}

// The solver's operands, each set kCount long, deterministic: discount
// factors (0.9 to 1.0001), terms, their products with logarithms
// (t = n ln v log2 e), fractions for 2^f − 1 (−0.5 to 0.5) and doubles to load.
struct Operands {
    std::vector<long double> factors, terms, products, fractions;
    std::vector<double> doubles;
    std::vector<Float80> softFactors, softTerms, softProducts, softFractions;

    Operands()
    {
        std::uint64_t state = 0x9E3779B97F4A7C15u;
        const auto next = [&state] { // xorshift64*, in [0, 1)
            state ^= state >> 12;
            state ^= state << 25;
            state ^= state >> 27;
            return static_cast<long double>((state * 0x2545F4914F6CDD1Du) >> 11) / 9007199254740992.0L;
        };
        for (std::size_t i = 0; i < kCount; ++i) {
            const long double v = 0.9L + 0.1001L * next();
            const long double n = 1 + std::floor(30 * next()) + (next() < 0.2L ? 0.5L : 0);
            factors.push_back(v);
            terms.push_back(n);
            products.push_back(n * std::log(v) * 1.4426950408889634074L * (1 + next() / 1024));
            fractions.push_back(next() - 0.5L);
            doubles.push_back(static_cast<double>(0.9L + 0.1001L * next()));
        }
        for (std::size_t i = 0; i < kCount; ++i) {
            softFactors.push_back(ToBits(factors[i]));
            softTerms.push_back(ToBits(terms[i]));
            softProducts.push_back(ToBits(products[i]));
            softFractions.push_back(ToBits(fractions[i]));
        }
    }
};

const Operands& Data()
{
    static const Operands data;
    return data;
}

// The fastest sample of each benchmark, in nanoseconds per operation, by
// name. A sample is kPasses passes of kCount operations, some ten
// microseconds: on a shared machine most samples lose time to whatever else
// runs (a busy sibling thread of the core, an interrupt, caches flushed),
// and the fastest is the closest to the operation's own cost. The same
// estimate on both sides, and many short samples give both a quiet moment.
constexpr int kPasses = 8;

std::map<std::string, double>& Fastest()
{
    static std::map<std::string, double> fastest;
    return fastest;
}

// The fastest sample of the run that Time just timed.
double& LastFastest()
{
    static double last;
    return last;
}

// Runs a benchmark function and keeps its fastest sample under `name`,
// over the runs (repetitions) too.
void Run(benchmark::State& state, void (*function)(benchmark::State&), const std::string& name)
{
    function(state);
    auto [entry, added] = Fastest().emplace(name, LastFastest());
    entry->second = std::min(entry->second, LastFastest());
}

// Takes a chain's last value, so that the chain is computed, without a
// store of every step: benchmark::DoNotOptimize makes the compiler keep the
// value in memory all along, an fstpt a step on the x87.
template <class T>
[[gnu::noipa]] void Keep(T)
{
}

// Times `pass` (kCount operations) in samples; items are operations.
template <class Pass>
void Time(benchmark::State& state, Pass pass)
{
    double best = 1e300;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int p = 0; p < kPasses; ++p)
            pass();
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPasses * kCount));
    LastFastest() = best / (kPasses * kCount);
}

// Independent operations or compares on two operand sets (throughput).
template <class Op>
void X87Binary(benchmark::State& state, const std::vector<long double>& a, const std::vector<long double>& b, Op op)
{
    Time(state, [&] {
        for (std::size_t i = 0; i < kCount; ++i) {
            auto r = op(a[i], b[i]);
            benchmark::DoNotOptimize(r);
        }
    });
}

template <class Op>
void SoftBinary(benchmark::State& state, const std::vector<Float80>& a, const std::vector<Float80>& b, Op op)
{
    unsigned flags = 0;
    Time(state, [&] {
        for (std::size_t i = 0; i < kCount; ++i) {
            auto r = op(a[i], b[i], flags);
            benchmark::DoNotOptimize(r);
        }
    });
    benchmark::DoNotOptimize(flags);
}

// Each operation on the result of the one before (latency).
template <class Op>
void X87Chain(benchmark::State& state, const std::vector<long double>& b, Op op)
{
    Time(state, [&] {
        long double x = 1;
        for (std::size_t i = 0; i < kCount; ++i)
            x = op(x, b[i]);
        Keep(x);
    });
}

template <class Op>
void SoftChain(benchmark::State& state, const std::vector<Float80>& b, Op op)
{
    unsigned flags = 0;
    Time(state, [&] {
        Float80 x = {kFloat80IntegerBit, kFloat80Bias};
        for (std::size_t i = 0; i < kCount; ++i)
            x = op(x, b[i], flags);
        Keep(x);
    });
    benchmark::DoNotOptimize(flags);
}

// A function on an operand that the result before picks from the set
// (latency): the next index is the pass's own plus the low and the top bits
// of the last result's significand (an integer's low bits are all zero), so the operands stay in the set's range and spread and never fall
// into a short cycle; both sides give the same bits, so both walk the same
// operands. The result goes through memory to an integer register (the
// x87's must; the integer code's is made to), then an add, a mask and the
// operand's load. That work costs the x87 more (fstpt, fldt), so the summary
// takes the "pick" chain, the same loop with no function, off both sides.
template <class Op>
void X87PickedChain(benchmark::State& state, const std::vector<long double>& a, Op op)
{
    Time(state, [&] {
        std::size_t index = 0;
        for (std::size_t i = 0; i < kCount; ++i) {
            const long double r = op(a[index]);
            std::uint64_t low;
            std::memcpy(&low, &r, sizeof low);
            index = (i + low + (low >> 56)) & (kCount - 1);
        }
        Keep(index);
    });
}

template <class Op>
void SoftPickedChain(benchmark::State& state, const std::vector<Float80>& a, Op op)
{
    unsigned flags = 0;
    Time(state, [&] {
        std::size_t index = 0;
        for (std::size_t i = 0; i < kCount; ++i) {
            Float80 r = op(a[index], flags);
            asm volatile("" : "+m"(r));
            index = (i + r.significand + (r.significand >> 56)) & (kCount - 1);
        }
        Keep(index);
    });
    benchmark::DoNotOptimize(flags);
}

// A compare whose result picks the next left operand (latency, through the
// flags to an integer on both sides).
template <class Op>
void X87PickedCompare(benchmark::State& state, const std::vector<long double>& a, const std::vector<long double>& b, Op op)
{
    Time(state, [&] {
        std::size_t index = 0;
        for (std::size_t i = 0; i < kCount; ++i)
            index = (i + static_cast<std::size_t>(op(a[index], b[i]))) & (kCount - 1);
        Keep(index);
    });
}

template <class Op>
void SoftPickedCompare(benchmark::State& state, const std::vector<Float80>& a, const std::vector<Float80>& b, Op op)
{
    unsigned flags = 0;
    Time(state, [&] {
        std::size_t index = 0;
        for (std::size_t i = 0; i < kCount; ++i)
            index = (i + static_cast<std::size_t>(op(a[index], b[i], flags))) & (kCount - 1);
        Keep(index);
    });
    benchmark::DoNotOptimize(flags);
}

// A double loaded as extended and stored back, the double that results
// picking the next (latency): fld m64 and fst m64 on the x87, so through
// memory there; in integer registers in integer code.
template <class Op>
void PickedRoundTrip(benchmark::State& state, const std::vector<double>& a, Op op)
{
    Time(state, [&] {
        std::size_t index = 0;
        for (std::size_t i = 0; i < kCount; ++i) {
            const double r = op(a[index]);
            std::uint64_t bits;
            std::memcpy(&bits, &r, sizeof bits);
            index = (i + bits) & (kCount - 1);
        }
        Keep(index);
    });
}

template <class Op, class T>
void X87Unary(benchmark::State& state, const std::vector<T>& a, Op op)
{
    Time(state, [&] {
        for (std::size_t i = 0; i < kCount; ++i) {
            auto r = op(a[i]);
            benchmark::DoNotOptimize(r);
        }
    });
}

template <class Op, class T>
void SoftUnary(benchmark::State& state, const std::vector<T>& a, Op op)
{
    unsigned flags = 0;
    Time(state, [&] {
        for (std::size_t i = 0; i < kCount; ++i) {
            auto r = op(a[i], flags);
            benchmark::DoNotOptimize(r);
        }
    });
    benchmark::DoNotOptimize(flags);
}

// The operations as lambdas, so that each template above is compiled for
// its operation and inlines it, as the arithmetic's callers do: forced, as
// the compiler would otherwise merge the alike lambdas of two loops into
// one function and call it.
#define SOFT1(op) [](auto a, unsigned& flags) __attribute__((always_inline)) { return soft::op(a, flags); }
#define SOFT2(op) [](Float80 a, Float80 b, unsigned& flags) __attribute__((always_inline)) { return soft::op(a, b, flags); }

// One operation, timed both ways, and its goal: the integer code at most
// `goal` times the x87.
struct Operation {
    std::string Name;
    double Goal; // 0: a reference, timed for the others, no goal of its own
    void (*X87)(benchmark::State&);
    void (*Soft)(benchmark::State&);
    std::string Baseline = {}; // an operation whose times come off both sides
};

const std::vector<Operation>& Operations()
{
    static const std::vector<Operation> operations = {
        {"add", 1.5,
         [](benchmark::State& s) { X87Binary(s, Data().factors, Data().products, [](long double a, long double b) { return a + b; }); },
         [](benchmark::State& s) { SoftBinary(s, Data().softFactors, Data().softProducts, SOFT2(Add)); }},
        {"subtract", 1.5,
         [](benchmark::State& s) { X87Binary(s, Data().factors, Data().products, [](long double a, long double b) { return a - b; }); },
         [](benchmark::State& s) { SoftBinary(s, Data().softFactors, Data().softProducts, SOFT2(Subtract)); }},
        {"multiply", 1.5,
         [](benchmark::State& s) { X87Binary(s, Data().factors, Data().terms, [](long double a, long double b) { return a * b; }); },
         [](benchmark::State& s) { SoftBinary(s, Data().softFactors, Data().softTerms, SOFT2(Multiply)); }},
        {"divide", 1.5,
         [](benchmark::State& s) { X87Binary(s, Data().products, Data().factors, [](long double a, long double b) { return a / b; }); },
         [](benchmark::State& s) { SoftBinary(s, Data().softProducts, Data().softFactors, SOFT2(Divide)); }},
        {"compare <", 1.5,
         [](benchmark::State& s) { X87Binary(s, Data().factors, Data().fractions, [](long double a, long double b) { return a < b; }); },
         [](benchmark::State& s) { SoftBinary(s, Data().softFactors, Data().softFractions, SOFT2(Less)); }},
        {"compare <=", 1.5,
         [](benchmark::State& s) { X87Binary(s, Data().factors, Data().fractions, [](long double a, long double b) { return a <= b; }); },
         [](benchmark::State& s) { SoftBinary(s, Data().softFactors, Data().softFractions, SOFT2(LessEqual)); }},
        {"double to extended", 1.5,
         [](benchmark::State& s) { X87Unary(s, Data().doubles, [](double d) { return static_cast<long double>(d); }); },
         [](benchmark::State& s) { SoftUnary(s, Data().doubles, SOFT1(FromDouble)); }},
        {"extended to double", 1.5,
         [](benchmark::State& s) { X87Unary(s, Data().products, [](long double a) { return static_cast<double>(a); }); },
         [](benchmark::State& s) { SoftUnary(s, Data().softProducts, SOFT1(ToDouble)); }},
        {"round to integer", 1.5,
         [](benchmark::State& s) { X87Unary(s, Data().products, [](long double a) { return x87::RoundToInteger(a); }); },
         [](benchmark::State& s) { SoftUnary(s, Data().softProducts, SOFT1(RoundToInteger)); }},
        {"add chain", 3,
         [](benchmark::State& s) { X87Chain(s, Data().fractions, [](long double a, long double b) { return a + b; }); },
         [](benchmark::State& s) { SoftChain(s, Data().softFractions, SOFT2(Add)); }},
        {"subtract chain", 3,
         [](benchmark::State& s) { X87Chain(s, Data().fractions, [](long double a, long double b) { return a - b; }); },
         [](benchmark::State& s) { SoftChain(s, Data().softFractions, SOFT2(Subtract)); }},
        {"multiply chain", 3,
         [](benchmark::State& s) { X87Chain(s, Data().factors, [](long double a, long double b) { return a * b; }); },
         [](benchmark::State& s) { SoftChain(s, Data().softFactors, SOFT2(Multiply)); }},
        {"divide chain", 3,
         [](benchmark::State& s) { X87Chain(s, Data().factors, [](long double a, long double b) { return a / b; }); },
         [](benchmark::State& s) { SoftChain(s, Data().softFactors, SOFT2(Divide)); }},
        {"compare < chain", 3,
         [](benchmark::State& s) { X87PickedCompare(s, Data().fractions, Data().fractions, [](long double a, long double b) { return a < b; }); },
         [](benchmark::State& s) { SoftPickedCompare(s, Data().softFractions, Data().softFractions, SOFT2(Less)); }},
        {"compare <= chain", 3,
         [](benchmark::State& s) { X87PickedCompare(s, Data().fractions, Data().fractions, [](long double a, long double b) { return a <= b; }); },
         [](benchmark::State& s) { SoftPickedCompare(s, Data().softFractions, Data().softFractions, SOFT2(LessEqual)); }},
        {"double round trip chain", 3,
         [](benchmark::State& s) { PickedRoundTrip(s, Data().doubles, [](double d) { return static_cast<double>(x87::Opaque(d)); }); },
         [](benchmark::State& s) {
             unsigned flags = 0;
             PickedRoundTrip(s, Data().doubles, [&flags](double d) { return soft::ToDouble(soft::FromDouble(d, flags), flags); });
             benchmark::DoNotOptimize(flags);
         }},
        {"ln", 1,
         [](benchmark::State& s) { X87Unary(s, Data().factors, [](long double a) { return x87::Ln(a); }); },
         [](benchmark::State& s) { SoftUnary(s, Data().softFactors, SOFT1(Ln)); }},
        {"2^x - 1", 1,
         [](benchmark::State& s) { X87Unary(s, Data().fractions, [](long double a) { return x87::Exp2Minus1(a); }); },
         [](benchmark::State& s) { SoftUnary(s, Data().softFractions, SOFT1(Exp2Minus1)); }},
        {"pick", 0,
         [](benchmark::State& s) { X87PickedChain(s, Data().fractions, [](long double a) { return x87::Opaque(a); }); },
         [](benchmark::State& s) { SoftPickedChain(s, Data().softFractions, [](Float80 a, unsigned&) { return a; }); }},
        {"round to integer chain", 3,
         [](benchmark::State& s) { X87PickedChain(s, Data().products, [](long double a) { return x87::RoundToInteger(a); }); },
         [](benchmark::State& s) { SoftPickedChain(s, Data().softProducts, SOFT1(RoundToInteger)); }, "pick"},
        {"ln chain", 1,
         [](benchmark::State& s) { X87PickedChain(s, Data().factors, [](long double a) { return x87::Ln(a); }); },
         [](benchmark::State& s) { SoftPickedChain(s, Data().softFactors, SOFT1(Ln)); }, "pick"},
        {"2^x - 1 chain", 1,
         [](benchmark::State& s) { X87PickedChain(s, Data().fractions, [](long double a) { return x87::Exp2Minus1(a); }); },
         [](benchmark::State& s) { SoftPickedChain(s, Data().softFractions, SOFT1(Exp2Minus1)); }, "pick"},
    };
    return operations;
}

void PrintSummary()
{
    std::printf("\nExtended operations, time per operation (the fastest sample of %d × %zu)\n", kPasses, kCount);
    std::printf("%-30s %10s %10s %10s %8s\n", "operation", "x87 ns", "soft ns", "soft/x87", "goal");
    int missed = 0;
    for (const Operation& op : Operations()) {
        const auto x87 = Fastest().find("ops/x87/" + op.Name);
        const auto soft = Fastest().find("ops/soft/" + op.Name);
        if (x87 == Fastest().end() || soft == Fastest().end())
            continue; // not run (--benchmark_filter)
        double x87ns = x87->second, softns = soft->second;
        std::string name = op.Name;
        if (!op.Baseline.empty()) {
            const auto x87base = Fastest().find("ops/x87/" + op.Baseline);
            const auto softbase = Fastest().find("ops/soft/" + op.Baseline);
            if (x87base == Fastest().end() || softbase == Fastest().end())
                continue; // its baseline not run
            x87ns -= x87base->second;
            softns -= softbase->second;
            name += " - " + op.Baseline;
        }
        const double ratio = softns / x87ns;
        if (op.Goal == 0) {
            std::printf("%-30s %10.2f %10.2f %9.2fx %7s  reference\n", name.c_str(), x87ns, softns, ratio, "");
            continue;
        }
        const bool met = ratio <= op.Goal;
        missed += met ? 0 : 1;
        std::printf("%-30s %10.2f %10.2f %9.2fx %6.1fx  %s\n", name.c_str(), x87ns, softns, ratio, op.Goal,
                    met ? "met" : "MISSED");
    }
    std::printf("%s\n", missed == 0 ? "Every operation within its goal." : "Some operations over their goal.");
}

} // namespace

} // namespace rendite::bench

int main(int argc, char** argv)
{
    using namespace rendite::bench;
    rendite::ResetFloatEnvironment(); // the program's control word: 64-bit precision, to nearest
    (void)Data();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    // x87 and integer code of one operation side by side, so that a busy
    // moment of the machine tends to hit both.
    for (const Operation& op : Operations()) {
        for (const auto& [side, function] : {std::pair{"x87", op.X87}, std::pair{"soft", op.Soft}}) {
            const std::string name = std::string("ops/") + side + "/" + op.Name;
            benchmark::RegisterBenchmark(name.c_str(), [function, name](benchmark::State& s) { Run(s, function, name); })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
