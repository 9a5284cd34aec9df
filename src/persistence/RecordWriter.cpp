/*
 * Stores each value in the caller's JSON map under its field name, replacing an earlier value of
 * that name. Nested records are built by a writer of their own and then moved into a list.
 */
#include "persistence/RecordWriter.h"

void RecordWriter::int32(std::string_view field, std::int32_t value) { record_[std::string(field)] = value; }

void RecordWriter::boolean(std::string_view field, bool value) { record_[std::string(field)] = value; }

void RecordWriter::float32(std::string_view field, float value) { record_[std::string(field)] = value; }

void RecordWriter::bools(std::string_view field, const std::vector<bool>& values) { record_[std::string(field)] = values; }

void RecordWriter::int32s(std::string_view field, const std::vector<std::int32_t>& values) {
    record_[std::string(field)] = values;
}

void RecordWriter::text(std::string_view field, std::string_view value) { record_[std::string(field)] = value; }

void RecordWriter::records(std::string_view field, std::size_t count,
                           const std::function<void(std::size_t i, RecordWriter& entry)>& entry) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i) {
        // Starting as an object keeps an entry without fields a map; a null would be refused by
        // RecordReader::records.
        nlohmann::json record = nlohmann::json::object();
        RecordWriter writer(record);
        entry(i, writer);
        list.push_back(std::move(record));
    }
    // With count 0 an empty array is still written, because the reader treats a missing field as a
    // problem.
    record_[std::string(field)] = std::move(list);
}
