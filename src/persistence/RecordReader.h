#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>


// Reads the fields of one save record, checking each field's type and range. A field of the right
// kind whose value is out of bounds is repaired and the reading goes on, so one bad value never
// costs the player the rest of the record: a number outside its range is clamped to it, a float
// that is not finite takes its default (0 brought into range), a list longer than allowed keeps its
// first entries. Each repair is listed in repairs() ("Level_Multiplier_s: 99999 is outside
// 0 … 10000, set to 10000"). Anything else (a missing field, a wrong kind, a negative or broken
// amount, a bad text or list entry) means the record was not written by the game: the first such
// field is remembered in problem() and every later read just returns a default, so a decoder reads
// all its fields and then asks ok() once. Amounts are never guessed: they are the player's balances.
class RecordReader {
public:
    explicit RecordReader(const nlohmann::json& record) : record_(record) {}
    explicit RecordReader(const nlohmann::json&& record) = delete; // it keeps a reference

    std::int32_t int32(std::string_view field, std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                       std::int32_t max = std::numeric_limits<std::int32_t>::max());
    bool boolean(std::string_view field);
    // {"mantissa": finite number, "exponent": 64-bit integer}; balances and totals are never
    // negative, so a negative amount is refused unless the field allows it. The store knows no
    // amount type of its own: `Amount` is built from the checked pair by Amount::FromParts, which
    // brings it into form so that comparisons of the restored amount stay right.
    template <class Amount>
    Amount amount(std::string_view field, bool allowNegative = false) {
        AmountParts parts;
        return amountParts(field, allowNegative, parts) ? Amount::FromParts(parts.mantissa, parts.exponent) : Amount{};
    }
    // A finite number within min … max, as a single-precision float.
    float float32(std::string_view field, float min = std::numeric_limits<float>::lowest(),
                  float max = std::numeric_limits<float>::max());

    // An array of at most maxLength entries (more are cut off), each checked as its single field
    // would be.
    std::vector<bool> bools(std::string_view field, std::size_t maxLength);
    std::vector<std::int32_t> int32s(std::string_view field, std::size_t maxLength,
                                     std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                                     std::int32_t max = std::numeric_limits<std::int32_t>::max());

    // A text of at most maxBytes bytes of UTF-8 without control characters (it is shown on screen).
    std::string text(std::string_view field, std::size_t maxBytes);
    // An array of at most maxLength records, each a map read by `entry` with a reader of its own;
    // a problem in one names the array and the entry ("highscoreEntries_s: entry 3: name: missing"),
    // and so do its repairs. A longer array is a problem: its order may be the point (a ranking).
    void records(std::string_view field, std::size_t maxLength, const std::function<void(RecordReader& entry)>& entry);

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    const std::vector<std::string>& repairs() const { return repairs_; }

private:
    struct AmountParts {
        double mantissa = 0.0;
        std::int64_t exponent = 0;
    };
    bool amountParts(std::string_view field, bool allowNegative, AmountParts& parts);
    const nlohmann::json* field(std::string_view name);
    void fail(std::string_view field, const std::string& what);
    void repair(std::string_view field, const std::string& what);
    // The array under `name`, or null (a problem) when it is missing or not an array; `length` is
    // how many entries to read, at most maxLength (more are a repair, or a problem unless `cut`).
    const nlohmann::json* array(std::string_view name, std::size_t maxLength, bool cut, std::size_t& length);

    const nlohmann::json& record_;
    std::string problem_;
    std::vector<std::string> repairs_;
};
