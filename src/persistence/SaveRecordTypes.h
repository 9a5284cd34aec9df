#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "persistence/SaveRecord.h"

class RecordReader;

// The closed list of record types the save file may hold, each with its decoder. A "$type" not in
// the list is never built: the store leaves such a record in the file as it found it.
class SaveRecordTypes {
public:
    enum class Status { Decoded, UnknownType, Bad };
    struct Decoded {
        Status status = Status::Bad;
        std::unique_ptr<SaveRecord> record; // set when Decoded
        std::string type;                   // the "$type" the file gave, when it is a text
        std::string problem;                // why, when Bad
    };

    // Decodes one component's record: a map with a text "$type" naming a listed type, whose
    // fields pass that type's checks.
    static Decoded decode(const nlohmann::json& record);

private:
    using Decoder = std::unique_ptr<SaveRecord> (*)(RecordReader& in);
    static Decoder find(std::string_view type);
};
