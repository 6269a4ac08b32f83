// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The checked arithmetic at the shipped optimisation level: every fault is
// raised by the operation that causes it, even where all operands are
// compile-time constants (so nothing was folded away), each leaves the
// program's control word and clear flags behind, and nothing but invalid
// operation, division by zero and overflow faults.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>

#include "HostExtended.h"
#include "extended/Extended.h"

namespace rendite {
namespace {

using X = Ext<Checked>;

using test::Ext80;
using test::Host;

const long double kInf = std::numeric_limits<long double>::infinity();
const long double kNaN = std::numeric_limits<long double>::quiet_NaN();
const long double kMax = Host(arith::MakeExtended(~std::uint64_t{0}, 16383 - 63)); // the largest extended value
const long double kMin = Host(arith::MakeExtended(std::uint64_t{1} << 63, -16382 - 63)); // the smallest normal one
const double kNaNDouble = std::numeric_limits<double>::quiet_NaN();

class ExtendedTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
};

// One operation that must fault, written with compile-time-constant
// operands, and the class of its fault.
struct FaultCase {
    const char* operation;
    void (*run)();
    const char* fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.operation; }

class FaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
};

// A computation that faults somewhere in the middle, under either policy.
template <class P>
double FaultsHalfWay(double divisor)
{
    using E = Ext<P>;
    const double quotient = Store(E(1.0) / E(divisor));
    P::Verify(quotient);
    return Store(E(quotient) + E(1.0));
}

// FaultsHalfWay through RunChecked, on a divisor known only at run time, as
// the solver's arguments are: unchecked operations on constants may be
// folded at compile time, and their flags with them.
double RunFaultsHalfWay(double divisor)
{
    const volatile double atRunTime = divisor;
    return RunChecked([divisor = atRunTime](auto policy) { return FaultsHalfWay<decltype(policy)>(divisor); });
}

// ln(x / y) × 2, then divided by z: each of the three may be the first to
// fault, and the logarithm's faults must come at the logarithm.
template <class P>
double LogarithmHalfWay(double x, double y, double z)
{
    using E = Ext<P>;
    const double result = Store(Ln(E(x) / E(y)) * E(2.0) / E(z));
    P::Verify(result);
    return result;
}

double RunLogarithmHalfWay(double x, double y, double z)
{
    const volatile double a = x, b = y, c = z; // known only at run time
    return RunChecked([x = a, y = b, z = c](auto policy) { return LogarithmHalfWay<decltype(policy)>(x, y, z); });
}

// 2^(x / y) − 1, then divided by z.
template <class P>
double ExponentHalfWay(double x, double y, double z)
{
    using E = Ext<P>;
    const double result = Store(Exp2Minus1(E(x) / E(y)) / E(z));
    P::Verify(result);
    return result;
}

double RunExponentHalfWay(double x, double y, double z)
{
    const volatile double a = x, b = y, c = z;
    return RunChecked([x = a, y = b, z = c](auto policy) { return ExponentHalfWay<decltype(policy)>(x, y, z); });
}

TEST_P(FaultTest, RaisesItsFaultAndLeavesTheEnvironmentClean)
{
    const FaultCase& c = GetParam();
    try {
        c.run();
        ADD_FAILURE() << c.operation << ": no fault";
    } catch (const FloatFault& fault) {
        EXPECT_STREQ(fault.ClassName(), c.fault) << c.operation;
    }
    EXPECT_EQ(CurrentControlWord(), kHardwareControlWord) << c.operation;
    EXPECT_EQ(arith::Status() & 0xFF, 0) << c.operation; // no exception or stack-fault flag left
    EXPECT_EQ(Store(X(6.0) / X(3.0)), 2.0) << c.operation;
}

