/*
 * Turns a JSON record back into a typed SaveRecord through one table shared by the whole program.
 * decode() checks the shape, then the type, then the fields, and returns at the first failure.
 */
#include "persistence/SaveRecordTypes.h"

#include "persistence/RecordReader.h"

std::span<const SaveRecordTypes::Entry> SaveRecordTypes::table_;

void SaveRecordTypes::install(std::span<const Entry> table) { table_ = table; }

SaveRecordTypes::Decoder SaveRecordTypes::find(std::string_view type) {
    for (const Entry& entry : table_)
        if (entry.type == type) return entry.decode;
    return nullptr;
}

SaveRecordTypes::Decoded SaveRecordTypes::decode(const nlohmann::json& record) {
    // The status starts as Bad, so an early return only has to give the problem.
    Decoded out;
    if (!record.is_object()) {
        out.problem = "not a record (a map of fields)";
        return out;
    }
    auto type = record.find(SaveRecord::typeKey);
    if (type == record.end() || !type->is_string()) {
        out.problem = std::string("no text ") + SaveRecord::typeKey;
        return out;
    }
    out.type = type->get<std::string>();
    Decoder decoder = find(out.type);
    if (decoder == nullptr) {
        out.status = Status::UnknownType;
        return out;
    }
    RecordReader in(record);
    std::unique_ptr<SaveRecord> decoded = decoder(in);
    // The decoder reports bad fields through the reader, so its result is dropped unless the
    // reader is ok.
    if (!in.ok()) {
        out.problem = in.problem();
        return out;
    }
    out.status = Status::Decoded;
    out.record = std::move(decoded);
    out.repairs = in.repairs();
    return out;
}
