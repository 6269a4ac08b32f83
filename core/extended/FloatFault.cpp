// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "extended/FloatFault.h"

#include "extended/FloatEnvironment.h"

namespace rendite {

void RaiseFloatFault(unsigned short status)
{
    // Clear the sticky flags first, so the next checked operation does not see this fault again.
    ResetFloatEnvironment();
    if (status & kInvalidFlag)
        throw EInvalidOp();
    if (status & kZeroDivideFlag)
        throw EZeroDivide();
    // Callers pass a status with a fault flag set, so overflow is the one left.
    throw EOverflow();
}

} // namespace rendite
