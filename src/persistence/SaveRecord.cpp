/*
 * Builds a record's JSON map by letting encode() fill an object that already holds its type name.
 */
#include "persistence/SaveRecord.h"

#include "persistence/RecordWriter.h"

nlohmann::json SaveRecord::toJson() const {
    nlohmann::json record = nlohmann::json::object();
    record[typeKey] = typeName();
    RecordWriter out(record);
    encode(out);
    return record;
}
