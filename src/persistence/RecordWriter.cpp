#include "persistence/RecordWriter.h"

void RecordWriter::int32(std::string_view field, std::int32_t value) { record_[std::string(field)] = value; }

void RecordWriter::boolean(std::string_view field, bool value) { record_[std::string(field)] = value; }

void RecordWriter::float32(std::string_view field, float value) { record_[std::string(field)] = value; }

void RecordWriter::bools(std::string_view field, const std::vector<bool>& values) { record_[std::string(field)] = values; }

void RecordWriter::int32s(std::string_view field, const std::vector<std::int32_t>& values) {
    record_[std::string(field)] = values;
}