INSTANTIATE_TEST_SUITE_P(Operations, FaultTest, ::testing::Values(
    // A finite non-zero number divided by zero, and the logarithm of zero.
    FaultCase{"1 / 0", [] { (void)(X(1.0) / X(0.0)); }, "EZeroDivide"},
    FaultCase{"-3.5 / -0", [] { (void)(X(-3.5) / X(-0.0)); }, "EZeroDivide"},
    FaultCase{"ln 0", [] { (void)Ln(X(0.0)); }, "EZeroDivide"},
    FaultCase{"ln -0", [] { (void)Ln(X(-0.0)); }, "EZeroDivide"},
    // Operations without a result.
    FaultCase{"0 / 0", [] { (void)(X(0.0) / X(0.0)); }, "EInvalidOp"},
    FaultCase{"inf - inf", [] { (void)(X::Raw(Ext80(kInf)) - X::Raw(Ext80(kInf))); }, "EInvalidOp"},
    FaultCase{"inf + -inf", [] { (void)(X::Raw(Ext80(kInf)) + X::Raw(Ext80(-kInf))); }, "EInvalidOp"},
    FaultCase{"0 * inf", [] { (void)(X(0.0) * X::Raw(Ext80(kInf))); }, "EInvalidOp"},
    FaultCase{"inf / -inf", [] { (void)(X::Raw(Ext80(kInf)) / X::Raw(Ext80(-kInf))); }, "EInvalidOp"},
    FaultCase{"ln -1", [] { (void)Ln(X(-1.0)); }, "EInvalidOp"},
    // A not-a-number operand, in every operation.
    FaultCase{"NaN + 1", [] { (void)(X::Raw(Ext80(kNaN)) + X(1.0)); }, "EInvalidOp"},
    FaultCase{"2 * NaN", [] { (void)(X(2.0) * X::Raw(Ext80(kNaN))); }, "EInvalidOp"},
    FaultCase{"NaN < 1", [] { (void)(X::Raw(Ext80(kNaN)) < X(1.0)); }, "EInvalidOp"},
    FaultCase{"1 <= NaN", [] { (void)(X(1.0) <= X::Raw(Ext80(kNaN))); }, "EInvalidOp"},
    FaultCase{"ln NaN", [] { (void)Ln(X::Raw(Ext80(kNaN))); }, "EInvalidOp"},
    FaultCase{"round NaN", [] { (void)RoundToInteger(X::Raw(Ext80(kNaN))); }, "EInvalidOp"},
    FaultCase{"2^NaN - 1", [] { (void)Exp2Minus1(X::Raw(Ext80(kNaN))); }, "EInvalidOp"},
    FaultCase{"1 scaled by 2^NaN", [] { (void)Scale(X(1.0), X::Raw(Ext80(kNaN))); }, "EInvalidOp"},
    FaultCase{"NaN stored", [] { (void)Store(X::Raw(Ext80(kNaN))); }, "EInvalidOp"},
    // Results beyond the extended range, and stores beyond the double range.
    FaultCase{"kMax * 2", [] { (void)(X::Raw(Ext80(kMax)) * X(2.0)); }, "EOverflow"},
    FaultCase{"kMax + kMax", [] { (void)(X::Raw(Ext80(kMax)) + X::Raw(Ext80(kMax))); }, "EOverflow"},
    FaultCase{"kMax / 0.5", [] { (void)(X::Raw(Ext80(kMax)) / X(0.5)); }, "EOverflow"},
    FaultCase{"1 scaled by 2^16384", [] { (void)Scale(X(1.0), X(16384.0)); }, "EOverflow"},
    FaultCase{"DBL_MAX * 2 stored", [] { (void)Store(X(DBL_MAX) * X(2.0)); }, "EOverflow"},
    FaultCase{"-1e400 stored", [] { (void)Store(X::Raw(Ext80(-1e400L))); }, "EOverflow"},
    // The first fault of an expression is the one raised.
    FaultCase{"0 / 0 * kMax * 4 / 0", [] { (void)(X(0.0) / X(0.0) * X::Raw(Ext80(kMax)) * X(4.0) / X(0.0)); },
              "EInvalidOp"},
    FaultCase{"kMax * 4 / 0 + NaN", [] { (void)(X::Raw(Ext80(kMax)) * X(4.0) / X(0.0) + X::Raw(Ext80(kNaN))); },
              "EOverflow"},
    // Run unchecked first, then again checked: the fault of the operation.
    FaultCase{"RunChecked: 1 / 0", [] { (void)RunFaultsHalfWay(0.0); }, "EZeroDivide"},
    FaultCase{"RunChecked: 1 / NaN", [] { (void)RunFaultsHalfWay(kNaNDouble); }, "EInvalidOp"},
    FaultCase{"RunChecked: 1 / 1e-310 stored", [] { (void)RunFaultsHalfWay(1e-310); }, "EOverflow"},
    // The logarithm's faults at the logarithm, not at an operation before or
    // after it: ln(0 / 1) × 2 would go on to −∞ / 0, ln(−1 / 1) to NaN / 0.
    FaultCase{"RunChecked: ln(0 / 1) * 2 / 0", [] { (void)RunLogarithmHalfWay(0.0, 1.0, 0.0); }, "EZeroDivide"},
    FaultCase{"RunChecked: ln(0 / 1) * 2 / inf", [] { (void)RunLogarithmHalfWay(0.0, 1.0, HUGE_VAL); }, "EZeroDivide"},
    FaultCase{"RunChecked: ln(-1 / 1) * 2 / 0", [] { (void)RunLogarithmHalfWay(-1.0, 1.0, 0.0); }, "EInvalidOp"},
    FaultCase{"RunChecked: ln(-1 / 1) * 2 / 1", [] { (void)RunLogarithmHalfWay(-1.0, 1.0, 1.0); }, "EInvalidOp"},
    FaultCase{"RunChecked: ln(1e300 / 1e-300) * 2 / 0", [] { (void)RunLogarithmHalfWay(1e300, 1e-300, 0.0); },
              "EZeroDivide"},
    FaultCase{"RunChecked: ln(0 / 0) * 2 / 1", [] { (void)RunLogarithmHalfWay(0.0, 0.0, 1.0); }, "EInvalidOp"},
    FaultCase{"RunChecked: ln(1 / 0) * 2 / 0", [] { (void)RunLogarithmHalfWay(1.0, 0.0, 0.0); }, "EZeroDivide"},
    FaultCase{"RunChecked: (2^(0 / 0) - 1) / 0", [] { (void)RunExponentHalfWay(0.0, 0.0, 0.0); }, "EInvalidOp"},
    FaultCase{"RunChecked: (2^(1 / 4) - 1) / 0", [] { (void)RunExponentHalfWay(1.0, 4.0, 0.0); }, "EZeroDivide"}));

