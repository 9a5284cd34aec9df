#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The local log of an SDK stand-in: one JSON object a line in a file of the data folder, each
// with "time", the UTC moment of the call on the local clock, first. What the real SDK would have
// sent can then be read (or grepped) after a session. Nothing is written without a data folder.
// The file is rotated like the debug log (see LogFile).
class ServiceLog {
public:
    static void append(std::string_view fileName, nlohmann::json fields);
};

} // namespace platform
