#pragma once

#include "extended/FloatEnvironment.h"
#include "extended/FloatFault.h"
#include "extended/X87.h"

// Extended-precision arithmetic with the program's fault rules: every
// operation is evaluated in x87 extended precision, values are rounded to
// double only by Store, and invalid operation, division by zero and overflow
// are faults.
//
// The rules are carried by a policy:
//   Checked   reads the status word after every operation and raises the
//             fault at the operation that caused it. Operands and results
//             pass opaque barriers, so nothing is folded, and nothing moves
//             across a check.
//   Unchecked computes the same operations in the same order without
//             looking; the x87 flags are sticky, and Verify tells at a chosen
//             point whether anything so far would have faulted. Screen is the
//             cheap check between: it only rejects values that are not finite.
//             Nothing stops the compiler from folding an operation on
//             constants, flags and all: it is for values known at run time.
// The functions built on this have no state, so a caller can run Unchecked
// and, should Verify see a fault, run again Checked to raise it exactly
// (see RunChecked).

namespace rendite {

struct Checked {
    static long double Operand(long double x) noexcept { return x87::Opaque(x); }

    // `r`, the result of one operation, once the operation proved clean.
    static long double Result(long double r)
    {
        r = x87::Opaque(r);
        const unsigned short status = x87::StatusAfter(r);
        if (status & kFaultFlags) [[unlikely]]
            RaiseFloatFault(status);
        if (r != r) [[unlikely]] // only a not-a-number operand gives one unflagged
            RaiseFloatFault(kInvalidFlag);
        return r;
    }

    static double Stored(double d)
    {
        const unsigned short status = x87::StatusAfter(d);
        if (status & kFaultFlags) [[unlikely]]
            RaiseFloatFault(status);
        if (d != d) [[unlikely]]
            RaiseFloatFault(kInvalidFlag);
        return d;
    }

    static void Compared(long double a, long double b)
    {
        if (a != a || b != b) [[unlikely]]
            RaiseFloatFault(kInvalidFlag);
    }

    static void Verify(double) noexcept {}
    template <class T>
    static void Screen(T) noexcept {}
};

// Thrown by Unchecked::Verify: some operation since the flags were cleared
// would have faulted. It never leaves RunChecked.
struct UncheckedFault {};

struct Unchecked {
    static long double Operand(long double x) noexcept { return x; }
    static long double Result(long double r) noexcept { return r; }
    static double Stored(double d) noexcept { return d; }
    static void Compared(long double, long double) noexcept {}

    // Throws UncheckedFault when any operation since the flags were cleared,
    // up to the one that gave `value`, would have faulted.
    static void Verify(double value)
    {
        if ((x87::StatusAfter(value) & kFaultFlags) || value != value) [[unlikely]]
            throw UncheckedFault{};
    }

    // Throws UncheckedFault when `value` (double or extended) is not finite:
    // keeps not-a-numbers and infinities away from comparisons without
    // waiting for the status word. A finite value proves nothing by itself,
    // unless the operations behind it can only fault by overflowing (which
    // leaves an infinity that every later one keeps); otherwise Verify still
    // has to follow before a result is trusted.
    template <class T>
    static void Screen(T value)
    {
        if (!__builtin_isfinite(value)) [[unlikely]]
            throw UncheckedFault{};
    }
};

// An extended-precision intermediate value under policy P. Doubles convert
// to it exactly; it becomes a double only through Store.
template <class P>
class Ext {
public:
    Ext(double d) noexcept : x_(d) {}
    static Ext Raw(long double x) noexcept { return Ext(x, 0); }
    long double Value() const noexcept { return x_; }

    friend Ext operator+(Ext a, Ext b) { return Raw(P::Result(P::Operand(a.x_) + P::Operand(b.x_))); }
    friend Ext operator-(Ext a, Ext b) { return Raw(P::Result(P::Operand(a.x_) - P::Operand(b.x_))); }
    friend Ext operator*(Ext a, Ext b) { return Raw(P::Result(P::Operand(a.x_) * P::Operand(b.x_))); }
    friend Ext operator/(Ext a, Ext b) { return Raw(P::Result(P::Operand(a.x_) / P::Operand(b.x_))); }
    friend Ext operator-(Ext a) noexcept { return Raw(-a.x_); }

    friend bool operator<(Ext a, Ext b) { P::Compared(a.x_, b.x_); return a.x_ < b.x_; }
    friend bool operator<=(Ext a, Ext b) { P::Compared(a.x_, b.x_); return a.x_ <= b.x_; }

private:
    Ext(long double x, int) noexcept : x_(x) {}
    long double x_;
};

// The value rounded to double, as every store does; overflow of the double
// range faults.
template <class P>
double Store(Ext<P> x)
{
    return P::Stored(static_cast<double>(P::Operand(x.Value())));
}

template <class P>
Ext<P> Abs(Ext<P> x) noexcept
{
    return Ext<P>::Raw(__builtin_fabsl(x.Value()));
}

// ln x; ln 0 is a division by zero, the logarithm of a negative an invalid operation.
template <class P>
Ext<P> Ln(Ext<P> x)
{
    return Ext<P>::Raw(P::Result(x87::Ln(P::Operand(x.Value()))));
}

template <class P>
Ext<P> Log2E() noexcept
{
    return Ext<P>::Raw(x87::Log2E());
}

template <class P>
Ext<P> RoundToInteger(Ext<P> x)
{
    return Ext<P>::Raw(P::Result(x87::RoundToInteger(P::Operand(x.Value()))));
}

template <class P>
Ext<P> Exp2Minus1(Ext<P> x)
{
    return Ext<P>::Raw(P::Result(x87::Exp2Minus1(P::Operand(x.Value()))));
}

template <class P>
Ext<P> Scale(Ext<P> x, Ext<P> k)
{
    return Ext<P>::Raw(P::Result(x87::Scale(P::Operand(x.Value()), P::Operand(k.Value()))));
}

// f(Unchecked{}) when it proves clean, otherwise f(Checked{}), which raises
// the fault at the operation that caused it. f must have no side effects
// other than its result or its exception.
template <class F>
auto RunChecked(F f)
{
    x87::ClearFaultFlags(kFaultFlags);
    try {
        return f(Unchecked{});
    } catch (const UncheckedFault&) {
    }
    x87::ClearFlags();
    return f(Checked{});
}

} // namespace rendite
