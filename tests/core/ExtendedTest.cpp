// The checked arithmetic at the shipped optimisation level: every fault is
// raised by the operation that causes it, even where all operands are
// compile-time constants (so nothing was folded away), and nothing but
// invalid operation, division by zero and overflow faults.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "extended/Extended.h"

namespace rendite {
namespace {

using X = Ext<Checked>;

const long double kInf = std::numeric_limits<long double>::infinity();
const long double kNaN = std::numeric_limits<long double>::quiet_NaN();

class ExtendedTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
};

TEST_F(ExtendedTest, DivisionOfNonZeroByZeroIsZeroDivide)
{
    EXPECT_THROW(X(1.0) / X(0.0), EZeroDivide);
    EXPECT_THROW(X(-3.5) / X(-0.0), EZeroDivide);
}

TEST_F(ExtendedTest, OperationsWithoutResultAreInvalid)
{
    EXPECT_THROW(X(0.0) / X(0.0), EInvalidOp);
    EXPECT_THROW(X::Raw(kInf) - X::Raw(kInf), EInvalidOp);
    EXPECT_THROW(X::Raw(kInf) + X::Raw(-kInf), EInvalidOp);
    EXPECT_THROW(X(0.0) * X::Raw(kInf), EInvalidOp);
    EXPECT_THROW(X::Raw(kInf) / X::Raw(-kInf), EInvalidOp);
}

TEST_F(ExtendedTest, NotANumberOperandIsInvalid)
{
    EXPECT_THROW(X::Raw(kNaN) + X(1.0), EInvalidOp);
    EXPECT_THROW(X(2.0) * X::Raw(kNaN), EInvalidOp);
    EXPECT_THROW((void)(X::Raw(kNaN) < X(1.0)), EInvalidOp);
    EXPECT_THROW((void)(X(1.0) <= X::Raw(kNaN)), EInvalidOp);
    EXPECT_THROW(Ln(X::Raw(kNaN)), EInvalidOp);
}

TEST_F(ExtendedTest, ResultBeyondExtendedRangeOverflows)
{
    const X huge = X::Raw(LDBL_MAX);
    EXPECT_THROW(huge * X(2.0), EOverflow);
    EXPECT_THROW(huge + huge, EOverflow);
    EXPECT_THROW(huge / X(0.5), EOverflow);
    EXPECT_THROW(Scale(X(1.0), X(16384.0)), EOverflow);
}

TEST_F(ExtendedTest, StoringBeyondDoubleRangeOverflows)
{
    EXPECT_THROW(Store(X(DBL_MAX) * X(2.0)), EOverflow);
    EXPECT_THROW(Store(X::Raw(-1e400L)), EOverflow);
    // Infinity itself is no finite value out of range.
    EXPECT_EQ(Store(X::Raw(kInf)), std::numeric_limits<double>::infinity());
}

TEST_F(ExtendedTest, UnderflowDenormalAndInexactNeverFault)
{
    const X tiny = X::Raw(LDBL_MIN);
    EXPECT_EQ((tiny * tiny).Value(), 0.0L);
    EXPECT_GT((tiny / X(4.0)).Value(), 0.0L); // denormal
    EXPECT_EQ(Store(X::Raw(1e-400L)), 0.0);
    EXPECT_EQ(Store(X(DBL_MIN) / X(4.0)), DBL_MIN / 4); // denormal double
    EXPECT_EQ(Store(X(1.0) / X(3.0)), 1.0 / 3.0);
    EXPECT_EQ(Store(Scale(X(1.0), X(-20000.0))), 0.0);
}

TEST_F(ExtendedTest, LogarithmOfZeroDividesAndOfNegativeIsInvalid)
{
    EXPECT_THROW(Ln(X(0.0)), EZeroDivide);
    EXPECT_THROW(Ln(X(-0.0)), EZeroDivide);
    EXPECT_THROW(Ln(X(-1.0)), EInvalidOp);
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

TEST_F(ExtendedTest, AFaultResetsTheEnvironmentForTheNextOperation)
{
    EXPECT_THROW(X(1.0) / X(0.0), EZeroDivide);
    EXPECT_EQ(CurrentControlWord(), kHardwareControlWord);
    EXPECT_EQ(x87::Status() & 0x3F, 0);
    EXPECT_EQ(Store(X(6.0) / X(3.0)), 2.0);
}

TEST_F(ExtendedTest, TheFirstFaultOfAnExpressionIsTheOneRaised)
{
    // 0/0 comes before the overflow and the division by zero that follow it.
    EXPECT_THROW((void)(X(0.0) / X(0.0) * X::Raw(LDBL_MAX) * X(4.0) / X(0.0)), EInvalidOp);
    EXPECT_THROW((void)(X::Raw(LDBL_MAX) * X(4.0) / X(0.0) + X::Raw(kNaN)), EOverflow);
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

// A computation that faults somewhere in the middle, under either policy.
template <class P>
double FaultsHalfWay(double divisor)
{
    using E = Ext<P>;
    const double quotient = Store(E(1.0) / E(divisor));
    P::Verify(quotient);
    return Store(E(quotient) + E(1.0));
}

TEST_F(ExtendedTest, UncheckedRunsTellThatSomethingFaulted)
{
    x87::ClearFlags();
    EXPECT_THROW(FaultsHalfWay<Unchecked>(0.0), UncheckedFault);
    x87::ClearFlags();
    EXPECT_EQ(FaultsHalfWay<Unchecked>(4.0), 1.25);
}

TEST_F(ExtendedTest, RunCheckedRaisesTheExactFaultOrReturnsTheCleanResult)
{
    const auto run = [](double divisor) {
        return RunChecked([=](auto policy) { return FaultsHalfWay<decltype(policy)>(divisor); });
    };
    EXPECT_EQ(run(4.0), 1.25);
    EXPECT_THROW(run(0.0), EZeroDivide);
    EXPECT_THROW(run(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(run(1e-310), EOverflow); // 1/1e-310 overflows the store
}

} // namespace
} // namespace rendite
