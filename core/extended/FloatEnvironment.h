// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

namespace rendite {

// x87 exception flags (status word) and masks (control word) share these bits.
inline constexpr unsigned short kInvalidFlag = 0x01;
inline constexpr unsigned short kDenormalFlag = 0x02;
inline constexpr unsigned short kZeroDivideFlag = 0x04;
inline constexpr unsigned short kOverflowFlag = 0x08;
inline constexpr unsigned short kUnderflowFlag = 0x10;
inline constexpr unsigned short kPrecisionFlag = 0x20;

// The program's control word: 64-bit significand, rounding to nearest,
// invalid operation, division by zero and overflow unmasked (they are
// faults), denormal operand, underflow and precision masked.
inline constexpr unsigned short kControlWord = 0x1332;

// The exceptions that are faults: those the control word leaves unmasked.
inline constexpr unsigned short kFaultFlags = ~kControlWord & 0x3F;

// The word actually loaded into the FPU. The faulting exceptions stay masked
// in hardware: a trap cannot travel as a C++ exception, so the checked
// arithmetic reads the status word and raises the fault itself.
inline constexpr unsigned short kHardwareControlWord = kControlWord | kFaultFlags;

// Resets the FPU (empty register stack, flags cleared) and loads the
// program's control word; in integer code, clears the flags. Called at
// start-up and after every fault.
void ResetFloatEnvironment() noexcept;

// The control word currently loaded, its defined bits only (in integer code
// the one word its operations follow).
unsigned short CurrentControlWord() noexcept;

} // namespace rendite
