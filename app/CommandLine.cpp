/*
 * Turns the argument list into an Options value and holds the texts and name checks that go with
 * it. Parse makes one pass from left to right, storing each value as soon as its own range or
 * spelling check passes, and then checks the options that depend on one another, so their order on
 * the command line does not matter. The first problem ends the parse with a message, and
 * ParseCommandLine escapes that message before the caller sees it. IsMilestone, which checks
 * --until, takes its level numbers from MilestoneLevels.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/FloatChars.h"

namespace app {

namespace {

// Succeeds only if the number takes up the whole text and is finite: "10s" fails because
// characters are left over, and an infinity or NaN is refused here, before the callers compare
// ranges. `out` may have been written even when this returns false.
bool ParseFloat(const std::string& text, float* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FloatFromChars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && std::isfinite(*out);
}

// Reads plain decimal digits into 32 unsigned bits. std::from_chars skips no spaces and takes no
// plus sign, nor a minus for an unsigned type, so " 7", "+7" and "-7" fail, as does empty text.
// 4294967296 is one too large and is reported as out of range, not wrapped to 0. --runs uses this
// too.
bool ParseSeed(const std::string& text, std::uint32_t* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. IsMilestone reads it as well: a level added here also becomes a value --until
// accepts.
const std::vector<int>& MilestoneLevels() {
    static const std::vector<int> levels = {2, 5, 10, 20};
    return levels;
}

// Builds each accepted spelling and compares it whole, so case, spacing and digits must match
// exactly: "level 5" passes, while "level 3", "island3" and "Island03" do not.
bool IsMilestone(const std::string& name) {
    if (name == "lessons done")
        return true;
    for (int level : MilestoneLevels()) {
        if (name == "level " + std::to_string(level))
            return true;
    }
    for (int island = 1; island <= 7; ++island) {
        std::string islandName = "Island" + std::to_string(island);
        if (name == islandName)
            return true;
        // Areas start at 2, so "Island2 Area1" is refused; the island's bare name is the milestone
        // before "Island2 Area2".
        for (int area = 2; area <= 6; ++area) {
            if (name == islandName + " Area" + std::to_string(area))
                return true;
        }
    }
    return false;
}

// The limits and defaults in this text (86400, 10, 40) are typed out, not taken from
// kLongestRunSeconds or Options, so a change there has to be repeated here.
std::string UsageText(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string sceneLines;
    // The 26 spaces line the scenes up with the column where the option descriptions start.
    for (const auto& [name, what] : scenes)
        sceneLines += "                          " + name + ": " + what + "\n";
    return "usage: tessel-isles [options]\n"
           "\n"
           "Farm seven islands of triangle cells: drag field pieces from the shop onto the grid,\n"
           "let the mill arm grow and harvest the crops, spend the coins on more land.\n"
           "\n"
           "options:\n"
           "  --headless            run without a window on a simulated clock\n"
           "  --seconds S           stop after S seconds of game time, at most 86400 (headless\n"
           "                        default 10; with --script, the script's end)\n"
           "  --data-dir DIR        keep the saved game and preferences in DIR\n"
           "                        (default $XDG_DATA_HOME/tessel-isles or\n"
           "                        ~/.local/share/tessel-isles)\n"
           "  --remote-config FILE  take tuning values from FILE (a JSON object of key to value)\n"
           "  --print-tuning        print every tuning value the game would use as JSON, and exit\n"
           "  --seed N              make random choices repeatable\n"
           "  --ads MODE            how the simulated ad network answers: fill (every ad is\n"
           "                        available, the default), nofill (none ever is) or flaky\n"
           "                        (about half are, repeatable with --seed)\n"
           "  --script FILE         play timed input from FILE (see the README)\n"
           "  --screenshot FILE     save the last frame as a PNG image\n"
           "  --dump-state FILE     write the state dump (JSON) to FILE when the run ends\n"
           "  --scene NAME          start in scene NAME, one of:\n" +
           sceneLines +
           "  --simulate STRATEGY   the balance lab: simulated players on new games, headless,\n"
           "                        acting only through taps and drags: sensible, offers\n"
           "                        (also watches the rewarded offers and ads) or sessions\n"
           "                        (plays in sessions with time away between them)\n"
           "  --minutes M           game minutes each simulated player plays (default 40)\n"
           "  --runs N              simulated players per tuning, different seeds from --seed\n"
           "                        (default 10), run in parallel\n"
           "  --report DIR          write report.md, report.json and plots into DIR\n"
           "  --compare FILE        simulate a second tuning (remote values from FILE) beside\n"
           "                        the first (--remote-config or the built-in values)\n"
           "  --until MILESTONE     each simulated player stops once it reaches MILESTONE\n"
           "                        (Island3, \"Island2 Area4\", \"level 5\", \"lessons done\")\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

namespace {

// A message quotes what was typed; a control character in it (a newline pasted into an
// argument) is shown escaped, so the message stays the one line it is meant to be.
std::string OneLine(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        // Where char is signed, a byte of 0x80 or more would be negative, pass the test for
        // control characters and index kHex out of range. As unsigned it goes through unchanged,
        // which keeps UTF-8 text readable.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') {
            line += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Two hex digits, high half first: a tab (0x09) becomes \x09 and a delete character
            // \x7f.
            line += "\\x";
            line += kHex[byte >> 4];
            line += kHex[byte & 0xf];
        } else {
            line += c;
        }
    }
    return line;
}

// Every failing path sets `error` before returning nothing; on success `error` is left as it was.
// An option given twice keeps its last value.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string* error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option and moves `i` onto it, so the loop's own
        // step then lands on the next option. `a` stays bound to the option's name, which the
        // messages and the check at the end of the loop body rely on. Only a leading "--" marks a
        // forgotten value: "-5" is passed on, and --seconds then refuses it with its range
        // message. A file whose name starts with "--" has to be written as "./--name".
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            // "--data-dir --headless": the value was forgotten, the next option is not a name.
            if (args[i + 1].rfind("--", 0) == 0) {
                *error = a + " needs a value, not the option " + args[i + 1];
                return false;
            }
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only noted, and the parse goes on, so a bad argument after --help is still an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--print-tuning") {
            o.printTuning = true;
        } else if (a == "--seconds") {
            if (!value(&v))
                return std::nullopt;
            float s = 0;
            if (!ParseFloat(v, &s) || s < 0 || s > kLongestRunSeconds) {
                *error = "--seconds: not a number of seconds from 0 to " +
                         std::to_string(static_cast<int>(kLongestRunSeconds)) + " (one day): " + v;
                return std::nullopt;
            }
            // Stays unset when the option is absent, which is how RunHeadless knows to use its 10
            // s default or, with a script, to play to the script's end.
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(&v))
                return std::nullopt;
            std::uint32_t seed = 0;
            if (!ParseSeed(v, &seed)) {
                *error = "--seed: not a whole number from 0 to 4294967295: " + v;
                return std::nullopt;
            }
            // 0 is a seed like any other. Only an unset seed makes RunApp skip FixSeed and draw
            // the ad network's seed at random.
            o.seed = seed;
        } else if (a == "--ads") {
            if (!value(&v))
                return std::nullopt;
            std::optional<sdk::AdFillMode> mode = sdk::ParseAdFillMode(v);
            if (!mode) {
                *error = "--ads: not one of fill, nofill, flaky: " + v;
                return std::nullopt;
            }
            o.ads = *mode;
        } else if (a == "--simulate") {
            if (!value(&o.simulate))
                return std::nullopt;
            // An empty name is refused here too, so after the loop an empty `simulate` can only
            // mean that the option was not given.
            if (o.simulate != "sensible" && o.simulate != "offers" && o.simulate != "sessions") {
                *error = "--simulate: not one of sensible, offers, sessions: " + o.simulate;
                return std::nullopt;
            }
        } else if (a == "--minutes") {
            if (!value(&v))
                return std::nullopt;
            float m = 0;
            // 86400 / 60 gives the 1440 in the message. Unlike --seconds, zero is refused.
            if (!ParseFloat(v, &m) || m <= 0 || m > kLongestRunSeconds / 60.0f) {
                *error = "--minutes: not a number of minutes above 0 and at most 1440: " + v;
                return std::nullopt;
            }
            o.minutes = m;
        } else if (a == "--runs") {
            if (!value(&v))
                return std::nullopt;
            std::uint32_t runs = 0;
            // The upper limit also means the value fits when it is cast to int below.
            if (!ParseSeed(v, &runs) || runs < 1 || runs > 1000) {
                *error = "--runs: not a whole number from 1 to 1000: " + v;
                return std::nullopt;
            }
            o.runs = static_cast<int>(runs);
        } else if (a == "--report") {
            if (!value(&o.report))
                return std::nullopt;
        } else if (a == "--compare") {
            if (!value(&o.compare))
                return std::nullopt;
        } else if (a == "--until") {
            if (!value(&o.until))
                return std::nullopt;
            if (!IsMilestone(o.until)) {
                *error =
                    "--until: not a milestone (IslandN, \"IslandN AreaM\", \"level N\", "
                    "\"lessons done\"): " +
                    o.until;
                return std::nullopt;
            }
        } else if (a == "--simulate-run") {
            if (!value(&o.simulateRun))
                return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(&o.dataDir))
                return std::nullopt;
        } else if (a == "--remote-config") {
            if (!value(&o.remoteConfig))
                return std::nullopt;
        } else if (a == "--script") {
            if (!value(&o.script))
                return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(&o.screenshot))
                return std::nullopt;
        } else if (a == "--dump-state") {
            if (!value(&o.dumpState))
                return std::nullopt;
        } else if (a == "--scene") {
            if (!value(&o.scene))
                return std::nullopt;
        } else {
            *error = "unknown argument: " + a + " (try --help)";
            return std::nullopt;
        }
        // By now `i` stands on the value that was taken, so args[i] is the value, not the option.
        // An empty one would look the same as an option not given, since Options marks absence of
        // most of these with an empty string. --simulate and --until are not listed because their
        // own checks already refuse it.
        if ((a == "--data-dir" || a == "--script" || a == "--screenshot" || a == "--scene" ||
             a == "--remote-config" || a == "--dump-state" || a == "--report" || a == "--compare" ||
             a == "--simulate-run") &&
            args[i].empty()) {
            *error = a + " needs a non-empty value";
            return std::nullopt;
        }
    }
    // The texts can be tested for being empty, but minutes and runs have defaults: "--minutes 40"
    // leaves the same Options as no --minutes at all, so the arguments themselves are searched. A
    // match is the option and not some other option's value, because `value` refuses anything
    // starting with "--".
    bool labOption = !o.report.empty() || !o.compare.empty() || !o.simulateRun.empty() ||
                     !o.until.empty() ||
                     std::find(args.begin(), args.end(), "--minutes") != args.end() ||
                     std::find(args.begin(), args.end(), "--runs") != args.end();
    if (o.simulate.empty() && labOption) {
        *error = "--minutes, --runs, --report, --compare and --until go with --simulate STRATEGY";
        return std::nullopt;
    }
    // A single run started with --simulate-run has its own output file and needs no report folder.
    if (!o.simulate.empty() && o.report.empty() && o.simulateRun.empty()) {
        *error = "--simulate needs --report DIR (where the report goes)";
        return std::nullopt;
    }
    return o;
}

}  // namespace

// The one place where messages are escaped, so Parse can append typed text as it is. `error` must
// point to a string, as it is written without a null check.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    auto options = Parse(args, error);
    if (!options)
        *error = OneLine(*error);
    return options;
}

}  // namespace app
