// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The yield solver against a reference computed independently with 60-digit
// decimal arithmetic along the same algorithm (start value, near-one guard,
// Newton steps on the price gap), and its faults at the places they arise.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "extended/FloatEnvironment.h"
#include "extended/FloatFault.h"
#include "yield/BondYield.h"
#include "yield/Power.h"
#include "yield/PriceGap.h"

namespace rendite {
namespace {

struct SolvedBond {
    double rate, years, price;
    double yield; // reference
    int steps;
};

class SolvedBondTest : public ::testing::TestWithParam<SolvedBond> {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
};

TEST_P(SolvedBondTest, MatchesReferenceWithSameSteps)
{
    const SolvedBond& c = GetParam();
    const YieldSolution s = SolveBondYield(c.rate, c.years, c.price);
    EXPECT_NEAR(s.Yield, c.yield, 1e-15);
    EXPECT_EQ(s.NewtonSteps, c.steps);
    EXPECT_EQ(BondYield(c.rate, c.years, c.price), s.Yield);
}

INSTANTIATE_TEST_SUITE_P(Bonds, SolvedBondTest,
    ::testing::Values(
        SolvedBond{5, 10, 100, 0.05, 0},               // start value already within tolerance
        SolvedBond{5, 1, 100, 0.05, 0},                // gap is rounding noise
        SolvedBond{0, 10, 100, -4.49835029251976715e-08, 1}, // start 1 moved to 1.0001
        SolvedBond{5, 10, 95, 5.66815277264786435e-02, 1},
        SolvedBond{10, 30, 60, 1.67719112369836276e-01, 2},
        SolvedBond{5, 0.5, 97, 1.15134656900941365e-01, 1}, // fractional term as a real exponent
        SolvedBond{3, 7.25, 88, 5.01499080380678891e-02, 2},
        SolvedBond{0, 50.4, 3.6, 6.81795250333600555e-02, 696})); // overshoot and long walk back

struct FaultingBond {
    double rate, years, price;
    const char* fault;
};

class FaultingBondTest : public ::testing::TestWithParam<FaultingBond> {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
};

TEST_P(FaultingBondTest, RaisesTheFaultOfItsFirstFailingOperation)
{
    const FaultingBond& c = GetParam();
    try {
        (void)BondYield(c.rate, c.years, c.price);
        ADD_FAILURE() << "no fault";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.ClassName(), c.fault);
    }
    // The next solve runs in a clean environment.
    EXPECT_EQ(CurrentControlWord(), kHardwareControlWord);
    EXPECT_NEAR(BondYield(5, 10, 95), 5.66815277264786435e-02, 1e-15);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Bonds, FaultingBondTest,
    ::testing::Values(
        FaultingBond{0, 1, -10, "EInvalidOp"},   // start value -0.1: logarithm of a negative
        FaultingBond{0, -1, 50, "EZeroDivide"},  // start value's denominator is exactly 0
        FaultingBond{5, 0, 95, "EZeroDivide"},   // term 0: simple yield divides by zero
        FaultingBond{5, 0, 100, "EInvalidOp"},   // ... and 0/0 when there is no gain either
        FaultingBond{5, 10, 0, "EZeroDivide"},   // price 0
        FaultingBond{-50, 2, 0, "EInvalidOp"},   // price 0 with coupons cancelling the redemption
        FaultingBond{5, -20000, 100, "EOverflow"}, // huge negative term overflows the power
        FaultingBond{kNaN, 10, 95, "EInvalidOp"},
        FaultingBond{5, kNaN, 95, "EInvalidOp"},
        FaultingBond{5, 10, kNaN, "EInvalidOp"},
        FaultingBond{kInf, 10, 95, "EZeroDivide"}, // start value 1/inf = 0, then ln 0
        FaultingBond{-50, 39.9, 92.4, "ENoConvergence"}));

// Giving up at the bound is the table's ENoConvergence row; a slow input
// that converges does so well before it.
TEST(YieldBoundTest, SlowInputConvergesWellBeforeTheBound)
{
    ResetFloatEnvironment();
    EXPECT_LT(SolveBondYield(0, 50.4, 3.6).NewtonSteps, kMaxNewtonSteps / 2);
}

struct PowerCase {
    double base, exponent;
    double reference; // the correctly rounded power of the two doubles
};

class PowerTest : public ::testing::TestWithParam<PowerCase> {};

// The extended logarithm and 2^x - 1 (integer code on every build) keep the
// power within a few units of the last place of the correctly rounded one. The references come from
// Python's decimal module at 80 digits, not from a run-time library's pow
// (which is not correctly rounded everywhere):
//   float((Decimal(base).ln() * Decimal(exponent)).exp()).hex()
TEST_P(PowerTest, IsCloseToTheMathematicalPower)
{
    ResetFloatEnvironment();
    const PowerCase& c = GetParam();
    EXPECT_NEAR(Power(c.base, c.exponent), c.reference, 4 * std::abs(c.reference) * DBL_EPSILON);
}

INSTANTIATE_TEST_SUITE_P(Grid, PowerTest,
    ::testing::Values(PowerCase{1.05, 10, 0x1.a0ff3cfea3a53p+0}, PowerCase{0.952, 30.5, 0x1.c8d516cc79d4ap-3},
                      PowerCase{2, 0.5, 0x1.6a09e667f3bcdp+0}, PowerCase{1e-5, 3, 0x1.203af9ee75617p-50},
                      PowerCase{0.9, -200, 0x1.51f05cd7d0be6p+30}, PowerCase{7, 1.0 / 3, 0x1.e9b5dba58189dp+0},
                      PowerCase{1.0001, 1e6, 0x1.330ab10a37aa5p+144}, PowerCase{3, -7, 0x1.df75680feb65fp-12}));

TEST(PowerExactTest, ZeroExponentAndUnitBaseGiveExactlyOne)
{
    ResetFloatEnvironment();
    EXPECT_EQ(Power(0.37, 0), 1.0);
    EXPECT_EQ(Power(123.0, -0.0), 1.0);
    EXPECT_EQ(Power(1.0, 1e300), 1.0);
    EXPECT_EQ(Power(2.0, 10), 1024.0);
}

TEST(PowerFaultTest, FaultsOfTheLogarithmAndTheScale)
{
    ResetFloatEnvironment();
    EXPECT_THROW(Power(0.0, 2), EZeroDivide);
    EXPECT_THROW(Power(0.0, 0), EZeroDivide); // no special case for a zero exponent
    EXPECT_THROW(Power(-1.0, 2), EInvalidOp);
    EXPECT_THROW(Power(10, 400), EOverflow);   // within extended, beyond double at the store
    EXPECT_THROW(Power(2, 20000), EOverflow);  // beyond extended in the scale
    EXPECT_THROW(Power(kInf, 1), EInvalidOp);  // t − k is ∞ − ∞
    EXPECT_THROW(Power(kInf, 0), EInvalidOp);  // ∞ × 0
    EXPECT_EQ(Power(2, -20000), 0.0);          // underflow is quiet
    EXPECT_GT(Power(2, -1074), 0.0);           // denormal result
}

TEST(PriceGapTest, ValuesAndTheZeroByZeroAtParity)
{
    ResetFloatEnvironment();
    // 100 v^10 + 5 (v + … + v^10) − 95 at v = 1/1.05: a par bond priced at 95.
    EXPECT_NEAR(PriceGap(95, 100, 0.05, 1 / 1.05, 10), 5.0, 1e-12);
    // d/dv of 100 v^2 + 5 (v + v^2) at v = 0.9: 200 v + 5 + 10 v.
    EXPECT_NEAR(PriceGapSlope(0, 100, 0.05, 0.9, 2), 194.0, 1e-10);
    EXPECT_THROW(PriceGap(95, 100, 0.05, 1.0, 10), EInvalidOp);
    EXPECT_THROW(PriceGap(95, 100, 0.05, 0.0, 10), EZeroDivide);
    EXPECT_THROW(PriceGapSlope(95, 100, 0.05, -0.5, 10), EInvalidOp);
}

} // namespace
} // namespace rendite

