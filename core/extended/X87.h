// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The few x87 instructions the x87 build needs that C++ has no operator for,
// and the barriers that keep the optimiser from folding or moving values
// across a read of the status word. Ln and Exp2Minus1 are not among what the
// program computes with: every build takes ln and 2^x − 1 from the integer
// code (soft::Ln, soft::Exp2Minus1), whose results are correctly rounded;
// the instructions are here as the baseline the benchmarks time and the
// fuzz target's sanity check.

namespace rendite::x87 {

// The status word, once every x87 instruction issued so far has completed.
inline unsigned short Status() noexcept
{
    unsigned short status;
    asm volatile("fnstsw %0" : "=a"(status));
    return status;
}

// The status word once `value` has been computed.
inline unsigned short StatusAfter(long double value) noexcept
{
    unsigned short status;
    asm volatile("fnstsw %0" : "=a"(status) : "t"(value));
    return status;
}

// The status word once `value` has been stored as a double.
inline unsigned short StatusAfter(double value) noexcept
{
    unsigned short status;
    asm volatile("fnstsw %0" : "=a"(status) : "xm"(value));
    return status;
}

inline void ClearFlags() noexcept { asm volatile("fnclex"); }

// `value`, once `flags` (exception flags) are set in the status word, as if
// the instruction that gave it had raised them. The environment is stored
// and loaded whole (fnstenv leaves every exception masked, fldenv restores
// the control word), with `value` held in st(0) throughout, so the tag word
// loaded back is the one stored. The status reads after it take `value` as
// their operand, which keeps them after it.
inline long double RaiseFlags(long double value, unsigned short flags) noexcept
{
    struct {
        unsigned short control, unused0, status, unused1;
        unsigned char rest[20];
    } environment;
    asm volatile("fnstenv %1\n\t"
                 "orw %3, %2\n\t"
                 "fldenv %1"
                 : "+t"(value), "=m"(environment), "=m"(environment.status)
                 : "r"(flags));
    return value;
}

// Clears the exception flags if a fault flag is set. Cheaper than ClearFlags
// where they are almost always clear already: reading the word costs less
// than clearing it.
inline void ClearFaultFlags(unsigned short faults) noexcept
{
    if (Status() & faults) [[unlikely]]
        ClearFlags();
}

// `value` as the optimiser can no longer see through: it is neither folded
// with its neighbours nor computed after this point.
inline long double Opaque(long double value) noexcept
{
    asm volatile("" : "+t"(value));
    return value;
}

// fldln2; fxch; fyl2x: ln 2 × log2 x as the x87 computes it (not always
// correctly rounded). For benchmarks and tests only.
inline long double Ln(long double x) noexcept
{
    long double result;
    asm("fldln2\n\tfxch\n\tfyl2x" : "=t"(result) : "0"(x) : "st(1)");
    return result;
}

// log2 e, as the FPU holds it. Loaded where it is used (volatile, so not
// hoisted): the constant costs less than a value kept in memory across the
// calls around it, which the x87 stores and loads in ten bytes.
inline long double Log2E() noexcept
{
    long double result;
    asm volatile("fldl2e" : "=t"(result));
    return result;
}

// x rounded to an integer in the current rounding mode (nearest, ties to even).
inline long double RoundToInteger(long double x) noexcept
{
    long double result;
    asm("frndint" : "=t"(result) : "0"(x));
    return result;
}

// f2xm1: 2^x − 1 for |x| ≤ 1 as the x87 computes it. For benchmarks and
// tests only.
inline long double Exp2Minus1(long double x) noexcept
{
    long double result;
    asm("f2xm1" : "=t"(result) : "0"(x));
    return result;
}

// x × 2^k for an integral k.
inline long double Scale(long double x, long double k) noexcept
{
    long double result;
    asm("fscale" : "=t"(result) : "0"(x), "u"(k));
    return result;
}

} // namespace rendite::x87
