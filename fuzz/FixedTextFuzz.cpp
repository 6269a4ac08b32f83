// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// FixedText on any extended value, width and decimals: never faults, never
// more than 255 characters, the shape the writing rules give, and the text
// reads back through ReadNumber within half a unit of its last digit that
// counts (FixedTextCheck).
//
// Input: 10 bytes of an 80-bit extended value (little-endian, as the x87
// stores it), 2 bytes of width (signed), 2 bytes of decimals (unsigned,
// taken modulo 300 so that the clamp at 216 is crossed); missing bytes are
// zero.
//
// Valid extended values are the encodings the x87 produces: normals with the
// explicit integer bit set, denormals and zeros with it clear, infinities,
// and NaNs, quiet or signalling. The other encodings (pseudo-denormals,
// unnormals, pseudo-infinities, pseudo-NaNs) arise from no operation; they
// are mapped to valid ones: a pseudo-denormal to the normal of equal value,
// the rest by setting the integer bit.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FixedTextCheck.h"
#include "FuzzCheck.h"
#include "extended/FloatEnvironment.h"
#include "numtext/FixedText.h"

using namespace rendite;
using namespace rendite::fuzz;

namespace {

// The 10 bytes as a valid extended value.
long double ValidExtended(const std::uint8_t* bytes)
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const std::uint64_t integerBit = 1ull << 63;
    if ((signAndExponent & 0x7FFF) == 0) {
        if (significand & integerBit) // pseudo-denormal: the same value with exponent 1
            signAndExponent |= 1;
    } else {
        significand |= integerBit;
    }
    long double value = 0;
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&value) + 8, &signAndExponent, 2);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ResetFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t bytes[14] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    const long double value = ValidExtended(bytes);
    std::int16_t width;
    std::uint16_t decimals;
    std::memcpy(&width, bytes + 10, 2);
    std::memcpy(&decimals, bytes + 12, 2);
    decimals %= 300;

    const std::string call = Format("FixedText(%La, %d, %d)", value, width, decimals);
    std::string text;
    try {
        text = FixedText(value, width, decimals);
    } catch (const Exception& error) {
        Fail(call + " raised " + error.ClassName() + "; it never faults");
    }
    CheckFloatUnit(call.c_str());
    const std::string problem = FixedTextProblem(value, width, decimals, text);
    if (!problem.empty())
        Fail(call + " = '" + Escape(text) + "': " + problem);
    return 0;
}
