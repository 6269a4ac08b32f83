// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// BondYield on any three doubles, NaN and infinities included: it ends with
// a yield or one of the named errors, the yield is a number in [-1, +inf),
// the step count stays within the bound, and the fast path (unchecked,
// verified by the sticky flags) agrees bit for bit with the fully checked
// path, in the result and in the error. Power, PriceGap and PriceGapSlope
// get the same differential check on the input's doubles.
//
// Input: up to five doubles (8 bytes each, missing bytes zero); the first
// three are rate, term and price.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "extended/Extended.h"
#include "yield/BondYield.h"
#include "yield/Power.h"
#include "yield/PowersOf.h"
#include "yield/PriceGap.h"
#include "yield/PriceGapWith.h"

using namespace rendite;
using namespace rendite::fuzz;

namespace {

// How one call ended: a result and its step count, or the name of the error.
struct Ending {
    std::optional<double> Result;
    int Steps = 0;
    std::string Error;

    std::string Describe() const { return Result ? Bits(*Result) + Format(" after %d steps", Steps) : Error; }
    bool operator==(const Ending& other) const
    {
        return Result.has_value() == other.Result.has_value() && Steps == other.Steps && Error == other.Error &&
               (!Result || SameBits(*Result, *other.Result));
    }
};

Ending Run(const std::function<YieldSolution()>& call)
{
    Ending ending;
    try {
        const YieldSolution solution = call();
        ending.Result = solution.Yield;
        ending.Steps = solution.NewtonSteps;
    } catch (const Exception& error) {
        if (!IsNamedError(error))
            Fail(std::string("raised ") + error.ClassName() + ", which is none of the named errors");
        ending.Error = error.ClassName();
    }
    return ending;
}

// The public function (fast path, re-run checked on a fault) against the
// fully checked one.
void Differential(const std::string& call, const std::function<YieldSolution()>& fast,
                  const std::function<YieldSolution()>& checked)
{
    const Ending viaFast = Run(fast);
    CheckFloatUnit(call.c_str());
    x87::ClearFlags();
    const Ending viaChecked = Run(checked);
    CheckFloatUnit(call.c_str());
    if (!(viaFast == viaChecked))
        Fail(call + ": the public function gives " + viaFast.Describe() + ", the checked path " + viaChecked.Describe());
    if (viaFast.Result && std::isnan(*viaFast.Result))
        Fail(call + " gave a not-a-number");
}

// A double-valued function as a solution without steps.
std::function<YieldSolution()> Plain(std::function<double()> f)
{
    return [f] { return YieldSolution{f(), 0}; };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ResetFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double d[5] = {};
    std::memcpy(d, data, size < sizeof d ? size : sizeof d);
    const double rate = d[0], years = d[1], price = d[2];
    const std::string call = "BondYield(" + Bits(rate) + ", " + Bits(years) + ", " + Bits(price) + ")";

    Differential(call, [=] { return SolveBondYield(rate, years, price); },
                 [=] { return SolveBondYieldChecked(rate, years, price); });

    const Ending ending = Run([=] { return SolveBondYield(rate, years, price); });
    if (ending.Result) {
        if (!(*ending.Result >= -1) || std::isinf(*ending.Result))
            Fail(call + " gave " + ending.Describe() + ", outside [-1, +inf)");
        if (ending.Steps < 0 || ending.Steps > kMaxNewtonSteps)
            Fail(call + Format(" took %d Newton steps; the bound is %d", ending.Steps, kMaxNewtonSteps));
        if (!SameBits(BondYield(rate, years, price), *ending.Result))
            Fail(call + ": BondYield and SolveBondYield differ");
    }
    CheckFloatUnit(call.c_str());

    Differential("Power(" + Bits(d[0]) + ", " + Bits(d[1]) + ")", Plain([=] { return Power(d[0], d[1]); }),
                 Plain([=] { return PowerWith<Checked>(d[0], d[1]); }));
    const std::string gapArguments =
        "(" + Bits(d[2]) + ", " + Bits(d[3]) + ", " + Bits(d[0]) + ", " + Bits(d[4]) + ", " + Bits(d[1]) + ")";
    Differential("PriceGap" + gapArguments, Plain([=] { return PriceGap(d[2], d[3], d[0], d[4], d[1]); }),
                 Plain([=] {
                     PowersOf<Checked> powers(d[4]);
                     return PriceGapWith<Checked>(d[2], d[3], d[0], powers, d[4], d[1]);
                 }));
    Differential("PriceGapSlope" + gapArguments, Plain([=] { return PriceGapSlope(d[2], d[3], d[0], d[4], d[1]); }),
                 Plain([=] {
                     PowersOf<Checked> powers(d[4]);
                     return PriceGapSlopeWith<Checked>(d[2], d[3], d[0], powers, d[4], d[1]);
                 }));
    return 0;
}
