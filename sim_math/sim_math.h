// The transcendental functions play reads, the same to the last bit on every
// CPU and in every C library: built from + - * / alone, in IEEE doubles,
// compiled without contraction (a fused multiply-add rounds once where these
// steps round twice). sqrt is IEEE-exact everywhere and needs nothing here;
// so are floor, ceil, trunc, fabs and fmod.
#pragma once

#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error "the simulation must be compiled without fast-math: its results would differ between builds"
#endif

namespace gw::sim {

// Within 1 ulp of the true value for |x| <= 2^19 * pi/2 (about 823,000,
// thousands of times any phase the game reaches). Larger arguments up to
// 2^50 give the same result everywhere, only less accurate; beyond that,
// and for infinities and NaN, the result is NaN.
double Sin(double x);
double Cos(double x);

// a * b + c with two roundings, as the simulation computes it: a build that
// fuses the two gives another answer for some inputs (see the tests).
double MulAdd(double a, double b, double c);

}  // namespace gw::sim
