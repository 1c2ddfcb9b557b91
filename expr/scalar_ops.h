// The value rules of the operators that have a domain: one function each,
// shared by the node-by-node and the block operations so that both give the
// same bits.
#pragma once

#include <cmath>

namespace scalar {

// sqrt and log give 0.0 at and below this (NaN included) instead of an error value.
inline constexpr double kDomainFloor = 1e-30;
// Divisors smaller than this in size (NaN included) give 0.0.
inline constexpr double kDivisorFloor = 1e-20;

inline bool InRootLogDomain(double x) { return x > kDomainFloor; }
inline bool IsDivisor(double r) { return std::fabs(r) >= kDivisorFloor; }

inline double SqrtOrZero(double x) { return InRootLogDomain(x) ? std::sqrt(x) : 0.0; }
inline double LogOrZero(double x) { return InRootLogDomain(x) ? std::log(x) : 0.0; }
inline double DivideOrZero(double left, double right) {
  return IsDivisor(right) ? left / right : 0.0;
}

}  // namespace scalar