// The raw operations leave exactly their faults in the flags (the x87's
// status word, or the integer code's sticky flags), and leave the control
// word as it was.
struct FlagCase {
    const char* operation;
    Extended (*run)(Extended);
    Float80 operand; // bits, so that a signalling not-a-number stays one on every host
    unsigned short faults;
};

Float80 BitsOf(long double x) { return ToBits(Ext80(x)); }
const Float80 kSignallingNaN{0xA000000000000000, 0x7FFF};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.operation; }

class FlagTest : public ::testing::TestWithParam<FlagCase> {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
};

TEST_P(FlagTest, RaisesExactlyItsFaults)
{
    const FlagCase& c = GetParam();
    const volatile std::uint64_t significand = c.operand.significand; // known only at run time
    const volatile std::uint16_t signExponent = c.operand.signExponent;
    arith::ClearFlags();
    const Extended result = c.run(FromBits({significand, signExponent}));
    EXPECT_EQ(arith::StatusAfter(result) & kFaultFlags, c.faults) << c.operation;
    EXPECT_EQ(CurrentControlWord(), kHardwareControlWord) << c.operation;
    arith::ClearFlags();
    EXPECT_EQ(arith::Status() & 0xFF, 0) << c.operation;
}

Extended RawLn(Extended x) { return arith::Ln(x); }
Extended RawExp2Minus1(Extended x) { return arith::Exp2Minus1(x); }

INSTANTIATE_TEST_SUITE_P(Transcendental, FlagTest, ::testing::Values(
    FlagCase{"ln 0", RawLn, BitsOf(0.0L), kZeroDivideFlag},
    FlagCase{"ln -0", RawLn, BitsOf(-0.0L), kZeroDivideFlag},
    FlagCase{"ln -1", RawLn, BitsOf(-1.0L), kInvalidFlag},
    FlagCase{"ln -inf", RawLn, BitsOf(-kInf), kInvalidFlag},
    FlagCase{"ln sNaN", RawLn, kSignallingNaN, kInvalidFlag},
    FlagCase{"ln NaN", RawLn, BitsOf(kNaN), 0},
    FlagCase{"ln 0.95", RawLn, BitsOf(0.95L), 0},
    FlagCase{"ln kMin", RawLn, BitsOf(kMin), 0},
    FlagCase{"ln inf", RawLn, BitsOf(kInf), 0},
    FlagCase{"2^sNaN - 1", RawExp2Minus1, kSignallingNaN, kInvalidFlag},
    FlagCase{"2^NaN - 1", RawExp2Minus1, BitsOf(kNaN), 0},
    FlagCase{"2^-0.5 - 1", RawExp2Minus1, BitsOf(-0.5L), 0},
    FlagCase{"2^kMin - 1", RawExp2Minus1, BitsOf(kMin), 0}));

