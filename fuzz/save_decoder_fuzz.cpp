// Feeds arbitrary bytes to the save file's decoder, the way a damaged or hand-made save.txt
// reaches it. Besides "never crash, hang or run out of memory", it checks that whatever decodes
// survives a write and a read unchanged: a graph re-encodes into a readable file, and a record
// that passed its checks reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "persistence/SaveDecoder.h"
#include "persistence/SaveRecordTypes.h"
#include "scenes/GameProject.h"

namespace {
void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkRecord(const nlohmann::json& record) {
    SaveRecordTypes::Decoded decoded = SaveRecordTypes::decode(record);
    if (decoded.status != SaveRecordTypes::Status::Decoded) return;
    const nlohmann::json written = decoded.record->toJson();
    SaveRecordTypes::Decoded again = SaveRecordTypes::decode(written);
    check(again.status == SaveRecordTypes::Status::Decoded);
    check(again.record->toJson() == written);
}
} // namespace

// The game installs its project (and with it its list of record types) at start-up.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    GameProject::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    nlohmann::json graph;
    std::string problem;
    if (!SaveDecoder::decodeFile(bytes, graph, problem)) return 0;
    nlohmann::json reread;
    check(SaveDecoder::decodeFile(SaveDecoder::encodeFile(graph), reread, problem));
    for (const auto& entity : graph) {
        if (!entity.is_object()) continue;
        for (const auto& record : entity) checkRecord(record);
    }
    return 0;
}
