/*
 * Finds the best readable copy of a save and replaces it without losing the last good one. read()
 * sends the save file and then, if needed, the backup through tryRead(), and the Outcome decides
 * whether to stop, go on or start empty. write() depends on the Contents that read() filled,
 * because source and bytes tell it whether the old save file may become the backup. Callers
 * therefore read, change the graph and then write, and do not write after a failed read.
 */
#include "persistence/SaveFile.h"

#include <system_error>

#include "persistence/SaveDecoder.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

using platform::AtomicFile;
using platform::Log;

// file_ is declared before backup_ and so is set first; the backup name must come from file_,
// because the parameter has been moved from by then. "save.txt" gives "save.txt.bak".
SaveFile::SaveFile(std::filesystem::path file) : file_(std::move(file)), backup_(file_.string() + ".bak") {}

bool SaveFile::read(Contents& out, std::string& error) const {
    out = Contents{};
    Outcome main = tryRead(file_, out, error);
    if (main == Outcome::Good) return true;
    if (main == Outcome::Stuck) return false;
    Outcome backup = tryRead(backup_, out, error);
    if (backup == Outcome::Good) {
        Log::warning("save: restoring from the backup ", backup_.string());
        return true;
    }
    if (backup == Outcome::Stuck) return false;
    // With both files Absent, as on a first start, nothing is logged and the result is true with
    // an empty graph and source.
    if (main == Outcome::Damaged || backup == Outcome::Damaged)
        Log::error("save: no readable save file; the game goes on from its defaults and the damaged copies stay in ",
                   file_.parent_path().string());
    return true;
}

SaveFile::Outcome SaveFile::tryRead(const std::filesystem::path& file, Contents& out, std::string& error) const {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a missing target counts as present and is
    // handled as unreadable, not as absent.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return Outcome::Absent;
    std::string bytes, problem;
    nlohmann::json graph;
    if (!AtomicFile::read(file, bytes, &problem)) {
        problem = "it cannot be read: " + problem;
    } else if (SaveDecoder::decodeFile(bytes, graph, problem)) {
        out.graph = std::move(graph);
        out.source = file;
        out.bytes = std::move(bytes);
        return Outcome::Good;
    }
    std::string moveError;
    std::filesystem::path aside = AtomicFile::moveAside(file, "corrupt", &moveError);
    if (aside.empty()) {
        error = "the damaged save file " + file.string() + " (" + problem + ") cannot be moved aside (" + moveError +
                "); nothing is saved over it";
        Log::error("save: ", error);
        return Outcome::Stuck;
    }
    Log::error("save: ", damaged(file, problem), "; kept as ", aside.string());
    return Outcome::Damaged;
}

std::string SaveFile::damaged(const std::filesystem::path& file, const std::string& problem) {
    return file.string() + " is damaged (" + problem + ")";
}

bool SaveFile::inspect(nlohmann::json& graph, std::string& problem) const {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
        problem = "there is no save file " + file_.string();
        return false;
    }
    std::string bytes, why;
    if (!AtomicFile::read(file_, bytes, &why)) {
        problem = damaged(file_, "it cannot be read: " + why);
        return false;
    }
    if (!SaveDecoder::decodeFile(bytes, graph, why)) {
        problem = damaged(file_, why);
        return false;
    }
    return true;
}

bool SaveFile::write(const nlohmann::json& graph, const Contents& base, std::string& error) const {
    // After a restore from the backup, source is backup_, and after an empty start it is empty;
    // neither refreshes the backup.
    if (base.source == file_) {
        std::string backupError;
        // An old backup is still good data, so a backup that cannot be refreshed does not stop the save.
        if (!AtomicFile::write(backup_, base.bytes, &backupError)) Log::warning("save: ", backupError);
    }
    return AtomicFile::write(file_, SaveDecoder::encodeFile(graph), &error);
}
