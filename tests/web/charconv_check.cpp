// Prints number conversions the game relies on (saves, prices, labels). The browser test builds
// it for the desktop and for the browser, whose C++ library gets them from web/compat, and
// compares the two outputs line by line.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <system_error>

namespace {
// to_chars writes no terminating zero, so the length comes from r.ptr. After an error the buffer
// holds nothing usable, and just the input is printed.
void print(const char* kind, double in, std::to_chars_result r, const char* text) {
    if (r.ec != std::errc()) std::printf("%s %.17g: too large\n", kind, in);
    else std::printf("%s %.17g: %.*s\n", kind, in, static_cast<int>(r.ptr - text), text);
}

// Prints names because the numeric values of errc can differ between the two platforms and would
// show up as false differences.
const char* errorName(std::errc ec) {
    return ec == std::errc() ? "ok" : ec == std::errc::invalid_argument ? "invalid" : ec == std::errc::result_out_of_range ? "range" : "other";
}

template <class T> void parse(const char* kind, const char* text) {
    // from_chars leaves the value untouched on failure, so "abc" prints 7 with 0 read, which
    // exposes a library that overwrites it.
    T value = 7;
    const auto r = std::from_chars(text, text + std::strlen(text), value);
    // NaN is printed as 0 because its printed form can vary between C libraries.
    std::printf("%s '%s': %s, %d read, %.9g\n", kind, text, errorName(r.ec), static_cast<int>(r.ptr - text),
                std::isnan(value) ? 0.0 : static_cast<double>(value));
}
} // namespace

int main() {
    char b[512];
    const double doubles[] = {0.0, -0.0, 0.1, 1.0, 100.0, 1e20, 1e21, 1.5e-7, 0.001, 123456789012.0, 1234567.0,
                              3.14159265358979, 2.5e300, 5e-324, 1e100, 12345678901234567890.0, 0.30000000000000004,
                              1e15, 1e16, 123.456, -42.5, 9.999999999999999e22, 1.0 / 3.0, 2.0 / 3.0 * 1e-5};
    const float floats[] = {0.1f, 1.0f, 100.0f, 1e20f, 3.4e38f, 1.17549435e-38f, 0.3f, 16777216.0f, 1234.5678f,
                            0.0125f, 99.9f, -2.5f, 1.0f / 3.0f};
    for (double d : doubles) print("shortest", d, std::to_chars(b, b + sizeof b, d), b);
    // Calls the float overload: 0.1f is written as 0.1, though the input column shows the widened
    // 0.10000000149011612.
    for (float f : floats) print("shortest-float", f, std::to_chars(b, b + sizeof b, f), b);
    for (double d : doubles) print("general-15", d, std::to_chars(b, b + sizeof b, d, std::chars_format::general, 15), b);
    for (float f : floats) print("general-7", f, std::to_chars(b, b + sizeof b, f, std::chars_format::general, 7), b);
    // 1.25 lies exactly between 1.2 and 1.3, so it shows how a tie is rounded.
    for (double d : {1.25, 99.95, 0.05, 1e10, -3.0}) print("fixed-1", d, std::to_chars(b, b + sizeof b, d, std::chars_format::fixed, 1), b);
    // Three characters cannot hold 123456, which forces the "too large" branch.
    print("no-room", 123456.0, std::to_chars(b, b + 3, 123456.0), b);
    // from_chars accepts neither a leading space nor a plus sign. "0x10" reads 0 and stops at the
    // x, "1.5xyz" stops after three characters, and 1e400 is out of range for both types.
    for (const char* text : {"1.5", "-2e3", "0x10", " 1", "+1", "abc", "1e400", "inf", "-nan", "1.5xyz", ".5", "-", "",
                             "1e-400", "12345678901234567890", "0.1", "1e-45"}) {
        parse<double>("double", text);
        parse<float>("float", text);
    }
}
