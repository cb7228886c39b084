#include "engine/input/InputScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

const char* const kBuiltIn[] = {"wait", "tap", "press", "move", "release", "key"};

std::map<std::string, InputScript::StepParser>& Registry() {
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

bool Point(const std::vector<std::string>& args, Vector2* point, std::string* problem) {
    return Number(args[1], &point->x, problem) && Number(args[2], &point->y, problem);
}

bool Fail(std::string* problem, std::string text) {
    *problem = std::move(text);
    return false;
}

std::function<Vector2()> ScriptPoint(Vector2 topLeft) {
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
        if (seconds < 0)
            return Fail(problem, "wait: seconds must not be negative");
        *step = simulated::WaitSeconds(seconds);
        return true;
    }
    if (name == "tap" || name == "press") {
        Vector2 p;
        if (args != 2)
            return Fail(problem, name + " expects X Y");
        if (!Point(w, &p, problem))
            return false;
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
        if (args == 3 && !Number(w[3], &seconds, problem))
            return false;
        if (seconds < 0)
            return Fail(problem, "move: seconds must not be negative");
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
    *step = simulated::Key(w[1]);
    return true;
}

}  // namespace

bool InputScript::ParseNumber(const std::string& word, float* value) {
    float v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

Vector2 InputScript::FromTopLeft(Vector2 p) {
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

bool InputScript::RegisterStep(const std::string& name, StepParser parser) {
    if (name.empty() || IsBuiltIn(name) || !parser || Registry().count(name) != 0)
        return false;
    Registry()[name] = std::move(parser);
    return true;
}

bool InputScript::HasStep(const std::string& name) {
    return IsBuiltIn(name) || Registry().count(name) != 0;
}

bool InputScript::Parse(std::string_view text, const std::string& fileName,
                        std::vector<SimulatedStep>* steps, std::string* error) {
    std::vector<SimulatedStep> out;
    bool pressed = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string> w = Words(line);
        if (w.empty())
            continue;

        SimulatedStep step;
        std::string problem;
        bool ok;
        if (IsBuiltIn(w[0])) {
            ok = ParseBuiltIn(w, &pressed, &step, &problem);
        } else if (auto it = Registry().find(w[0]); it != Registry().end()) {
            ok = it->second(std::vector<std::string>(w.begin() + 1, w.end()), &step, &problem);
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
    if (steps.empty())
        return true;
    // The last step marks the script finished as it ends.
    SimulatedStep last = std::move(steps.back());
    steps.back() = [last = std::move(last)](int frame, float elapsed) {
        StepStatus status = last(frame, elapsed);
        if (status != StepStatus::Running)
            --SimulatedInputSystem::Get().scriptsRunning;
        return status;
    };
    SimulatedInputSystem& sim = SimulatedInputSystem::Get();
    ++sim.scriptsRunning;
    for (SimulatedStep& step : steps)
        sim.Enqueue(std::move(step));
    return true;
}

bool LoadInputScript(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr)
            *error = path + ": cannot read the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return InputScript::Play(text.str(), path, error);
}

bool InputScriptFinished() {
    World* world = World::CurrentOrNull();
    if (world == nullptr)
        return true;
    const SimulatedInputSystem* sim = world->FindSystem<SimulatedInputSystem>();
    return sim == nullptr || sim->scriptsRunning == 0;
}

}  // namespace engine
