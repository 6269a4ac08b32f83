#pragma once

namespace rendite {

// Base raised to Exponent.
double Power(double Base, double Exponent);

} // namespace rendite
