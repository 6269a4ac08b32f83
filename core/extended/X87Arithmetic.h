// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "extended/FloatEnvironment.h"
#include "extended/Float80.h"
#include "extended/SoftExtended.h"
#include "extended/X87.h"

// The extended arithmetic on the x87 itself: the value is the compiler's
// long double, every basic operation one x87 instruction, and the status
// word is the hardware's, read with the barriers of X87.h so that nothing is
// folded or moved across a read.
//
// ln and 2^x − 1 are the exceptions: they come from the integer code
// (SoftExtended.h), whose last bit is one definition, where fyl2x's and f2xm1's
// are this processor's. The faults the integer code reports are set in the
// status word, as the instruction would have set them, so both policies see
// them at that operation.

namespace rendite::arith {

using Extended = long double;

inline constexpr bool kSoftware = false;

inline Extended Opaque(Extended x) noexcept { return x87::Opaque(x); }
inline unsigned StatusAfter(Extended x) noexcept { return x87::StatusAfter(x); }
inline unsigned StatusAfter(double d) noexcept { return x87::StatusAfter(d); }
inline unsigned Status() noexcept { return x87::Status(); }
inline void ClearFlags() noexcept { x87::ClearFlags(); }
inline void ClearFaultFlags(unsigned short faults) noexcept { x87::ClearFaultFlags(faults); }

inline Extended FromDouble(double d) noexcept { return d; }
inline double ToDouble(Extended x) noexcept { return static_cast<double>(x); }
inline Extended Add(Extended a, Extended b) noexcept { return a + b; }
inline Extended Subtract(Extended a, Extended b) noexcept { return a - b; }
inline Extended Multiply(Extended a, Extended b) noexcept { return a * b; }
inline Extended Divide(Extended a, Extended b) noexcept { return a / b; }
inline Extended Negate(Extended a) noexcept { return -a; }
inline Extended Abs(Extended a) noexcept { return __builtin_fabsl(a); }
inline bool Less(Extended a, Extended b) noexcept { return a < b; }
inline bool LessEqual(Extended a, Extended b) noexcept { return a <= b; }
inline Extended Log2E() noexcept { return x87::Log2E(); }
inline Extended RoundToInteger(Extended x) noexcept { return x87::RoundToInteger(x); }
inline Extended Scale(Extended x, Extended k) noexcept { return x87::Scale(x, k); }

// Not-a-numbers and the encodings the x87 does not support (unnormals,
// pseudo-infinities) alike: both compare unordered.
inline bool IsNaN(Extended x) noexcept { return x != x; }
inline bool IsFinite(Extended x) noexcept { return __builtin_isfinite(x); }
inline bool IsZero(Extended x) noexcept { return x == 0; }
inline bool SignBit(Extended x) noexcept { return __builtin_signbit(x); }

// The bits of `x`, as the x87 keeps them in memory. The 10-byte store is
// read back in the widths of the fields, 8 bytes and then 2, each within
// it: a load that reaches past a store cannot take its bytes from the store
// queue and waits until they are in the cache, behind every instruction
// before it (a compiler left to itself reads the last field's word with
// its padding).
inline Float80 ToBits(Extended x) noexcept
{
    struct {
        std::uint64_t significand;
        std::uint16_t signExponent;
    } memory;
    asm("fstpt %0" : "=m"(memory) : "t"(x) : "st");
    unsigned signExponent;
    asm("movzwl %1, %0" : "=r"(signExponent) : "m"(memory.signExponent));
    return {memory.significand, static_cast<std::uint16_t>(signExponent)};
}

// The value of `bits`, stored in its two fields and loaded once.
inline Extended FromBits(Float80 bits) noexcept
{
    struct {
        std::uint64_t significand;
        std::uint16_t signExponent;
    } memory = {bits.significand, bits.signExponent};
    Extended x;
    asm("fldt %1" : "=t"(x) : "m"(memory));
    return x;
}

// ln x and 2^x − 1 in the integer code (see above).
namespace detail {

// `result` with the faults among `flags` set in the status word. Faults are
// rare (the logarithm of zero or of a negative, a signalling or unsupported
// operand): the common path leaves the environment alone.
inline Extended WithFaults(Extended result, unsigned flags) noexcept
{
    const auto faults = static_cast<unsigned short>(flags & kFaultFlags);
    if (faults != 0) [[unlikely]]
        return x87::RaiseFlags(result, faults);
    return result;
}

} // namespace detail

inline Extended Ln(Extended x) noexcept
{
    unsigned flags = 0;
    const Float80 result = soft::Ln(ToBits(x), flags);
    return detail::WithFaults(FromBits(result), flags);
}
// ln of a double, read by the integer code from the double's bits rather
// than through the x87 and memory: the conversion is exact either way, and
// soft::FromDouble raises what fld does.
inline Extended LnOfDouble(double d) noexcept
{
    unsigned flags = 0;
    const Float80 result = soft::Ln(soft::FromDouble(d, flags), flags);
    return detail::WithFaults(FromBits(result), flags);
}
inline Extended Exp2Minus1(Extended x) noexcept
{
    unsigned flags = 0;
    const Float80 result = soft::Exp2Minus1(ToBits(x), flags);
    return detail::WithFaults(FromBits(result), flags);
}

// significand × 2^exponent, a normal extended value (significand with its
// top bit set), at compile time: exact, as every factor is a power of two.
constexpr Extended MakeExtended(std::uint64_t significand, int exponent) noexcept
{
    Extended value = static_cast<Extended>(significand);
    for (; exponent >= 63; exponent -= 63)
        value *= static_cast<Extended>(std::uint64_t{1} << 63);
    for (; exponent <= -63; exponent += 63)
        value /= static_cast<Extended>(std::uint64_t{1} << 63);
    return exponent >= 0 ? value * static_cast<Extended>(std::uint64_t{1} << exponent)
                         : value / static_cast<Extended>(std::uint64_t{1} << -exponent);
}

// Resets the FPU (empty register stack, flags cleared) and loads `word`.
inline void ResetEnvironment(unsigned short word) noexcept
{
    // Callers hold no value on the x87 stack here: the ABI leaves it empty
    // across calls, so fninit discards nothing of theirs.
    asm volatile("fninit\n\tfldcw %0" : : "m"(word));
}

inline unsigned short ControlWord() noexcept
{
    unsigned short word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word & 0x1F3F; // without the reserved bits, which read as set on some FPUs
}

} // namespace rendite::arith
