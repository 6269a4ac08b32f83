// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include "extended/Arithmetic.h"
#include "extended/FloatEnvironment.h"
#include "extended/FloatFault.h"

// Extended-precision arithmetic with the program's fault rules: every
// operation is evaluated in 80-bit extended precision (Arithmetic.h: the x87
// or the same arithmetic in integer code), values are rounded to double only
// by Store, and invalid operation, division by zero and overflow are faults.
//
// The rules are carried by a policy:
//   Checked   reads the status word (the x87's, or the integer code's flags)
//             after every operation and raises the
//             fault at the operation that caused it. Operands and results
//             pass opaque barriers, so nothing is folded, and nothing moves
//             across a check.
//   Unchecked computes the same operations in the same order without
//             looking; the flags are sticky, and Verify tells at a chosen
//             point whether anything so far would have faulted. Screen is the
//             cheap check between: it only rejects values that are not finite.
//             On the x87 nothing stops the compiler from folding an
//             operation on constants, flags and all: it is for values known
//             at run time.
// The functions built on this have no state, so a caller can run Unchecked
// and, should Verify see a fault, run again Checked to raise it exactly
// (see RunChecked).

namespace rendite {

struct Checked {
    static constexpr bool kDefersFaults = false;

    static Extended Operand(Extended x) noexcept { return arith::Opaque(x); }

    // `r`, the result of one operation, once the operation proved clean.
    static Extended Result(Extended r)
    {
        r = arith::Opaque(r);
        const unsigned status = arith::StatusAfter(r);
        if (status & kFaultFlags) [[unlikely]]
            RaiseFloatFault(static_cast<unsigned short>(status));
        if (IsNaN(r)) [[unlikely]] // only a not-a-number operand gives one unflagged
            RaiseFloatFault(kInvalidFlag);
        return r;
    }

    static double Stored(double d)
    {
        const unsigned status = arith::StatusAfter(d);
        if (status & kFaultFlags) [[unlikely]]
            RaiseFloatFault(static_cast<unsigned short>(status));
        if (d != d) [[unlikely]]
            RaiseFloatFault(kInvalidFlag);
        return d;
    }

    static void Compared(Extended a, Extended b)
    {
        if (IsNaN(a) || IsNaN(b)) [[unlikely]]
            RaiseFloatFault(kInvalidFlag);
    }

    static void Verify(double) noexcept {}
    static void Screen(double) noexcept {}
    static void Screen(Extended) noexcept {}
};

// Thrown by Unchecked::Verify: some operation since the flags were cleared
// would have faulted. It never leaves RunChecked.
struct UncheckedFault {};

struct Unchecked {
    // The flags are read only at Verify, so the order of pure computations
    // between clearing them and Verify does not change what it sees.
    static constexpr bool kDefersFaults = true;

    static Extended Operand(Extended x) noexcept { return x; }
    static Extended Result(Extended r) noexcept { return r; }
    static double Stored(double d) noexcept { return d; }
    static void Compared(Extended, Extended) noexcept {}

    // Throws UncheckedFault when any operation since the flags were cleared,
    // up to the one that gave `value`, would have faulted.
    static void Verify(double value)
    {
        if ((arith::StatusAfter(value) & kFaultFlags) || value != value) [[unlikely]]
            throw UncheckedFault{};
    }

    // Throws UncheckedFault when `value` (double or extended) is not finite:
    // keeps not-a-numbers and infinities away from comparisons without
    // waiting for the status word. A finite value proves nothing by itself,
    // unless the operations behind it can only fault by overflowing (which
    // leaves an infinity that every later one keeps); otherwise Verify still
    // has to follow before a result is trusted.
    static void Screen(double value)
    {
        if (!__builtin_isfinite(value)) [[unlikely]]
            throw UncheckedFault{};
    }
    static void Screen(Extended value)
    {
        if (!IsFinite(value)) [[unlikely]]
            throw UncheckedFault{};
    }
};

// An extended-precision intermediate value under policy P. Doubles convert
// to it exactly; it becomes a double only through Store.
template <class P>
class Ext {
public:
    Ext(double d) noexcept : x_(arith::FromDouble(d)) {}
    static Ext Raw(Extended x) noexcept { return Ext(x, 0); }
    Extended Value() const noexcept { return x_; }

    friend Ext operator+(Ext a, Ext b) { return Raw(P::Result(arith::Add(P::Operand(a.x_), P::Operand(b.x_)))); }
    friend Ext operator-(Ext a, Ext b) { return Raw(P::Result(arith::Subtract(P::Operand(a.x_), P::Operand(b.x_)))); }
    friend Ext operator*(Ext a, Ext b) { return Raw(P::Result(arith::Multiply(P::Operand(a.x_), P::Operand(b.x_)))); }
    friend Ext operator/(Ext a, Ext b) { return Raw(P::Result(arith::Divide(P::Operand(a.x_), P::Operand(b.x_)))); }
    friend Ext operator-(Ext a) noexcept { return Raw(arith::Negate(a.x_)); }

    friend bool operator<(Ext a, Ext b) { P::Compared(a.x_, b.x_); return arith::Less(a.x_, b.x_); }
    friend bool operator<=(Ext a, Ext b) { P::Compared(a.x_, b.x_); return arith::LessEqual(a.x_, b.x_); }

private:
    Ext(Extended x, int) noexcept : x_(x) {}
    Extended x_;
};

// The value rounded to double, as every store does; overflow of the double
// range faults.
template <class P>
double Store(Ext<P> x)
{
    return P::Stored(arith::ToDouble(P::Operand(x.Value())));
}

template <class P>
Ext<P> Abs(Ext<P> x) noexcept
{
    return Ext<P>::Raw(arith::Abs(x.Value()));
}

// ln x; ln 0 is a division by zero, the logarithm of a negative an invalid operation.
template <class P>
Ext<P> Ln(Ext<P> x)
{
    return Ext<P>::Raw(P::Result(arith::Ln(P::Operand(x.Value()))));
}

// ln x of a double x: Ln(Ext<P>(x)), bit for bit and fault for fault; on
// the x87 the double's bits go to the integer code directly (LnOfDouble),
// not through the x87 and memory.
template <class P>
Ext<P> Ln(double x)
{
    return Ext<P>::Raw(P::Result(arith::LnOfDouble(x)));
}

template <class P>
Ext<P> Log2E() noexcept
{
    return Ext<P>::Raw(arith::Log2E());
}

template <class P>
Ext<P> RoundToInteger(Ext<P> x)
{
    return Ext<P>::Raw(P::Result(arith::RoundToInteger(P::Operand(x.Value()))));
}

template <class P>
Ext<P> Exp2Minus1(Ext<P> x)
{
    return Ext<P>::Raw(P::Result(arith::Exp2Minus1(P::Operand(x.Value()))));
}

template <class P>
Ext<P> Scale(Ext<P> x, Ext<P> k)
{
    return Ext<P>::Raw(P::Result(arith::Scale(P::Operand(x.Value()), P::Operand(k.Value()))));
}

// f(Unchecked{}) when it proves clean, otherwise f(Checked{}), which raises
// the fault at the operation that caused it. f must have no side effects
// other than its result or its exception.
template <class F>
auto RunChecked(F f)
{
    arith::ClearFaultFlags(kFaultFlags);
    try {
        return f(Unchecked{});
    } catch (const UncheckedFault&) {
    }
    arith::ClearFlags();
    return f(Checked{});
}

} // namespace rendite
