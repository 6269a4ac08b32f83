// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The operations of the extended arithmetic done by this machine's x87, one
// instruction each, with the exception flags that instruction raised: the
// oracle the integer-code arithmetic (soft::) is compared with. x86-64 only.
//
// Each function clears the flags, runs the instruction on operands already on
// the register stack and reads the status word, all in one asm statement, so
// that nothing else runs between and nothing is folded at compile time. The
// control word is the caller's: ResetFloatEnvironment() loads the program's
// (every exception masked in hardware).
//
// Operand order: a is st(0) and b st(1), and the instruction computes
// st(0) op st(1) into st(0) (`fsub %st(1), %st` is a − b).

#include "extended/Float80.h"

#include <cstdint>
#include <cstring>

namespace rendite::oracle {

struct X87Result {
    Float80 value;
    unsigned flags; // the status word's exception flags (kInvalidFlag … kPrecisionFlag)
};

inline long double ToLongDouble(Float80 x) noexcept
{
    long double v = 0;
    std::memcpy(&v, &x.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &x.signExponent, 2);
    return v;
}

inline Float80 FromLongDouble(long double v) noexcept
{
    Float80 x;
    std::memcpy(&x.significand, &v, 8);
    std::memcpy(&x.signExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return x;
}

#define RENDITE_X87_BINARY(name, instruction)                                                                     \
    inline X87Result name(Float80 a, Float80 b) noexcept                                                          \
    {                                                                                                             \
        long double r;                                                                                            \
        unsigned short status;                                                                                    \
        asm volatile("fnclex\n\t" instruction "\n\tfnstsw %%ax"                                                   \
                     : "=t"(r), "=a"(status)                                                                      \
                     : "0"(ToLongDouble(a)), "u"(ToLongDouble(b)));                                               \
        return {FromLongDouble(r), status & 0x3Fu};                                                               \
    }

RENDITE_X87_BINARY(Add, "fadd %%st(1), %%st")
RENDITE_X87_BINARY(Subtract, "fsub %%st(1), %%st")
RENDITE_X87_BINARY(Multiply, "fmul %%st(1), %%st")
RENDITE_X87_BINARY(Divide, "fdiv %%st(1), %%st")
RENDITE_X87_BINARY(Scale, "fscale")

#undef RENDITE_X87_BINARY

inline X87Result RoundToInteger(Float80 a) noexcept
{
    long double r;
    unsigned short status;
    asm volatile("fnclex\n\tfrndint\n\tfnstsw %%ax" : "=t"(r), "=a"(status) : "0"(ToLongDouble(a)));
    return {FromLongDouble(r), status & 0x3Fu};
}

// fld m64: the double's bits in, the extended value out.
inline X87Result Load(std::uint64_t doubleBits) noexcept
{
    long double r;
    unsigned short status;
    asm volatile("fnclex\n\tfldl %2\n\tfnstsw %%ax" : "=t"(r), "=a"(status) : "m"(doubleBits));
    return {FromLongDouble(r), status & 0x3Fu};
}

struct X87Stored {
    std::uint64_t bits; // of the double
    unsigned flags;
};

// fst m64.
inline X87Stored Store(Float80 a) noexcept
{
    std::uint64_t bits;
    unsigned short status;
    asm volatile("fnclex\n\tfstl %0\n\tfnstsw %%ax" : "=m"(bits), "=a"(status) : "t"(ToLongDouble(a)));
    return {bits, status & 0x3Fu};
}

struct X87Compared {
    bool less;
    bool lessEqual;
    bool equal;
    unsigned flags;
};

// fcomi (ordered: any not-a-number raises invalid) for a < b and a ≤ b, or
// fucomi (quiet: only a signalling one does) for a == b.
inline X87Compared Compare(Float80 a, Float80 b, bool quiet) noexcept
{
    bool below, zero, unordered;
    unsigned short status;
    if (quiet)
        asm volatile("fnclex\n\tfucomi %%st(1), %%st\n\tfnstsw %%ax"
                     : "=@ccb"(below), "=@ccz"(zero), "=@ccp"(unordered), "=a"(status)
                     : "t"(ToLongDouble(a)), "u"(ToLongDouble(b)));
    else
        asm volatile("fnclex\n\tfcomi %%st(1), %%st\n\tfnstsw %%ax"
                     : "=@ccb"(below), "=@ccz"(zero), "=@ccp"(unordered), "=a"(status)
                     : "t"(ToLongDouble(a)), "u"(ToLongDouble(b)));
    return {below && !zero && !unordered, (below || zero) && !unordered, zero && !unordered, status & 0x3Fu};
}

inline Float80 Log2E() noexcept
{
    long double r;
    asm volatile("fldl2e" : "=t"(r));
    return FromLongDouble(r);
}

} // namespace rendite::oracle
