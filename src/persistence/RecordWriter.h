#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>


// Writes the fields of a save record into its map, in the encoding the readers expect.
class RecordWriter {
public:
    explicit RecordWriter(nlohmann::json& record) : record_(record) {}

    void int32(std::string_view field, std::int32_t value);
    void boolean(std::string_view field, bool value);
    // Amounts are written as their pair of public fields `mantissa` and `exponent`.
    template <class Amount>
    void amount(std::string_view field, const Amount& value) {
        record_[std::string(field)] = amountJson(value);
    }
    void float32(std::string_view field, float value);
    void bools(std::string_view field, const std::vector<bool>& values);
    void int32s(std::string_view field, const std::vector<std::int32_t>& values);
    void text(std::string_view field, std::string_view value);
    // An array of records, the i-th written by `entry(i, writer)`.
    void records(std::string_view field, std::size_t count, const std::function<void(std::size_t i, RecordWriter& entry)>& entry);

    // An amount as the save file and the dump show it: {"mantissa": m, "exponent": e}.
    template <class Amount>
    static nlohmann::json amountJson(const Amount& value) {
        return {{"mantissa", value.mantissa}, {"exponent", value.exponent}};
    }

private:
    nlohmann::json& record_;
};
