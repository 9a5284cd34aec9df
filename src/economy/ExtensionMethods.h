#pragma once
#include <array>
#include <string>
#include <string_view>

#include "economy/BigValue.h"

// Small helpers shared by the whole game: the short display of amounts.
class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    static constexpr std::string_view dollarS{"$"};

    // Thousands suffixes, indexed by the number of thousands steps: "" (1), "k" (10^3), "M", "B",
    // "T" (10^12), then "aa" … "az" (10^15 … 10^90) and "ba" … "bz" (10^93 … 10^168).
    static constexpr std::array<std::string_view, 57> ScoreNames{
        "",   "k",  "M",  "B",  "T",
        "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak", "al", "am", "an",
        "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az",
        "ba", "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm", "bn",
        "bo", "bp", "bq", "br", "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz",
    };

    // Money: "$" + the short form, e.g. 12345 → "$12.3k", 1.5e20 → "$150ab".
    //
    // The short form divides by 1000 per suffix step, keeping one decimal and cutting the rest
    // (the step starts at 900, so 950 reads 0.9k). A whole result is written without decimals,
    // any other with exactly one, rounded half away from zero.
    // Amounts of 900 × 1000^56 (about 9e170) and more are past the last suffix "bz": they read as
    // the mantissa cut to one decimal, "e" and the power of ten ("$9.5e170").
    // Negative amounts read as "-" before the text of their magnitude ("-$12.3k").
    static std::string ScoreShow(const BigValue& Score);
    // The same short form without "$": diamonds and plain counts.
    static std::string ScoreShowNoDollar(const BigValue& Score);

};
