#include "economy/BigValue.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t kMaxExponent = std::numeric_limits<std::int64_t>::max();
constexpr double kMaxMantissa = 9.999999999999998; // the largest double below 10

// 10^0 … 10^308 as the nearest doubles; 10^0 … 10^22 are exact.
constexpr double kPow10[309] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
    1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29,
    1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39,
    1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49,
    1e50, 1e51, 1e52, 1e53, 1e54, 1e55, 1e56, 1e57, 1e58, 1e59,
    1e60, 1e61, 1e62, 1e63, 1e64, 1e65, 1e66, 1e67, 1e68, 1e69,
    1e70, 1e71, 1e72, 1e73, 1e74, 1e75, 1e76, 1e77, 1e78, 1e79,
    1e80, 1e81, 1e82, 1e83, 1e84, 1e85, 1e86, 1e87, 1e88, 1e89,
    1e90, 1e91, 1e92, 1e93, 1e94, 1e95, 1e96, 1e97, 1e98, 1e99,
    1e100, 1e101, 1e102, 1e103, 1e104, 1e105, 1e106, 1e107, 1e108, 1e109,
    1e110, 1e111, 1e112, 1e113, 1e114, 1e115, 1e116, 1e117, 1e118, 1e119,
    1e120, 1e121, 1e122, 1e123, 1e124, 1e125, 1e126, 1e127, 1e128, 1e129,
    1e130, 1e131, 1e132, 1e133, 1e134, 1e135, 1e136, 1e137, 1e138, 1e139,
    1e140, 1e141, 1e142, 1e143, 1e144, 1e145, 1e146, 1e147, 1e148, 1e149,
    1e150, 1e151, 1e152, 1e153, 1e154, 1e155, 1e156, 1e157, 1e158, 1e159,
    1e160, 1e161, 1e162, 1e163, 1e164, 1e165, 1e166, 1e167, 1e168, 1e169,
    1e170, 1e171, 1e172, 1e173, 1e174, 1e175, 1e176, 1e177, 1e178, 1e179,
    1e180, 1e181, 1e182, 1e183, 1e184, 1e185, 1e186, 1e187, 1e188, 1e189,
    1e190, 1e191, 1e192, 1e193, 1e194, 1e195, 1e196, 1e197, 1e198, 1e199,
    1e200, 1e201, 1e202, 1e203, 1e204, 1e205, 1e206, 1e207, 1e208, 1e209,
    1e210, 1e211, 1e212, 1e213, 1e214, 1e215, 1e216, 1e217, 1e218, 1e219,
    1e220, 1e221, 1e222, 1e223, 1e224, 1e225, 1e226, 1e227, 1e228, 1e229,
    1e230, 1e231, 1e232, 1e233, 1e234, 1e235, 1e236, 1e237, 1e238, 1e239,
    1e240, 1e241, 1e242, 1e243, 1e244, 1e245, 1e246, 1e247, 1e248, 1e249,
    1e250, 1e251, 1e252, 1e253, 1e254, 1e255, 1e256, 1e257, 1e258, 1e259,
    1e260, 1e261, 1e262, 1e263, 1e264, 1e265, 1e266, 1e267, 1e268, 1e269,
    1e270, 1e271, 1e272, 1e273, 1e274, 1e275, 1e276, 1e277, 1e278, 1e279,
    1e280, 1e281, 1e282, 1e283, 1e284, 1e285, 1e286, 1e287, 1e288, 1e289,
    1e290, 1e291, 1e292, 1e293, 1e294, 1e295, 1e296, 1e297, 1e298, 1e299,
    1e300, 1e301, 1e302, 1e303, 1e304, 1e305, 1e306, 1e307, 1e308,
};

// Exponents for which every operand fits a double comfortably and whole numbers stay exact
// (below 2^53): sums, products and quotients of such values are worked out as doubles.
constexpr std::int64_t kDoubleDomainMin = -22;
constexpr std::int64_t kDoubleDomainMax = 15;

constexpr BigValue raw(double mantissa, std::int64_t exponent) {
    BigValue v;
    v.mantissa = mantissa;
    v.exponent = exponent;
    return v;
}

