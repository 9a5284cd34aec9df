/*
 * Lets a script credit coins or diamonds to the running ledger. The arguments, the amount and the
 * ledger are checked in that order, and the balance changes only after all three pass, so a failed
 * command leaves it untouched.
 */
#include "economy/EconomyCommands.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "economy/BigValue.h"
#include "economy/UpgradeCalculate.h"
#include "platform/app/Host.h"

namespace {

// "12", "0.5", "1e30", "2.5E+400": the significand as a double and the power of ten as a 64-bit
// integer, so amounts past the double range still parse exactly as written.
std::optional<BigValue> parseAmount(std::string_view text) {
    // Without an exponent e is npos, and substr then takes the whole text.
    const std::size_t e = text.find_first_of("eE");
    std::string_view significand = text.substr(0, e);
    double mantissa = 0.0;
    auto [end, ec] = std::from_chars(significand.data(), significand.data() + significand.size(), mantissa,
                                     std::chars_format::fixed);
    // Requiring the parse to reach the end rejects trailing characters, as in "12x".
    if (significand.empty() || ec != std::errc() || end != significand.data() + significand.size()) return std::nullopt;
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view power = text.substr(e + 1);
        // from_chars accepts a minus sign but no leading plus.
        if (!power.empty() && power.front() == '+') power.remove_prefix(1);
        auto [pend, pec] = std::from_chars(power.data(), power.data() + power.size(), exponent);
        // Rejects "1e" as well as a power outside the 64-bit range.
        if (power.empty() || pec != std::errc() || pend != power.data() + power.size()) return std::nullopt;
    }
    // from_chars also reads "inf" and "nan", which FromParts would silently turn into zero.
    if (!std::isfinite(mantissa)) return std::nullopt;
    // Normalises the pair: 250e3 arrives as 250 and 3 and becomes 2.5 × 10^5.
    return BigValue::FromParts(mantissa, exponent);
}

} // namespace

void EconomyCommands::addTo(platform::Host& host) { host.addCommand("give", &EconomyCommands::give); }

bool EconomyCommands::give(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 2 || (args[0] != "coins" && args[0] != "diamonds")) {
        error = "usage: give coins|diamonds AMOUNT";
        return false;
    }
    std::optional<BigValue> amount = parseAmount(args[1]);
    // Zero passes and adds nothing.
    if (!amount || amount->mantissa < 0.0) {
        error = "not an amount (a number of at least 0, such as 500 or 1e30): " + args[1];
        return false;
    }
    UpgradeCalculate* ledger = UpgradeCalculate::Instance.get();
    if (ledger == nullptr) {
        error = "no ledger (UpgradeCalculate) in the running scene";
        return false;
    }
    if (args[0] == "coins")
        ledger->addCoins(*amount);
    else
        ledger->playerDiamonds += *amount;
    return true;
}
