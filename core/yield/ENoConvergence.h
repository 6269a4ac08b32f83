// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include "extended/Exception.h"

namespace rendite {

// The yield iteration reached its step bound without meeting the tolerance.
class ENoConvergence final : public Exception {
public:
    ENoConvergence() : Exception("Rendite nicht berechenbar") {}
    const char* ClassName() const noexcept override { return "ENoConvergence"; }
};

} // namespace rendite
