// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "CaseText.h"
#include "extended/Exception.h"
#include "extended/FloatEnvironment.h"

// What every fuzz target shares: how a broken property is reported, the
// named outcomes, and the state the x87 unit must be left in.

namespace rendite::fuzz {

using cases::Escape;
using cases::Format;

// Reports a broken property with what was being checked and stops the run,
// so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "\nFINDING: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// True for the errors the arithmetic and the solver may end with.
inline bool IsNamedError(const Exception& error)
{
    const std::string_view name = error.ClassName();
    return name == "EInvalidOp" || name == "EZeroDivide" || name == "EOverflow" || name == "ENoConvergence";
}

// The x87 unit as every call must leave it: the program's control word and
// an empty register stack (a value left behind would overflow the stack
// some calls later).
inline void CheckFloatUnit(const char* after)
{
    struct {
        std::uint16_t Control, Unused1, Status, Unused2, Tags, Unused3;
        std::uint32_t Rest[4];
    } environment;
    asm volatile("fnstenv %0" : "=m"(environment));
    asm volatile("fldcw %0" : : "m"(environment.Control)); // fnstenv masked every exception
    if ((environment.Control & 0x1F3F) != kHardwareControlWord)
        Fail(Format("control word 0x%04X after %s", environment.Control, after));
    if (environment.Tags != 0xFFFF)
        Fail(Format("x87 register stack not empty after %s (tag word 0x%04X)", after, environment.Tags));
}

// The bit pattern of a double, for messages.
inline std::string Bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Format("%a [0x%016llX]", value, static_cast<unsigned long long>(bits));
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

} // namespace rendite::fuzz
