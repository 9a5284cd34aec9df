// Amount arithmetic and the per-frame counter text. The coin and diamond counters format their
// amount every frame, so ScoreShow of a large amount should stay well under 150 ns.
#include <benchmark/benchmark.h>

#include "economy/BigValue.h"
#include "economy/ExtensionMethods.h"

namespace {

// Fills the two fields as given, without going through a constructor that takes a number, so a
// case can pick its exponent directly. The caller must therefore choose a sensible mantissa
// itself.
BigValue parts(double mantissa, std::int64_t exponent) {
    BigValue v;
    v.mantissa = mantissa;
    v.exponent = exponent;
    return v;
}

void scoreShow(benchmark::State& state, BigValue amount) {
    for (auto _ : state) {
        // The amount is a plain local, so this makes the compiler assume it may have changed;
        // otherwise the call below could be folded or moved out of the loop.
        benchmark::DoNotOptimize(amount);
        // The string is made and destroyed in each pass, so the time includes any allocation its
        // length needs.
        std::string text = ExtensionMethods::ScoreShow(amount);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(scoreShow, large_1_5e20, BigValue(1.5e20));
BENCHMARK_CAPTURE(scoreShow, small_12345, BigValue(12345));
BENCHMARK_CAPTURE(scoreShow, fraction_12_75, BigValue(12.75));
BENCHMARK_CAPTURE(scoreShow, last_suffix_8e170, parts(8.999, 170));

// Each lambda has its own type, so each operation gets its own instance and the call can be
// inlined. The result is auto because the comparison gives a bool and the others an amount.
template <typename Op>
void binary(benchmark::State& state, BigValue a, BigValue b, Op op) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        auto r = op(a, b);
        benchmark::DoNotOptimize(r);
    }
}
const auto add = [](const BigValue& a, const BigValue& b) { return a + b; };
const auto mul = [](const BigValue& a, const BigValue& b) { return a * b; };
const auto div = [](const BigValue& a, const BigValue& b) { return a / b; };
const auto less = [](const BigValue& a, const BigValue& b) { return a < b; };
BENCHMARK_CAPTURE(binary, add_small, BigValue(12345), BigValue(678.5), add);
BENCHMARK_CAPTURE(binary, add_large, parts(1.5, 40), parts(2.5, 35), add);
BENCHMARK_CAPTURE(binary, mul_small, BigValue(12345), BigValue(1.2f), mul);
// The mantissas multiply to 11.25, beyond one digit before the point; the division case with the
// same operands gives 0.2, below one.
BENCHMARK_CAPTURE(binary, mul_large, parts(1.5, 40), parts(7.5, 35), mul);
BENCHMARK_CAPTURE(binary, div_small, BigValue(12345), BigValue(7), div);
BENCHMARK_CAPTURE(binary, div_large, parts(1.5, 40), parts(7.5, 35), div);
// With equal exponents only the mantissas, 1.5 and 1.6, can decide the order.
BENCHMARK_CAPTURE(binary, compare, parts(1.5, 40), parts(1.6, 40), less);

void pow(benchmark::State& state, BigValue base, double power) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(power);
        BigValue r = BigValue::Pow(base, power);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(pow, whole, BigValue(1.15f), 42.0);
// The exponent does not stay whole here: 25 × 2.5 = 62.5, so half a power of ten has to end up in
// the mantissa.
BENCHMARK_CAPTURE(pow, fractional_large, parts(3.0, 25), 2.5);

void floorOf(benchmark::State& state, BigValue x) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        BigValue r = BigValue::Floor(x);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(floorOf, fraction, BigValue(123456.75));

} // namespace
