// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "extended/FloatEnvironment.h"

#include "extended/Arithmetic.h"

namespace rendite {

// Pins the fault set derived from the control word to exactly these three exceptions.
static_assert(kFaultFlags == (kInvalidFlag | kZeroDivideFlag | kOverflowFlag));
// 0x1332 with the fault bits 0x0D also masked; the integer code's ControlWord returns this word
// too.
static_assert(kHardwareControlWord == 0x133F);

void ResetFloatEnvironment() noexcept
{
    arith::ResetEnvironment(kHardwareControlWord);
}

unsigned short CurrentControlWord() noexcept
{
    return arith::ControlWord();
}

} // namespace rendite