// a / 10^s for s in -324 … 308, rounded once where 10^|s| is exact.
double scaleDown(double a, std::int64_t s) {
    if (s >= 0) return a / kPow10[s];
    if (s >= -308) return a * kPow10[-s];
    return (a * kPow10[308]) * kPow10[-s - 308];
}

// m × 10^e; ±infinity above the double range, 0 below it.
double scaleUp(double m, std::int64_t e) {
    if (e >= 0) {
        if (e > 308) return std::copysign(std::numeric_limits<double>::infinity(), m);
        return m * kPow10[e];
    }
    if (e >= -308) return m / kPow10[-e];
    if (e >= -616) return (m / kPow10[308]) / kPow10[-e - 308];
    return 0.0;
}

int binaryExponent(double a) {
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    return biased != 0 ? biased - 1023 : std::ilogb(a); // subnormals go the slow way
}

// Nearest whole number, ties to even, without a library call (exact from 2^52 on).
double roundToWhole(double d) {
    if (!(std::fabs(d) < 0x1p52)) return d;
    const double shift = std::copysign(0x1p52, d);
    return (d + shift) - shift;
}

double floorToWhole(double d) {
    const double r = roundToWhole(d);
    return r > d ? r - 1.0 : r;
}

// m × 10^e for any finite m and an exponent that may lie outside 64 bits: normalised, saturating
// at the largest value above the range and giving zero below it.
BigValue normalised(double m, __int128 e) {
    if (!std::isfinite(m) || m == 0.0) return {};
    const double a = std::fabs(m);
    double d = a;
    if (a < 1.0 || a >= 10.0) {
        // floor(log10 a) is floor(b·log10 2) or one more.
        std::int64_t s = (binaryExponent(a) * 78913) >> 18; // floor(b·log10 2) for |b| <= 1100
        d = scaleDown(a, s);
        if (d >= 10.0) {
            ++s;
            d = scaleDown(a, s);
            if (d < 1.0) d = 1.0; // a rounds to 10^s itself
        } else if (d < 1.0) {
            --s;
            d = scaleDown(a, s);
            if (d >= 10.0) { d = 1.0; ++s; }
        }
        e += s;
    }
    if (e > kMaxExponent) return raw(std::copysign(kMaxMantissa, m), kMaxExponent);
    if (e < std::numeric_limits<std::int64_t>::min()) return {};
    return raw(std::copysign(d, m), static_cast<std::int64_t>(e));
}

bool isMantissa(double m) {
    const double a = std::fabs(m);
    return a >= 1.0 && a < 10.0;
}

bool inDoubleDomain(const BigValue& v) {
    return v.exponent >= kDoubleDomainMin && v.exponent <= kDoubleDomainMax;
}

// Whether v (a double of x's decade) is the value x was built from: BigValue(v) == x.
bool standsFor(const BigValue& x, double v) {
    return scaleDown(v, x.exponent) == x.mantissa;
}

// Exact residual of mantissa × 10^exponent − d, for exponents 0 … 22 (10^e exact).
double productResidual(const BigValue& x, double d) {
    return std::fma(x.mantissa, kPow10[x.exponent], -d);
}

// Writes d in general format with up to 15 significant digits, "E" for the exponent form.
char* writeGeneral(char* first, char* last, double d) {
    auto [end, ec] = std::to_chars(first, last, d, std::chars_format::general, 15);
    if (ec != std::errc()) return first;
    for (char* c = first; c != end; ++c)
        if (*c == 'e') *c = 'E';
    return end;
}

} // namespace

BigValue::BigValue(std::int32_t value) : BigValue(static_cast<double>(value)) {}

BigValue::BigValue(float value) : BigValue(static_cast<double>(value)) {}

BigValue::BigValue(double value) {
    *this = normalised(value, 0);
}

BigValue BigValue::FromParts(double mantissa, std::int64_t exponent) {
    return normalised(mantissa, exponent);
}

