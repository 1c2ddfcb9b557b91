// What every operator code computes: one function object per code, and the
// one table from codes to functions, shared by the node-by-node and the
// block operations so that both give the same bits. Regular() tells whether
// the arguments lie in the operator's domain; outside it the value is 0.0.
#pragma once

#include <cmath>

#include "expr/binary_operator.h"
#include "expr/unary_operator.h"

namespace opfn {

// sqrt and log give 0.0 at and below this (NaN included) instead of an error value.
inline constexpr double kDomainFloor = 1e-30;
// Divisors smaller than this in size (NaN included) give 0.0.
inline constexpr double kDivisorFloor = 1e-20;

struct Everywhere {
  static bool Regular(double) { return true; }
  static bool Regular(double, double) { return true; }
};

struct Identity : Everywhere {
  double operator()(double x) const { return x; }
};
struct Negate : Everywhere {
  double operator()(double x) const { return -x; }
};
struct Abs : Everywhere {
  double operator()(double x) const { return std::fabs(x); }
};
struct Exp : Everywhere {
  double operator()(double x) const { return std::exp(x); }
};
struct Sin : Everywhere {
  double operator()(double x) const { return std::sin(x); }
};
struct Cos : Everywhere {
  double operator()(double x) const { return std::cos(x); }
};
struct SqrtOrZero {
  static bool Regular(double x) { return x > kDomainFloor; }
  double operator()(double x) const { return Regular(x) ? std::sqrt(x) : 0.0; }
};
struct LogOrZero {
  static bool Regular(double x) { return x > kDomainFloor; }
  double operator()(double x) const { return Regular(x) ? std::log(x) : 0.0; }
};
struct Floor : Everywhere {
  double operator()(double x) const { return std::floor(x); }
};

// L is the left operand (the top value), R the right one below it.
struct Add : Everywhere {
  double operator()(double l, double r) const { return l + r; }
};
struct Subtract : Everywhere {
  double operator()(double l, double r) const { return l - r; }
};
struct Multiply : Everywhere {
  double operator()(double l, double r) const { return l * r; }
};
struct DivideOrZero {
  static bool Regular(double, double r) { return std::fabs(r) >= kDivisorFloor; }
  double operator()(double l, double r) const { return Regular(l, r) ? l / r : 0.0; }
};
struct Power : Everywhere {
  double operator()(double l, double r) const { return std::pow(l, r); }
};

// Calls apply with the function object of a unary code; false, calling
// nothing, for a code outside the table.
template <class Apply>
bool WithUnary(int code, Apply&& apply) {
  switch (code) {
    case UNARY_PLUS: apply(Identity{}); return true;
    case UNARY_MINUS: apply(Negate{}); return true;
    case UNARY_ABS: apply(Abs{}); return true;
    case UNARY_EXP: apply(Exp{}); return true;
    case UNARY_SIN: apply(Sin{}); return true;
    case UNARY_COS: apply(Cos{}); return true;
    case UNARY_SQRT: apply(SqrtOrZero{}); return true;
    case UNARY_LOG: apply(LogOrZero{}); return true;
    case UNARY_FLOOR: apply(Floor{}); return true;
    default: return false;
  }
}

// The same for a binary code.
template <class Apply>
bool WithBinary(int code, Apply&& apply) {
  switch (code) {
    case BINARY_ADD: apply(Add{}); return true;
    case BINARY_SUB: apply(Subtract{}); return true;
    case BINARY_MUL: apply(Multiply{}); return true;
    case BINARY_DIV: apply(DivideOrZero{}); return true;
    case BINARY_POW: apply(Power{}); return true;
    default: return false;
  }
}

}  // namespace opfn
