#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// The save file on disk, its backup (the file name + ".bak", the previous good save) and what
// happens when either is damaged. The rule throughout: a save never replaces data it could not
// read, so nothing the player had on disk is ever lost to a bad read.
//
// Reading: the save file if it decodes, else its backup. A file that cannot be read or decoded is
// moved aside as "<name>.corrupt-<UTC time>" (never overwritten, never deleted) and logged, and
// the backup is tried; with neither readable the game starts from its defaults and the damaged
// copies stay for the player or support to recover. A damaged file that cannot even be moved
// aside makes the read fail: nothing may then be written, since the write would replace it.
//
// Writing: each save is merged into what was read (see SavingLoadingTest). When that came from
// the save file, its bytes become the new backup first; when it came from the backup, the backup
// is left alone (it is the only good copy until the new save file is in place). Both writes are
// atomic (AtomicFile), so a save cut short at any step leaves the last good data readable.
class SaveFile {
public:
    explicit SaveFile(std::filesystem::path file);

    struct Contents {
        nlohmann::json graph = nlohmann::json::object(); // empty when nothing was readable
        std::filesystem::path source;                    // the file it came from; empty: none
        std::string bytes;                               // that file's bytes
    };

    // False with `error` when a damaged file is stuck in place; `out` is then empty.
    bool read(Contents& out, std::string& error) const;
    bool write(const nlohmann::json& graph, const Contents& base, std::string& error) const;

    // Reads and decodes the save file alone, touching nothing on disk (for --dump-save). False
    // with `problem` saying what is wrong, in the words the game logs when it meets the file.
    bool inspect(nlohmann::json& graph, std::string& problem) const;

    // "<file> is damaged (<problem>)": how a save file that does not read or decode is reported.
    static std::string damaged(const std::filesystem::path& file, const std::string& problem);

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& backup() const { return backup_; }

private:
    enum class Outcome { Absent, Damaged, Stuck, Good };
    Outcome tryRead(const std::filesystem::path& file, Contents& out, std::string& error) const;

    std::filesystem::path file_;
    std::filesystem::path backup_;
};
