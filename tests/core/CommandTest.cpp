// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The calculation command on texts no case file can hold: pasted megabytes.
// Each ends with a caption or one of the program's errors.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "command/CalculationCommand.h"
#include "extended/FloatEnvironment.h"
#include "extended/Exception.h"
#include "extended/FloatFault.h"

namespace rendite {
namespace {

const std::size_t kMegabyte = 1 << 20;

class HugeFieldTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
    BondInputs inputs;
};

TEST_F(HugeFieldTest, AMegabyteOfDigitsOverflowsTheExtendedRange)
{
    EXPECT_THROW(RunCalculation(inputs, std::string(kMegabyte, '9'), "10", "95"), EOverflow);
    EXPECT_EQ(inputs.Rate, 0.0); // the store never happened
}

TEST_F(HugeFieldTest, AMegabyteOfDecimalZerosReadsAsZero)
{
    const std::string tiny = "0." + std::string(kMegabyte, '0') + "1";
    EXPECT_EQ(RunCalculation(inputs, "5", tiny, "95").Caption, "Eingabe fehlt!");
    EXPECT_EQ(inputs.Years, 0.0);
}

TEST_F(HugeFieldTest, AMegabyteOfDecimalsAfterAPointStillReadsTheLeadingDigits)
{
    // Many decimal places scale the digits down again: 5.000…0 is 5 while it
    // fits the extended range.
    const std::string five = "5." + std::string(4000, '0');
    EXPECT_EQ(RunCalculation(inputs, five, "10", "95").Caption, "Rendite =  5.67%");
    EXPECT_THROW(RunCalculation(inputs, "5." + std::string(kMegabyte, '0'), "10", "95"), EOverflow);
}

TEST_F(HugeFieldTest, AMegabyteOfBlanksIsAnEmptyField)
{
    EXPECT_EQ(RunCalculation(inputs, std::string(kMegabyte, ' '), "10", "100").Caption, "Rendite = -0.00%");
}

TEST_F(HugeFieldTest, AMegabyteOfOtherBytesIsNoNumber)
{
    const CommandResult result = RunCalculation(inputs, "5", "10", std::string(kMegabyte, '\x80'));
    EXPECT_EQ(result.Caption, "Eingabe ungültig!");
    EXPECT_EQ(result.InvalidField, InputField::Price);
}

TEST_F(HugeFieldTest, AnExponentBeyondTheRangeOverflowsOrVanishesUnlessTheDigitsAreZero)
{
    EXPECT_THROW(RunCalculation(inputs, "5", "10", "1e99999"), EOverflow);
    EXPECT_EQ(RunCalculation(inputs, "5", "10", "0e99999").Caption, "Eingabe fehlt!");
    EXPECT_EQ(RunCalculation(inputs, "5", "1e-99999", "95").Caption, "Eingabe fehlt!");
}

TEST_F(HugeFieldTest, AMegabyteLongExponentSaturatesInsteadOfWrapping)
{
    // 7…7 taken modulo 2^32 would be an ordinary exponent, here or negated.
    const std::string sevens(kMegabyte, '7');
    EXPECT_THROW(RunCalculation(inputs, "5", "10", "1e" + sevens), EOverflow);
    EXPECT_EQ(inputs.Years, 10.0); // read before the price overflowed
    EXPECT_EQ(inputs.Price, 0.0);
    EXPECT_EQ(RunCalculation(inputs, "5", "10", "1e-" + sevens).Caption, "Eingabe fehlt!");
    EXPECT_EQ(inputs.Price, 0.0);
    EXPECT_FALSE(std::signbit(inputs.Price));
    EXPECT_EQ(RunCalculation(inputs, "5", "10", "-0e" + sevens).Caption, "Eingabe fehlt!");
    EXPECT_TRUE(std::signbit(inputs.Price));
}

TEST(CommandFieldTest, NamesTheFieldThatIsNoNumberAndKeepsTheLaterValues)
{
    ResetFloatEnvironment();
    BondInputs inputs{1, 2, 3};
    const CommandResult result = RunCalculation(inputs, "4", "5x", "6");
    EXPECT_EQ(result.Caption, "Eingabe ungültig!");
    EXPECT_EQ(result.InvalidField, InputField::Years);
    EXPECT_EQ(inputs.Rate, 4.0);
    EXPECT_EQ(inputs.Years, 2.0);
    EXPECT_EQ(inputs.Price, 3.0);
    EXPECT_EQ(RunCalculation(inputs, "5", "10", "95").InvalidField, std::nullopt);
}

} // namespace
} // namespace rendite
