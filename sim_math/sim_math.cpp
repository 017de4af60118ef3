#include "sim_math/sim_math.h"

#include <limits>

namespace gw::sim {

namespace {

// pi/2 in four parts: the first three of 33 significant bits, so that their
// products with a quadrant count below 2^20 are exact.
constexpr double kPiOver2Part1 = 1.57079632673412561417e+00;
constexpr double kPiOver2Part2 = 6.07710050630396597660e-11;
constexpr double kPiOver2Part3 = 2.02226624871116645580e-21;
constexpr double kPiOver2Part4 = 8.47842766036889956997e-32;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to the
// nearest integer (ties to even) with nothing but the two additions.
constexpr double kRoundShift = 6755399441055744.0;

// The polynomials of the reduced argument on [-pi/4, pi/4] (minimax fits,
// as in the freely published fdlibm): below 1 ulp.
constexpr double kS1 = -1.66666666666666324348e-01, kS2 = 8.33333333332248946124e-03,
                 kS3 = -1.98412698298579493134e-04, kS4 = 2.75573137070700676789e-06,
                 kS5 = -2.50507602534068634195e-08, kS6 = 1.58969099521155010221e-10;
constexpr double kC1 = 4.16666666666666019037e-02, kC2 = -1.38888888888741095749e-03,
                 kC3 = 2.48015872894767294178e-05, kC4 = -2.75573143513906633035e-07,
                 kC5 = 2.08757232129817482790e-09, kC6 = -1.13596475577881948265e-11;

// sin(hi + lo) for |hi + lo| <= pi/4, lo the tail below hi's last bit.
double KernelSin(double hi, double lo) {
    const double z = hi * hi;
    const double v = z * hi;
    const double r = kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)));
    return hi - ((z * (0.5 * lo - v * r) - lo) - v * kS1);
}

double KernelCos(double hi, double lo) {
    const double z = hi * hi;
    const double w = z * z;
    const double r = z * (kC1 + z * (kC2 + z * kC3)) + w * w * (kC4 + z * (kC5 + z * kC6));
    const double hz = 0.5 * z;
    const double a = 1.0 - hz;
    return a + (((1.0 - a) - hz) + (z * r - hi * lo));
}

struct Reduced {
    double hi = 0, lo = 0;
    int quadrant = 0;  // 0..3
};

// x less the nearest multiple of pi/2, as hi + lo.
Reduced Reduce(double x) {
    const double n = (x * kTwoOverPi + kRoundShift) - kRoundShift;
    const double r1 = x - n * kPiOver2Part1;  // exact
    const double w2 = n * kPiOver2Part2;      // exact
    const double r2 = r1 - w2;
    const double tail = (r1 - r2) - w2;  // what r1 - w2 lost in rounding
    const double correction = tail - n * kPiOver2Part3 - n * kPiOver2Part4;
    Reduced out;
    out.hi = r2 + correction;
    out.lo = (r2 - out.hi) + correction;
    // n is an integer well inside long long; its last two bits pick the quadrant.
    out.quadrant = static_cast<int>(static_cast<long long>(n) & 3);
    return out;
}

// Past this the quadrant no longer fits the rounding trick; no phase of the
// game comes near it.
constexpr double kLargest = 1125899906842624.0;  // 2^50

// NaN for infinities, NaNs and arguments past kLargest.
bool InDomain(double x) {
    return x > -kLargest && x < kLargest;
}

}  // namespace

double Sin(double x) {
    if (!InDomain(x)) return std::numeric_limits<double>::quiet_NaN();
    if (x > -0.7853981633974483 && x < 0.7853981633974483) return KernelSin(x, 0.0);
    const Reduced r = Reduce(x);
    switch (r.quadrant) {
        case 0:
            return KernelSin(r.hi, r.lo);
        case 1:
            return KernelCos(r.hi, r.lo);
        case 2:
            return -KernelSin(r.hi, r.lo);
        default:
            return -KernelCos(r.hi, r.lo);
    }
}

double Cos(double x) {
    if (!InDomain(x)) return std::numeric_limits<double>::quiet_NaN();
    if (x > -0.7853981633974483 && x < 0.7853981633974483) return KernelCos(x, 0.0);
    const Reduced r = Reduce(x);
    switch (r.quadrant) {
        case 0:
            return KernelCos(r.hi, r.lo);
        case 1:
            return -KernelSin(r.hi, r.lo);
        case 2:
            return -KernelCos(r.hi, r.lo);
        default:
            return KernelSin(r.hi, r.lo);
    }
}

double MulAdd(double a, double b, double c) {
    return a * b + c;
}

}  // namespace gw::sim
