#include "persistence/RecordWriter.h"

void RecordWriter::int32(std::string_view field, std::int32_t value) { record_[std::string(field)] = value; }

void RecordWriter::amount(std::string_view field, const BigValue& value) {
    record_[std::string(field)] = amountJson(value);
}

void RecordWriter::float32(std::string_view field, float value) { record_[std::string(field)] = value; }

void RecordWriter::bools(std::string_view field, const std::vector<bool>& values) { record_[std::string(field)] = values; }

void RecordWriter::int32s(std::string_view field, const std::vector<std::int32_t>& values) {
    record_[std::string(field)] = values;
}

nlohmann::json RecordWriter::amountJson(const BigValue& value) {
    return {{"mantissa", value.mantissa}, {"exponent", value.exponent}};
}