BigValue operator+(const BigValue& a, const BigValue& b) {
    if (a.mantissa == 0.0) return b;
    if (b.mantissa == 0.0) return a;
    if (inDoubleDomain(a) && inDoubleDomain(b)) return BigValue(a.ToDouble() + b.ToDouble());

    const BigValue& big = a.exponent >= b.exponent ? a : b;
    const BigValue& small = a.exponent >= b.exponent ? b : a;
    const std::uint64_t gap =
        static_cast<std::uint64_t>(big.exponent) - static_cast<std::uint64_t>(small.exponent);
    // Beyond 17 decimal places the smaller value cannot change the larger one's double mantissa.
    if (gap > 17) return big;
    return normalised(big.mantissa + small.mantissa / kPow10[gap], big.exponent);
}

BigValue operator-(const BigValue& a, const BigValue& b) {
    return a + (-b);
}

BigValue operator*(const BigValue& a, const BigValue& b) {
    if (a.mantissa == 0.0 || b.mantissa == 0.0) return {};
    const double mantissa = a.mantissa * b.mantissa;
    // A power of ten only moves the exponent (the mantissa product is exact).
    if (std::fabs(a.mantissa) == 1.0 || std::fabs(b.mantissa) == 1.0) {
        std::int64_t e;
        if (isMantissa(mantissa) && !__builtin_add_overflow(a.exponent, b.exponent, &e)) return raw(mantissa, e);
    } else if (inDoubleDomain(a) && inDoubleDomain(b)) {
        return BigValue(a.ToDouble() * b.ToDouble());
    }
    return normalised(mantissa, static_cast<__int128>(a.exponent) + b.exponent);
}

BigValue operator/(const BigValue& a, const BigValue& b) {
    if (a.mantissa == 0.0 || b.mantissa == 0.0) return {}; // x / 0 is 0, see the header
    double mantissa;
    if (std::fabs(b.mantissa) == 1.0) {
        // A power of ten only moves the exponent; multiplying by ±1 is dividing by it, cheaper.
        mantissa = a.mantissa * b.mantissa;
        std::int64_t e;
        if (isMantissa(mantissa) && !__builtin_sub_overflow(a.exponent, b.exponent, &e)) return raw(mantissa, e);
    } else if (inDoubleDomain(a) && inDoubleDomain(b)) {
        return BigValue(a.ToDouble() / b.ToDouble());
    } else {
        mantissa = a.mantissa / b.mantissa;
    }
    return normalised(mantissa, static_cast<__int128>(a.exponent) - b.exponent);
}

BigValue BigValue::Pow(BigValue base, double power) {
    if (!std::isfinite(power)) return {};
    if (power == 0.0) return BigValue(1);
    if (base.mantissa == 0.0) return {}; // 0^p is 0 for p > 0; 0^p for p < 0 has no value
    const double wholePart = std::trunc(power);
    const double fraction = power - wholePart;
    bool negative = false;
    if (base.mantissa < 0.0) {
        if (fraction != 0.0) return {};
        negative = std::fmod(power, 2.0) != 0.0;
    }
    const double m = std::fabs(base.mantissa);

    // 10^(exponent × power): the whole part of exponent × power is summed exactly in 128 bits, the
    // fractional part goes into the mantissa.
    constexpr __int128 kHuge = static_cast<__int128>(1) << 100;
    __int128 exponent = 0;
    if (base.exponent != 0) {
        if (std::fabs(wholePart) < 9.0e18)
            exponent = static_cast<__int128>(base.exponent) * static_cast<std::int64_t>(wholePart);
        else
            exponent = ((base.exponent > 0) == (wholePart > 0)) ? kHuge : -kHuge;
    }
    double scale = 1.0;
    if (fraction != 0.0 && base.exponent != 0) {
        const double spread = static_cast<double>(base.exponent) * fraction; // |spread| < 2^63
        const double spreadWhole = std::floor(spread);
        exponent += static_cast<__int128>(spreadWhole);
        scale = std::pow(10.0, spread - spreadWhole);
    }

    double mantissa;
    if (std::fabs(power) <= 300.0) {
        mantissa = std::pow(m, power); // within 1e-300 … 1e300 for 1 <= m < 10
    } else {
        const double logValue = power * std::log10(m);
        if (std::fabs(logValue) > 1e30) {
            exponent = logValue > 0 ? kHuge : -kHuge;
            mantissa = 1.0;
        } else {
            const double logWhole = std::floor(logValue);
            exponent += static_cast<__int128>(logWhole);
            mantissa = std::pow(10.0, logValue - logWhole);
        }
    }
    mantissa *= scale;

    return normalised(negative ? -mantissa : mantissa, exponent);
}

