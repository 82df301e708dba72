#pragma once
// The single rule by which results are turned into text.

#include <string>

#include "formula/real.h"

namespace velk {

// Plain decimals for moderate magnitudes (2, 0.5, 10000), a shortened
// scientific form otherwise ("1.23456E+05", "1.20E-0006").
std::string FormatReal(Real x);

}  // namespace velk