TEST_F(ExtendedTest, UnderflowDenormalInexactAndInfiniteValuesNeverFault)
{
    const X tiny = X::Raw(Ext80(kMin));
    EXPECT_EQ(Host((tiny * tiny).Value()), 0.0L);
    EXPECT_GT(Host((tiny / X(4.0)).Value()), 0.0L); // denormal
    EXPECT_EQ(Store(X::Raw(Ext80(1e-400L))), 0.0);
    EXPECT_EQ(Store(X(DBL_MIN) / X(4.0)), DBL_MIN / 4); // denormal double
    EXPECT_EQ(Store(X(1.0) / X(3.0)), 1.0 / 3.0);
    EXPECT_EQ(Store(Scale(X(1.0), X(-20000.0))), 0.0);
    // Infinity is no finite value out of range, and ln 1 and ln ∞ are exact.
    EXPECT_EQ(Store(X::Raw(Ext80(kInf))), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Host(Ln(X(1.0)).Value()), 0.0L);
    EXPECT_EQ(Host(Ln(X::Raw(Ext80(kInf))).Value()), kInf);
}

TEST_F(ExtendedTest, ExpressionsKeepExtendedPrecisionUntilStored)
{
    // 1 + 2^-60 exists in extended precision but not in double.
    const X sum = X(1.0) + X(std::ldexp(1.0, -60));
    EXPECT_GT(Host(sum.Value()), 1.0L);
    EXPECT_EQ(Store(sum), 1.0);
    // 64-bit significand: 1 + 2^-63 is still distinct from 1.
    EXPECT_GT(Host((X(1.0) + X(std::ldexp(1.0, -63))).Value()), 1.0L);
}

TEST_F(ExtendedTest, MaskedFlagsLeftBehindDoNotFaultLaterOperations)
{
    (void)(X(1.0) / X(3.0));                // precision
    (void)(X::Raw(Ext80(kMin)) * X(1e-10));    // underflow
    EXPECT_NE(arith::Status() & (kPrecisionFlag | kUnderflowFlag), 0);
    EXPECT_EQ(Store(X(2.0) + X(2.0)), 4.0);
}

TEST_F(ExtendedTest, ControlWordIsTheProgramsWithFaultsRaisedInSoftware)
{
    EXPECT_EQ(CurrentControlWord(), 0x133F);
    EXPECT_EQ(CurrentControlWord() & 0x0F00, kControlWord & 0x0F00); // precision and rounding
}

TEST_F(ExtendedTest, UncheckedRunsTellThatSomethingFaulted)
{
    const volatile double zero = 0.0, four = 4.0; // known only at run time, as in RunFaultsHalfWay
    arith::ClearFlags();
    EXPECT_THROW(FaultsHalfWay<Unchecked>(zero), UncheckedFault);
    arith::ClearFlags();
    EXPECT_EQ(FaultsHalfWay<Unchecked>(four), 1.25);
}

TEST_F(ExtendedTest, UncheckedRunsSeeTheFaultsOfTheLogarithm)
{
    const volatile double zero = 0.0, minusOne = -1.0, one = 1.0, two = 2.0; // known only at run time
    arith::ClearFlags();
    EXPECT_THROW(LogarithmHalfWay<Unchecked>(zero, one, two), UncheckedFault);
    arith::ClearFlags();
    EXPECT_THROW(LogarithmHalfWay<Unchecked>(minusOne, one, two), UncheckedFault);
    arith::ClearFlags();
    EXPECT_EQ(LogarithmHalfWay<Unchecked>(one, one, two), 0.0); // ln 1 = 0 exactly
    EXPECT_EQ(arith::Status() & kFaultFlags, 0);
}

TEST_F(ExtendedTest, RunCheckedReturnsTheCleanResult)
{
    // Its faults are rows of the fault table.
    EXPECT_EQ(RunFaultsHalfWay(4.0), 1.25);
    EXPECT_EQ(RunLogarithmHalfWay(1.0, 1.0, 3.0), 0.0);
    EXPECT_EQ(RunExponentHalfWay(1.0, 1.0, 2.0), 0.5); // 2^1 − 1 = 1 exactly
}

} // namespace
} // namespace rendite
