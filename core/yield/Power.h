// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

namespace rendite {

// Base raised to Exponent.
double Power(double Base, double Exponent);

} // namespace rendite
