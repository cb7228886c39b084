/*
 * Turns a text script, one step per line, into simulated input steps and queues them for play.
 * Text read from a file goes through Play to Parse, which splits each line into words and hands
 * them to the built-in parser or to one registered under the first word. The whole text is parsed
 * before anything is queued, so a script with a bad line plays nothing. Custom steps live in one
 * registry for the program and must be registered before a script that uses them is parsed. Play
 * raises scriptsRunning and the script's last step lowers it, which is what InputScriptFinished
 * looks at.
 */
#include "engine/input/InputScript.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/FloatChars.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"

namespace engine {

namespace {

// Each name here needs its branch in ParseBuiltIn, where "key" is the fall-through: a name added
// only here would be parsed as a key step.
const char* const kBuiltIn[] = {"wait", "tap", "press", "move", "release", "key"};

// Keys by the names the window gives them (lower case, spaces dropped), besides the letters,
// digits and F1..F12.
const char* const kKeyNames[] = {
    "escape",     "space",    "return",    "tab",     "backspace", "delete", "insert", "home",
    "end",        "pageup",   "pagedown",  "left",    "right",     "up",     "down",   "leftshift",
    "rightshift", "leftctrl", "rightctrl", "leftalt", "rightalt",  "acback"};

std::map<std::string, InputScript::StepParser>& Registry() {
    // Made on first use, so a step may be registered from the initialiser of a static object in
    // another source file.
    static std::map<std::string, InputScript::StepParser> registry;
    return registry;
}

bool IsBuiltIn(const std::string& name) {
    for (const char* b : kBuiltIn) {
        if (name == b)
            return true;
    }
    return false;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // The cast matters: std::isspace is undefined for negative values, which bytes above 0x7f
        // can be. A carriage return counts as space, so lines ending in CRLF give the same words
        // as others.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i > start)
            words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

bool Number(const std::string& word, float* value, std::string* problem) {
    if (InputScript::ParseNumber(word, value))
        return true;
    *problem = "\"" + word + "\" is not a number";
    return false;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsKeyName(const std::string& name) {
    // Expects a name already in lower case, as the caller passes it.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return true;
    for (int f = 1; f <= 12; ++f) {
        if (name == "f" + std::to_string(f))
            return true;
    }
    for (const char* known : kKeyNames) {
        if (name == known)
            return true;
    }
    return false;
}

std::string Decimal(float value) {
    std::ostringstream out;
    // Stream output drops trailing zeros, so a message says 12.5 where std::to_string would give
    // 12.500000.
    out << value;
    return out.str();
}

// A point on the current screen, in script pixels (top-left origin).
bool Point(const std::vector<std::string>& args, Vector2* point, std::string* problem) {
    // args[0] is the step's name and the coordinates follow it, so the caller must have checked
    // the word count first.
    if (!Number(args[1], &point->x, problem) || !Number(args[2], &point->y, problem))
        return false;
    int width = Screen::width();
    int height = Screen::height();
    // The far edges are outside: on an 800x600 screen x may be 799.5 but not 800. The size is the
    // one at parse time.
    if (point->x < 0 || point->y < 0 || point->x >= static_cast<float>(width) ||
        point->y >= static_cast<float>(height)) {
        *problem = args[0] + ": " + Decimal(point->x) + " " + Decimal(point->y) +
                   " is outside the " + std::to_string(width) + "x" + std::to_string(height) +
                   " screen";
        return false;
    }
    return true;
}

// Printable text: no control characters besides tab and carriage return, valid UTF-8.
bool IsText(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f)
                return false;
            ++i;
            continue;
        }
        // The first byte gives the sequence's length, and each byte after it must have the form
        // 10xxxxxx. Bytes that cannot begin a sequence, such as a stray continuation byte or 0xc0,
        // leave the length 0 and are refused, as is a sequence cut off by the end of the line.
        std::size_t length = 0;
        if (c >= 0xc2 && c <= 0xdf)
            length = 2;
        else if (c >= 0xe0 && c <= 0xef)
            length = 3;
        else if (c >= 0xf0 && c <= 0xf4)
            length = 4;
        if (length == 0 || i + length > line.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(line[i + k]) & 0xc0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// Returns false so that a caller can set the message and give up in one statement.
bool Fail(std::string* problem, std::string text) {
    *problem = std::move(text);
    return false;
}

std::function<Vector2()> ScriptPoint(Vector2 topLeft) {
    // The conversion waits until the step asks for its point, so it uses the screen height of that
    // moment and not the one at parse time.
    return [topLeft] { return InputScript::FromTopLeft(topLeft); };
}

// The built-in steps; `pressed` follows the pointer from line to line so that a release without
// a press is caught before anything plays.
bool ParseBuiltIn(const std::vector<std::string>& w, bool* pressed, SimulatedStep* step,
                  std::string* problem) {
    const std::string& name = w[0];
    std::size_t args = w.size() - 1;
    if (name == "wait") {
        float seconds = 0;
        if (args != 1)
            return Fail(problem, "wait expects SECONDS");
        if (!Number(w[1], &seconds, problem))
            return false;
        // ParseNumber has already refused NaN and infinity, so these two comparisons cover every
        // bad value.
        if (seconds < 0)
            return Fail(problem, "wait: seconds must not be negative");
        if (seconds > InputScript::kLongestWaitSeconds)
            return Fail(problem, "wait: at most 86400 seconds (one day), the longest run");
        *step = simulated::WaitSeconds(seconds);
        return true;
    }
    if (name == "tap" || name == "press") {
        Vector2 p;
        if (args != 2)
            return Fail(problem, name + " expects X Y");
        if (!Point(w, &p, problem))
            return false;
        // A tap is a press and a release in one, so it needs a free pointer just as a press does.
        // Only "press" leaves the pointer held for the lines after it.
        if (*pressed)
            return Fail(problem, name + " while the pointer is held (release it first)");
        *step = name == "tap" ? simulated::Tap(ScriptPoint(p)) : simulated::Press(ScriptPoint(p));
        *pressed = name == "press";
        return true;
    }
    if (name == "move") {
        Vector2 p;
        float seconds = 0;
        if (args != 2 && args != 3)
            return Fail(problem, "move expects X Y [SECONDS]");
        if (!Point(w, &p, problem))
            return false;
        // Without the third argument seconds stays 0.
        if (args == 3 && !Number(w[3], &seconds, problem))
            return false;
        if (seconds < 0)
            return Fail(problem, "move: seconds must not be negative");
        if (!*pressed)
            return Fail(problem, "move without a press (press X Y first)");
        *step = simulated::MoveSeconds(ScriptPoint(p), seconds);
        return true;
    }
    if (name == "release") {
        if (args != 0)
            return Fail(problem, "release takes nothing after it");
        if (!*pressed)
            return Fail(problem, "release without a press");
        *step = simulated::Release();
        *pressed = false;
        return true;
    }
    // key
    if (args != 1)
        return Fail(problem, "key expects NAME");
    // Key names may be written in any case in the script; the message below quotes the word as it
    // was written.
    std::string key = Lower(w[1]);
    // The list in this message is written out by hand, so a name added to kKeyNames has to be
    // added here too.
    if (!IsKeyName(key))
        return Fail(problem, "unknown key \"" + w[1] +
                                 "\" (keys: a-z, 0-9, f1-f12, escape, space, return, tab, "
                                 "backspace, delete, insert, home, end, pageup, pagedown, left, "
                                 "right, up, down, leftshift, rightshift, leftctrl, rightctrl, "
                                 "leftalt, rightalt, acback)");
    *step = simulated::Key(key);
    return true;
}

}  // namespace

bool InputScript::ParseNumber(const std::string& word, float* value) {
    float v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = FloatFromChars(word.data(), end, v);
    // The number must take up the whole word: "12px" stops at the "p" and is refused. On failure
    // *value keeps what it had.
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

Vector2 InputScript::FromTopLeft(Vector2 p) {
    // Only y changes: on a screen 600 high, 100 from the top becomes 500 from the bottom.
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

bool InputScript::RegisterStep(const std::string& name, StepParser parser) {
    // A name can be taken once. A second registration is refused and the first parser stays, and
    // built-in steps cannot be replaced.
    if (name.empty() || IsBuiltIn(name) || !parser || Registry().count(name) != 0)
        return false;
    Registry()[name] = std::move(parser);
    return true;
}

bool InputScript::HasStep(const std::string& name) {
    return IsBuiltIn(name) || Registry().count(name) != 0;
}

// *steps is replaced only when every line parsed; on failure it is left as it was and *error, if
// given, names the line. A script that ends with the pointer still held is accepted.
bool InputScript::Parse(std::string_view text, const std::string& fileName,
                        std::vector<SimulatedStep>* steps, std::string* error) {
    std::vector<SimulatedStep> out;
    bool pressed = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    if (text.substr(0, 3) == "\xef\xbb\xbf")  // a byte-order mark some editors write
        pos = 3;
    // The bound includes the end of the text, so what follows the last newline is looked at as a
    // line too. "tap 1 2\n" has 8 characters: the second pass starts at 8, finds an empty line,
    // moves to 9 and ends the loop. An empty text gives no steps and succeeds.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines are counted too, so the number in a message matches the one an
        // editor shows.
        ++lineNumber;
        std::vector<std::string> w;
        // The check covers the whole line, comment included. A line that fails it leaves w empty,
        // and since blank lines have already moved on, an empty w below can only mean that it was
        // not text.
        if (IsText(line)) {
            if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
                line = line.substr(0, hash);
            w = Words(line);
            if (w.empty())
                continue;
        }

        SimulatedStep step;
        std::string problem;
        bool ok;
        if (w.empty()) {
            ok = Fail(&problem, "not a line of text (is this a script?)");
        } else if (IsBuiltIn(w[0])) {
            ok = ParseBuiltIn(w, &pressed, &step, &problem);
        } else if (auto it = Registry().find(w[0]); it != Registry().end()) {
            // A registered parser gets only the words after the step's name, unlike ParseBuiltIn,
            // which gets the name as well.
            ok = it->second(std::vector<std::string>(w.begin() + 1, w.end()), &step, &problem);
            // A parser may report success and still leave the step empty; that is caught here,
            // with its line number, rather than when the step is called.
            if (ok && !step)
                ok = Fail(&problem, w[0] + " gave no step");
        } else {
            ok = false;
            problem = "unknown step \"" + w[0] + "\"";
        }
        if (!ok) {
            if (error != nullptr)
                *error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
        out.push_back(std::move(step));
    }
    *steps = std::move(out);
    return true;
}

bool InputScript::Play(std::string_view text, const std::string& fileName, std::string* error) {
    std::vector<SimulatedStep> steps;
    if (!Parse(text, fileName, &steps, error))
        return false;
    // Returns before the counter is raised, as there would be no last step to lower it again.
    if (steps.empty())
        return true;
    // The last step marks the script finished as it ends.
    SimulatedStep last = std::move(steps.back());
    // The wrapper passes the call through and lowers the counter once the step reports something
    // other than Running, so a step that ends in any other way also finishes the script.
    steps.back() = [last = std::move(last)](int frame, float elapsed) {
        StepStatus status = last(frame, elapsed);
        if (status != StepStatus::Running)
            --SimulatedInputSystem::Get().scriptsRunning;
        return status;
    };
    SimulatedInputSystem& sim = SimulatedInputSystem::Get();
    // Raised before the steps are queued, so the count already covers them when the first one can
    // run.
    ++sim.scriptsRunning;
    for (SimulatedStep& step : steps)
        sim.Enqueue(std::move(step));
    return true;
}

bool ReadInputScript(const std::string& path, std::string* text, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr)
            *error = path + ": " + why;
        return false;
    };
    // With an error code the check does not throw; if it fails it reads as "not a folder", and
    // ReadPath below reports the trouble.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return fail("is a folder, not a script file");
    // Only a regular file is read: a pipe or a device would hold the run up, or never end.
    engine::StorageResult read = engine::Storage::ReadPath(path, *text, kMaxInputScriptBytes);
    if (read.status == engine::StorageStatus::Missing)
        return fail(std::string("cannot read the file (") + std::strerror(ENOENT) + ")");
    if (read.status == engine::StorageStatus::NotAFile)
        return fail("is not a regular file (a pipe or a device), not a script file");
    // The shift by 20 turns bytes into whole megabytes: 4194304 becomes 4.
    if (read.status == engine::StorageStatus::TooLarge)
        return fail("is larger than " + std::to_string(kMaxInputScriptBytes >> 20) +
                    " MB, too large for a script");
    if (!read)
        return fail(std::string("cannot read the file (") + read.message + ")");
    return true;
}

bool LoadInputScript(const std::string& path, std::string* error) {
    std::string text;
    // The text is played only if the read succeeded. The path doubles as the script's name, so
    // messages from both stages begin with it.
    return ReadInputScript(path, &text, error) && InputScript::Play(text, path, error);
}

bool InputScriptFinished() {
    World* world = World::CurrentOrNull();
    if (world == nullptr)
        return true;
    const SimulatedInputSystem* sim = world->FindSystem<SimulatedInputSystem>();
    // With no simulated input system in the world no script is waiting there, which counts as
    // finished.
    return sim == nullptr || sim->scriptsRunning == 0;
}

}  // namespace engine
