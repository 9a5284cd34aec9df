#include "economy/ExtensionMethods.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr BigValue raw(double mantissa, std::int64_t exponent) {
    BigValue v;
    v.mantissa = mantissa;
    v.exponent = exponent;
    return v;
}

// Built without running code, so they hold before any other file's start-up code shows an amount.
constexpr BigValue kTen = raw(1.0, 1);
constexpr BigValue kHundred = raw(1.0, 2);
constexpr BigValue kNineHundred = raw(9.0, 2);
constexpr std::int64_t kSteps = ExtensionMethods::ScoreNames.size();

// hi + lo == 10·v exactly (8v and 2v are exact, their rounded sum's error is recovered).
void timesTen(double v, double& hi, double& lo) {
    const double eight = v * 8.0;
    const double two = v * 2.0;
    hi = eight + two;
    lo = two - (hi - eight);
}

char* writeTenths(char* out, long long tenths) {
    out = std::to_chars(out, out + 24, tenths / 10).ptr;
    *out++ = '.';
    *out++ = static_cast<char>('0' + tenths % 10);
    return out;
}

// x >= 0 and below 900: whole numbers in general format, anything else with one decimal.
char* writeNumber(char* out, const BigValue& x) {
    const double v = x.ToDouble();
    if (BigValue::Floor(x) == x) {
        const auto whole = static_cast<long long>(v); // 0 <= v < 900
        if (static_cast<double>(whole) == v) return std::to_chars(out, out + 24, whole).ptr;
        auto [end, ec] = std::to_chars(out, out + 32, v, std::chars_format::general, 15);
        return ec == std::errc() ? end : out;
    }
    // Fixed one decimal, rounded half away from zero. A value built from a half-way number that
    // binary cannot hold (0.15 is kept as 1.5 × 10^-1) counts as that number and rounds up;
    // otherwise the double's exact value decides.
    double hi, lo;
    timesTen(v, hi, lo);
    long long tenths = static_cast<long long>(hi); // hi >= 0: truncation is the floor
    const double below = static_cast<double>(tenths);
    const double halfWay = below + 0.5;
    if (x.exponent >= -2 && BigValue(halfWay / 10.0) == x) {
        tenths += 1;
    } else {
        const double beyond = hi - halfWay; // exact when it matters (near zero)
        if (beyond > 0.0 || (beyond == 0.0 && lo >= 0.0)) tenths += 1;
    }
    return writeTenths(out, tenths);
}

// Past the suffix table: mantissa cut to one decimal, "e", exponent. A mantissa built from a
// number of tenths (1.2 is a hair below 1.2 in binary) keeps it; any other is cut exactly.
char* writeScientific(char* out, const BigValue& x) {
    double hi, lo;
    timesTen(x.mantissa, hi, lo);
    double tenths = std::round(hi);
    if (tenths / 10.0 != x.mantissa) {
        tenths = std::floor(hi);
        if (tenths == hi && lo < 0.0) tenths -= 1.0;
    }
    out = writeTenths(out, static_cast<long long>(tenths));
    *out++ = 'e';
    return std::to_chars(out, out + 24, x.exponent).ptr;
}

std::string shortForm(const BigValue& amount, bool dollar) {
    BigValue x = BigValue::FromParts(amount.mantissa, amount.exponent);
    const bool negative = x.mantissa < 0.0;
    if (negative) x = -x;
    const BigValue magnitude = x;

    std::int64_t k = 0;
    // From 10^19 on, x ÷ 100 keeps an exponent above 16, where Floor changes nothing: each step
    // only takes 3 from the exponent, so the steps are taken at once.
    if (x.exponent > 18) {
        k = std::min(kSteps, (x.exponent - 16) / 3);
        x.exponent -= 3 * k;
    }
    while (k < kSteps) {
        if (x < kNineHundred) break;
        x = BigValue::Floor(x / kHundred) / kTen;
        ++k;
    }

    char buffer[64];
    char* out = buffer;
    if (negative) *out++ = '-';
    if (dollar) *out++ = '$';
    if (k == kSteps) {
        out = writeScientific(out, magnitude);
    } else {
        out = writeNumber(out, x);
        const std::string_view suffix = ExtensionMethods::ScoreNames[k];
        std::memcpy(out, suffix.data(), suffix.size());
        out += suffix.size();
    }
    return std::string(buffer, out);
}

} // namespace

std::string ExtensionMethods::ScoreShow(const BigValue& Score) {
    return shortForm(Score, true);
}

std::string ExtensionMethods::ScoreShowNoDollar(const BigValue& Score) {
    return shortForm(Score, false);
}
