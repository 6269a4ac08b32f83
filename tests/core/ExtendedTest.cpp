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

#include "extended/Extended.h"

namespace rendite {
namespace {

using X = Ext<Checked>;

const long double kInf = std::numeric_limits<long double>::infinity();
const long double kNaN = std::numeric_limits<long double>::quiet_NaN();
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
    EXPECT_EQ(x87::Status() & 0xFF, 0) << c.operation; // no exception or stack-fault flag left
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
    FaultCase{"inf - inf", [] { (void)(X::Raw(kInf) - X::Raw(kInf)); }, "EInvalidOp"},
    FaultCase{"inf + -inf", [] { (void)(X::Raw(kInf) + X::Raw(-kInf)); }, "EInvalidOp"},
    FaultCase{"0 * inf", [] { (void)(X(0.0) * X::Raw(kInf)); }, "EInvalidOp"},
    FaultCase{"inf / -inf", [] { (void)(X::Raw(kInf) / X::Raw(-kInf)); }, "EInvalidOp"},
    FaultCase{"ln -1", [] { (void)Ln(X(-1.0)); }, "EInvalidOp"},
    // A not-a-number operand, in every operation.
    FaultCase{"NaN + 1", [] { (void)(X::Raw(kNaN) + X(1.0)); }, "EInvalidOp"},
    FaultCase{"2 * NaN", [] { (void)(X(2.0) * X::Raw(kNaN)); }, "EInvalidOp"},
    FaultCase{"NaN < 1", [] { (void)(X::Raw(kNaN) < X(1.0)); }, "EInvalidOp"},
    FaultCase{"1 <= NaN", [] { (void)(X(1.0) <= X::Raw(kNaN)); }, "EInvalidOp"},
    FaultCase{"ln NaN", [] { (void)Ln(X::Raw(kNaN)); }, "EInvalidOp"},
    FaultCase{"round NaN", [] { (void)RoundToInteger(X::Raw(kNaN)); }, "EInvalidOp"},
    FaultCase{"2^NaN - 1", [] { (void)Exp2Minus1(X::Raw(kNaN)); }, "EInvalidOp"},
    FaultCase{"1 scaled by 2^NaN", [] { (void)Scale(X(1.0), X::Raw(kNaN)); }, "EInvalidOp"},
    FaultCase{"NaN stored", [] { (void)Store(X::Raw(kNaN)); }, "EInvalidOp"},
    // Results beyond the extended range, and stores beyond the double range.
    FaultCase{"LDBL_MAX * 2", [] { (void)(X::Raw(LDBL_MAX) * X(2.0)); }, "EOverflow"},
    FaultCase{"LDBL_MAX + LDBL_MAX", [] { (void)(X::Raw(LDBL_MAX) + X::Raw(LDBL_MAX)); }, "EOverflow"},
    FaultCase{"LDBL_MAX / 0.5", [] { (void)(X::Raw(LDBL_MAX) / X(0.5)); }, "EOverflow"},
    FaultCase{"1 scaled by 2^16384", [] { (void)Scale(X(1.0), X(16384.0)); }, "EOverflow"},
    FaultCase{"DBL_MAX * 2 stored", [] { (void)Store(X(DBL_MAX) * X(2.0)); }, "EOverflow"},
    FaultCase{"-1e400 stored", [] { (void)Store(X::Raw(-1e400L)); }, "EOverflow"},
    // The first fault of an expression is the one raised.
    FaultCase{"0 / 0 * LDBL_MAX * 4 / 0", [] { (void)(X(0.0) / X(0.0) * X::Raw(LDBL_MAX) * X(4.0) / X(0.0)); },
              "EInvalidOp"},
    FaultCase{"LDBL_MAX * 4 / 0 + NaN", [] { (void)(X::Raw(LDBL_MAX) * X(4.0) / X(0.0) + X::Raw(kNaN)); },
              "EOverflow"},
    // Run unchecked first, then again checked: the fault of the operation.
    FaultCase{"RunChecked: 1 / 0", [] { (void)RunFaultsHalfWay(0.0); }, "EZeroDivide"},
    FaultCase{"RunChecked: 1 / NaN", [] { (void)RunFaultsHalfWay(kNaNDouble); }, "EInvalidOp"},
    FaultCase{"RunChecked: 1 / 1e-310 stored", [] { (void)RunFaultsHalfWay(1e-310); }, "EOverflow"}));

TEST_F(ExtendedTest, UnderflowDenormalInexactAndInfiniteValuesNeverFault)
{
    const X tiny = X::Raw(LDBL_MIN);
    EXPECT_EQ((tiny * tiny).Value(), 0.0L);
    EXPECT_GT((tiny / X(4.0)).Value(), 0.0L); // denormal
    EXPECT_EQ(Store(X::Raw(1e-400L)), 0.0);
    EXPECT_EQ(Store(X(DBL_MIN) / X(4.0)), DBL_MIN / 4); // denormal double
    EXPECT_EQ(Store(X(1.0) / X(3.0)), 1.0 / 3.0);
    EXPECT_EQ(Store(Scale(X(1.0), X(-20000.0))), 0.0);
    // Infinity is no finite value out of range, and ln 1 and ln ∞ are exact.
    EXPECT_EQ(Store(X::Raw(kInf)), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Ln(X(1.0)).Value(), 0.0L);
    EXPECT_EQ(Ln(X::Raw(kInf)).Value(), kInf);
}

TEST_F(ExtendedTest, ExpressionsKeepExtendedPrecisionUntilStored)
{
    // 1 + 2^-60 exists in extended precision but not in double.
    const X sum = X(1.0) + X(std::ldexp(1.0, -60));
    EXPECT_GT(sum.Value(), 1.0L);
    EXPECT_EQ(Store(sum), 1.0);
    // 64-bit significand: 1 + 2^-63 is still distinct from 1.
    EXPECT_GT((X(1.0) + X(std::ldexp(1.0, -63))).Value(), 1.0L);
}

TEST_F(ExtendedTest, MaskedFlagsLeftBehindDoNotFaultLaterOperations)
{
    (void)(X(1.0) / X(3.0));                // precision
    (void)(X::Raw(LDBL_MIN) * X(1e-10));    // underflow
    EXPECT_NE(x87::Status() & (kPrecisionFlag | kUnderflowFlag), 0);
    EXPECT_EQ(Store(X(2.0) + X(2.0)), 4.0);
}

TEST_F(ExtendedTest, ControlWordIsTheProgramsWithFaultsRaisedInSoftware)
{
    EXPECT_EQ(kControlWord, 0x1332);
    EXPECT_EQ(CurrentControlWord(), 0x133F);
    EXPECT_EQ(CurrentControlWord() & 0x0F00, kControlWord & 0x0F00); // precision and rounding
}

TEST_F(ExtendedTest, UncheckedRunsTellThatSomethingFaulted)
{
    const volatile double zero = 0.0, four = 4.0; // known only at run time, as in RunFaultsHalfWay
    x87::ClearFlags();
    EXPECT_THROW(FaultsHalfWay<Unchecked>(zero), UncheckedFault);
    x87::ClearFlags();
    EXPECT_EQ(FaultsHalfWay<Unchecked>(four), 1.25);
}

TEST_F(ExtendedTest, RunCheckedReturnsTheCleanResult)
{
    // Its faults are rows of the fault table.
    EXPECT_EQ(RunFaultsHalfWay(4.0), 1.25);
}

} // namespace
} // namespace rendite
