// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include "extended/Exception.h"

namespace rendite {

// An error raised by the arithmetic itself, at the operation that failed.
class FloatFault : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp final : public FloatFault {
public:
    EInvalidOp() : FloatFault("Ungültige Gleitkommaoperation") {}
    const char* ClassName() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide final : public FloatFault {
public:
    EZeroDivide() : FloatFault("Gleitkommadivision durch Null") {}
    const char* ClassName() const noexcept override { return "EZeroDivide"; }
};

class EOverflow final : public FloatFault {
public:
    EOverflow() : FloatFault("Gleitkommaüberlauf") {}
    const char* ClassName() const noexcept override { return "EOverflow"; }
};

// Underflow is masked under the program's control word and so never raised;
// the class exists so that the set of fault classes is complete.
class EUnderflow final : public FloatFault {
public:
    EUnderflow() : FloatFault("Gleitkommaunterlauf") {}
    const char* ClassName() const noexcept override { return "EUnderflow"; }
};

// Resets the floating-point environment and throws the fault that the x87
// exception flags in `status` name (invalid operation before division by
// zero before overflow, should several be set).
[[noreturn]] void RaiseFloatFault(unsigned short status);

} // namespace rendite
