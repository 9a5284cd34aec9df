#pragma once
#include <string>
#include <vector>

namespace platform {
class Host;
}

// The economy's commands of the automation script.
class EconomyCommands {
public:
    // Registers `give coins|diamonds AMOUNT`.
    static void addTo(platform::Host& host);
    static constexpr const char* help = "give coins|diamonds AMOUNT   earn coins (through the profit multiplier) or diamonds";

    // `give` stands in for what earns in play: coins go through the ledger's coin gain (the
    // profit multiplier applies, as on a bumper hit), diamonds straight onto the balance. AMOUNT is
    // a plain decimal number, optionally with an exponent, and may exceed the double range
    // (1e30, 2.5e400). False with `error` for a bad command or when no ledger is running.
    static bool give(const std::vector<std::string>& args, std::string& error);
};