namespace rendite {
namespace {

// The outcome of one solve: the yield's bits and steps, or the error's class.
template <class Solve>
std::string Outcome(Solve solve)
{
    try {
        const YieldSolution s = solve();
        char text[64];
        std::snprintf(text, sizeof text, "%a/%d", s.Yield, s.NewtonSteps);
        return text;
    } catch (const Exception& e) {
        return e.ClassName();
    }
}

// The fast path (unchecked, verified at the comparisons) against checking
// every operation, over a grid that reaches every fault and the step bound.
TEST(YieldFastPathTest, AgreesBitForBitWithTheFullyCheckedSolve)
{
    ResetFloatEnvironment();
    int compared = 0;
    for (double rate = -50; rate <= 200; rate += 12.5)
        for (double years = -60; years <= 400; years += years < -5 || years > 60 ? 23.3 : 1.75)
            for (double price = -100; price <= 10000; price += price < 250 ? 17.5 : 1250) {
                const std::string fast = Outcome([&] { return SolveBondYield(rate, years, price); });
                const std::string exact = Outcome([&] { return SolveBondYieldChecked(rate, years, price); });
                ASSERT_EQ(fast, exact) << rate << " " << years << " " << price;
                ++compared;
            }
    EXPECT_GT(compared, 10000);
}

} // namespace
} // namespace rendite
