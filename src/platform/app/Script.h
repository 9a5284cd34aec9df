#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// An automation script: one command a line, words split on spaces, '#' starts a comment.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::string text; // the line as written, for messages
};

class Script {
public:
    // False with `error` naming the file when it cannot be read.
    static bool load(const std::filesystem::path& file, std::vector<ScriptCommand>& out, std::string& error);
    static std::vector<ScriptCommand> parse(const std::string& text);
};

} // namespace platform
