/*
 * Reads an automation script and splits it into commands that keep their line number and original
 * text for messages.
 */
#include "app/Script.h"

#include <sstream>

#include "storage/AtomicFile.h"

namespace platform {

std::vector<ScriptCommand> Script::parse(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Without a '#', find returns npos and substr keeps the whole line.
        std::string body = line.substr(0, line.find('#'));
        std::istringstream words(body);
        ScriptCommand c;
        // Blank and comment-only lines give no command but are already counted, so the numbers
        // match the file.
        if (!(words >> c.name)) continue;
        for (std::string w; words >> w;) c.args.push_back(w);
        c.line = number;
        c.text = line;
        commands.push_back(std::move(c));
    }
    return commands;
}

bool Script::load(const std::filesystem::path& file, std::vector<ScriptCommand>& out, std::string& error) {
    std::string text, problem;
    if (!AtomicFile::read(file, text, &problem)) {
        error = "cannot run the script: " + problem;
        return false;
    }
    out = parse(text);
    return true;
}

} // namespace platform
