// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The extended arithmetic the build computes in, chosen when it is
// configured (RENDITE_ARITHMETIC): the x87 itself, or the same arithmetic in
// integer code where there is no x87. Both give the same bits and the same
// faults; the core above this header is one source for both.
//
// rendite::Extended is the value type: long double on the x87, the bits
// (Float80) in integer code. Code above the arithmetic treats it as opaque
// and reaches it through Ext<P> (Extended.h) and the functions below.

#if RENDITE_ARITHMETIC_SOFT
#include "extended/SoftArithmetic.h"
#else
#include "extended/X87Arithmetic.h"
#endif

namespace rendite {

using Extended = arith::Extended;

inline bool IsNaN(Extended x) noexcept { return arith::IsNaN(x); }
inline bool IsFinite(Extended x) noexcept { return arith::IsFinite(x); }
inline bool IsZero(Extended x) noexcept { return arith::IsZero(x); }
inline bool SignBit(Extended x) noexcept { return arith::SignBit(x); }
inline Float80 ToBits(Extended x) noexcept { return arith::ToBits(x); }
inline Extended FromBits(Float80 bits) noexcept { return arith::FromBits(bits); }

} // namespace rendite
