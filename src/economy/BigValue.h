#pragma once
#include <cstdint>
#include <string>

// The amount type of every balance, price, reward, damage and hit-point figure: a decimal floating
// value mantissa × 10^exponent with a double mantissa and a 64-bit exponent, so amounts can grow far
// beyond doubles. The save file stores exactly the two fields, mantissa first.
//
// Invariant of every value that construction or arithmetic yields: 1 <= |mantissa| < 10, and zero
// is mantissa 0 with exponent 0. Comparisons rely on it; a pair assigned field by field (a restored
// save) is used as stored, and FromParts() normalises an arbitrary pair.
//
// The mantissa of a value built from a double d is d / 10^k rounded once, so a mantissa stands for
// a short decimal number (109 is 1.09 × 10^2) rather than for its exact binary expansion. ToDouble,
// Floor, Round and the amount display read it that way: a value built from the whole number 109
// converts back to exactly 109 and counts as whole, although 1.09 * 100 in binary is not 109.
//
// Not-a-number and infinity never come out of the arithmetic: a non-finite double becomes zero,
// division by zero gives zero, and an exponent that would leave the 64-bit range saturates at the
// top (and gives zero at the bottom).
struct BigValue {
    double mantissa = 0.0;
    std::int64_t exponent = 0;

    constexpr BigValue() = default;
    BigValue(std::int32_t value); // exact
    BigValue(float value);        // through the float's exact double value
    BigValue(double value);

    // mantissa × 10^exponent from any pair, normalised (non-finite mantissas give zero).
    static BigValue FromParts(double mantissa, std::int64_t exponent);

    friend BigValue operator+(const BigValue& a, const BigValue& b);
    friend BigValue operator-(const BigValue& a, const BigValue& b);
    friend BigValue operator*(const BigValue& a, const BigValue& b);
    // Division by zero gives zero: the game never divides by a zero amount, and zero keeps every
    // later step (display, saving, comparisons) well defined.
    friend BigValue operator/(const BigValue& a, const BigValue& b);
    BigValue operator-() const { BigValue r = *this; if (r.mantissa != 0.0) r.mantissa = -r.mantissa; return r; }

    BigValue& operator+=(const BigValue& b) { return *this = *this + b; }
    BigValue& operator-=(const BigValue& b) { return *this = *this - b; }
    BigValue& operator*=(const BigValue& b) { return *this = *this * b; }
    BigValue& operator/=(const BigValue& b) { return *this = *this / b; }
    BigValue& operator++() { return *this = *this + BigValue(1); }
    BigValue operator++(int) { BigValue old = *this; ++*this; return old; }

    // base^power. A whole power raises the mantissa with the double power function (7^2 is exactly
    // 49); results that are not numbers (0 to a negative power, a negative base to a fractional
    // power, a non-finite power) give zero.
    static BigValue Pow(BigValue base, double power);
    // Largest whole number not above x; values of 10^17 and more are returned unchanged.
    static BigValue Floor(const BigValue& x);
    // Nearest whole number, ties to the even one; values of 10^17 and more are returned unchanged.
    static BigValue Round(const BigValue& x);

    // Same value: same exponent and same mantissa.
    bool Equals(const BigValue& other) const { return mantissa == other.mantissa && exponent == other.exponent; }
    friend bool operator==(const BigValue& a, const BigValue& b) { return a.Equals(b); }
    friend bool operator<(const BigValue& a, const BigValue& b);
    friend bool operator>(const BigValue& a, const BigValue& b) { return b < a; }
    friend bool operator<=(const BigValue& a, const BigValue& b) { return !(b < a); }
    friend bool operator>=(const BigValue& a, const BigValue& b) { return !(a < b); }

    // The value as a double (±infinity beyond the double range, 0 below it).
    double ToDouble() const;
    // "0"; for exponents -6 … 20 the value in general format with up to 15 significant digits;
    // otherwise the mantissa in that format, "E", the sign "+" for a non-negative exponent, the
    // exponent: 1234, 0.5, 1.5E+21, 2E-7. "." is the decimal point whatever the locale.
    std::string ToString() const;
};