BigValue BigValue::Floor(const BigValue& x) {
    if (x.mantissa == 0.0 || x.exponent > 16) return x;
    if (x.exponent < 0) return x.mantissa > 0.0 ? BigValue() : BigValue(-1);
    const double d = x.mantissa * kPow10[x.exponent];
    const double whole = roundToWhole(d);
    if (standsFor(x, whole)) return x; // built from this whole number
    double result;
    if (whole == d) {
        // The product rounded onto a whole number: the exact value may lie just below it (from
        // 2^53 on every double is whole and d is the answer).
        result = (std::fabs(d) < 0x1p53 && productResidual(x, d) < 0.0) ? d - 1.0 : d;
    } else {
        // Not a whole number. (ToDouble may prefer a nearby short binary fraction such as 100.5,
        // but never one on the other side of a whole number, so the floor is the same.)
        result = floorToWhole(d);
    }
    return BigValue(result);
}

BigValue BigValue::Round(const BigValue& x) {
    if (x.mantissa == 0.0 || x.exponent > 16) return x;
    if (x.exponent < 0) {
        // |x| < 1: only 0.5 < |x| rounds away from 0 (0.5 itself goes to the even 0).
        if (x.exponent < -1 || std::fabs(x.mantissa) <= 5.0) return {};
        return x.mantissa > 0.0 ? BigValue(1) : BigValue(-1);
    }
    const double d = x.ToDouble();
    const double below = floorToWhole(d);
    const double fraction = d - below; // exact below 2^52
    if (fraction == 0.0) return standsFor(x, d) ? x : BigValue(d);
    double result;
    if (fraction == 0.5) {
        // A value that stands for the half-way number is a tie; otherwise the exact product decides.
        const double residual = standsFor(x, d) ? 0.0 : productResidual(x, d);
        if (residual > 0.0)
            result = below + 1.0;
        else if (residual < 0.0)
            result = below;
        else
            result = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    } else {
        result = fraction < 0.5 ? below : below + 1.0;
    }
    return BigValue(result);
}

bool operator<(const BigValue& a, const BigValue& b) {
    if (a.mantissa == 0.0) return b.mantissa > 0.0;
    if (b.mantissa == 0.0) return a.mantissa < 0.0;
    const bool aNegative = a.mantissa < 0.0;
    const bool bNegative = b.mantissa < 0.0;
    if (aNegative != bNegative) return aNegative;
    if (a.exponent != b.exponent) return aNegative ? a.exponent > b.exponent : a.exponent < b.exponent;
    return a.mantissa < b.mantissa;
}

double BigValue::ToDouble() const {
    if (mantissa == 0.0) return 0.0;
    const double d = scaleUp(mantissa, exponent);
    if (exponent >= 0 && exponent <= kDoubleDomainMax) {
        // Several doubles can share one mantissa (109 and 109.00000000000001 both give 1.09); the
        // whole number or short binary fraction among them is the one the value was built from.
        const double whole = roundToWhole(d);
        if (whole != d && standsFor(*this, whole)) return whole;
        const double snapped = roundToWhole(d * 1024.0) * (1.0 / 1024.0);
        if (snapped != d && snapped != whole && standsFor(*this, snapped)) return snapped;
    }
    return d;
}

std::string BigValue::ToString() const {
    if (mantissa == 0.0) return "0";
    char buffer[64];
    char* const last = buffer + sizeof buffer;
    char* end;
    if (exponent >= -6 && exponent <= 20) {
        end = writeGeneral(buffer, last, ToDouble());
    } else {
        end = writeGeneral(buffer, last, mantissa);
        *end++ = 'E';
        if (exponent >= 0) *end++ = '+';
        end = std::to_chars(end, last, exponent).ptr;
    }
    return std::string(buffer, end);
}
