/*
 * Turns the program's arguments into a HostOptions and builds the text that --help shows. The
 * parser tries each argument first as a built-in flag, then as a flag of the game, then as an
 * option with a value, either built in or the game's own. Built-in values go through a table that
 * pairs a checking setter with the wording for a refusal. Parsing stops at the first bad argument
 * and leaves the options before it already stored, so the result counts only when parse returns
 * true. --help and --dump-save merely set a flag here; acting on them is the caller's part.
 */
#include "app/HostOptions.h"

#include "core/ProjectSettings.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <sstream>

namespace platform {
namespace {
// At this step one second of game time is 10,000 frames. The refusal message and the usage text
// spell the number out, so all three change together.
constexpr float kShortestFixedDt = 0.0001f;

// The whole text has to be the number: "12" passes, while "12x" and an empty text are refused.
template <class T> bool parseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        std::istringstream in(text);
        // The classic locale keeps the decimal point a dot, whatever the global locale is.
        in.imbue(std::locale::classic());
        in >> out;
        // Reading up to the end sets only the eof bit, which does not make the stream false;
        // leftover characters show up in peek.
        return in && in.peek() == EOF;
    } else {
        // from_chars reports a number too large for T as an error instead of wrapping it, and it
        // takes no leading space or plus sign.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x" and "540x960x2" fail on the
// second number. The width may already be written when the height is refused.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    return x != std::string::npos && parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 && h > 0;
}
} // namespace

bool HostOptions::parse(int argc, const char* const* argv, const std::vector<std::string>& extraFlags, HostOptions& o,
                        std::string& error, const std::vector<std::string>& extraValued) {
    using Setter = std::function<bool(const std::string&)>;
    struct Option {
        Setter set;
        const char* expected; // for the message when the value is refused
    };
    // The setters capture this call's `o`, so the table is built anew for each parse. In a form
    // like (o.frames = n, true) the assignment runs only after the checks before it pass, and the
    // comma makes the result true.
    const std::map<std::string, Option> withValue = {
        {"--frames", {[&](const std::string& v) { std::int64_t n; return parseNumber(v, n) && n >= 0 && (o.frames = n, true); },
                      "a whole number of frames, 0 or more"}},
        {"--seconds", {[&](const std::string& v) { double s; return parseNumber(v, s) && s >= 0 && (o.seconds = s, true); },
                       "a number of seconds, 0 or more"}},
        // Below the shortest step a wait would take millions of frames a second of game time.
        {"--fixed-dt", {[&](const std::string& v) { float s; return parseNumber(v, s) && s >= kShortestFixedDt && s <= 1 && (o.fixedDt = s, true); },
                        "seconds from 0.0001 to 1"}},
        {"--seed", {[&](const std::string& v) { std::uint64_t n; return parseNumber(v, n) && (o.seed = n, true); },
                    "a whole number from 0 to 18446744073709551615"}},
        {"--data-dir", {[&](const std::string& v) { return !v.empty() && (o.dataDir = v, true); }, "a folder"}},
        {"--script", {[&](const std::string& v) { return !v.empty() && (o.script = v, true); }, "a file"}},
        {"--screenshot", {[&](const std::string& v) { return !v.empty() && (o.screenshot = v, true); }, "a file"}},
        {"--log-level", {[&](const std::string& v) { return Log::parseLevel(v, o.logLevel); },
                         "debug, info, warning, error or off"}},
        {"--size", {[&](const std::string& v) { return parseSize(v, o.width, o.height); }, "WIDTHxHEIGHT in pixels"}},
        {"--autoplay", {[&](const std::string& v) { return !v.empty() && (o.autoplay = v, true); }, "the name of a policy"}},
        {"--audio-out", {[&](const std::string& v) { return !v.empty() && (o.audioOut = v, true); }, "a WAV file"}},
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Cuts at the first '=', so "--script=a=b.txt" gives the option "--script" and the value
        // "a=b.txt".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        if (arg == "--headless") o.headless = true;
        else if (arg == "--dump-save") o.dumpSave = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (std::find(extraFlags.begin(), extraFlags.end(), arg) != extraFlags.end()) o.extra.push_back(arg);
        else if (auto it = withValue.find(arg); it != withValue.end() ||
                 std::find(extraValued.begin(), extraValued.end(), arg) != extraValued.end()) {
            if (!inlineValue) {
                if (i + 1 >= argc) {
                    error = arg + " needs a value";
                    return false;
                }
                // Steps over the value so that the loop does not read it as an option. It is taken
                // whatever it looks like: in "--frames -3" the setter gets "-3" and refuses it.
                value = argv[++i];
            }
            // Outside the table it is one of the game's options: its value is stored unchecked,
            // and a repeated option keeps the last one.
            if (it == withValue.end()) {
                o.extraValues[arg] = value;
                continue;
            }
            if (!it->second.set(value)) {
                error = "bad value for " + arg + ": '" + value + "' (expected " + it->second.expected + ")";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    return true;
}

std::string HostOptions::usage(const std::string& program) {
    const ProjectSettings& project = ProjectSettings::current();
    // With the variable GAME_DIR and the stem "game" this reads "$GAME_DIR, else
    // $XDG_DATA_HOME/game, else ~/.local/share/game", broken to fit the help's column.
    const std::string dataDefault = (project.dataDirVariable.empty() ? "" : "$" + project.dataDirVariable + ", else ") +
                                    "$XDG_DATA_HOME/" + project.fileStem + ",\n                      else ~/.local/share/" +
                                    project.fileStem;
    std::string text = "usage: " + program + " [options]\n\n" + project.productName +
                       (project.tagline.empty() ? "" : ": " + project.tagline) + "\n" + R"(
  --headless          no window and no audio device
  --frames N          stop after N frames
  --seconds S         stop after S seconds of game time
  --fixed-dt S        every frame advances exactly S seconds, 0.0001 to 1
                      (repeatable runs)
  --seed N            seed of the random generator (default: from the clock)
  --data-dir DIR      where the save file, prefs.json and logs live
                      (default: )" + dataDefault + R"()
  --script FILE       run automation commands from FILE, one a line
  --screenshot FILE   write a PNG of the last frame at exit
  --dump-save         print the save file as JSON and exit
  --log-level LEVEL   debug, info, warning, error or off (default: info)
  --size WxH          window size in pixels (default: 540x960)
  --autoplay POLICY   let a policy play the game, beside or instead of a script
  --audio-out FILE    headless: render the game's sound offline into a WAV file
  --help              show this text

Script commands (one a line; lines starting with # are comments):
  wait S, click PATH, tap [PATH], key NAME, focus lost|gained, pause, resume, quit,
  screenshot FILE, dump FILE, clock +SECONDS

Exit codes: 0 done; 1 the run failed (a scene did not load, a screenshot or
the data could not be written); 2 a bad option or value, or a script that
cannot be read or whose line fails.
)";
    for (const std::string& line : project.scriptHelp) text += "  " + line + "\n";
    return text;
}

} // namespace platform
