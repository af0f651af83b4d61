// SPDX-License-Identifier: MIT
#pragma once

// The x87 80-bit extended format in portable C++: 64-bit integer arithmetic
// only, so it gives the same bits on every CPU. The semantics are those of
// the x87 unit with 64-bit precision, rounding to nearest/even and every
// exception masked: correctly rounded results, gradual underflow into the
// format's subnormals, overflow to infinity, signed zeros, and the unit's
// own choice of NaN (the quieted NaN operand with the larger significand,
// or the "indefinite" -nan for invalid operations).
//
// The pieces, in soft/: the value and its fields (Fields.h), 128-bit
// primitives (Wide.h), the NaN rules (NaN.h), the one rounding-and-packing
// step every operation and conversion ends in (Round.h), and each
// operation with its short path for the calculations' normal operands and
// its general path side by side (Add.h, Multiply.h, Divide.h, Convert.h,
// Compare.h).
#include "calc/soft/Add.h"
#include "calc/soft/Compare.h"
#include "calc/soft/Convert.h"
#include "calc/soft/Divide.h"
#include "calc/soft/Fields.h"
#include "calc/soft/Multiply.h"
