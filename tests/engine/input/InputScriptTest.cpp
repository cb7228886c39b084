/*
 * Plays text scripts of simulated input through the frame loop and checks what reaches the game. A
 * script is parsed as a whole first, and any error is returned with its file and line before a
 * step runs. Accepted steps then run in order as frames advance, and colliders and key queries see
 * the result. Games can register steps of their own, each with a parser that produces a function
 * called once per frame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class InputScriptTest : public testing_support::WorldTest {
protected:
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // path is returned.
    std::string WriteScript(const std::string& text) {
        std::string path = dataDir.str() + "/script.txt";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(InputScriptTest, BadLinesAreReportedWithFileAndLineAndNothingPlays) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\n\n# fine so far\ntapp 1 2\n", "s.txt:4: unknown step \"tapp\""},
        {"tap 10\n", "s.txt:1: tap expects X Y"},
        {"press 10 ten\n", "s.txt:1: \"ten\" is not a number"},
        {"wait -1\n", "s.txt:1: wait: seconds must not be negative"},
        {"wait nan\n", "s.txt:1: \"nan\" is not a number"},
        {"move 1 2 3 4\n", "s.txt:1: move expects X Y [SECONDS]"},
        {"press 1 2\nmove 3 4 0.5\nrelease\nrelease\n", "s.txt:4: release without a press"},
        {"press 1 2\ntap 3 4\n", "s.txt:2: tap while the pointer is held (release it first)"},
        {"key\n", "s.txt:1: key expects NAME"},
        {"release now\n", "s.txt:1: release takes nothing after it"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Play(c.script, "s.txt", &error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
    // A refused script leaves nothing queued, not even the good steps ahead of its bad line.
    EXPECT_TRUE(InputScriptFinished());
    EXPECT_FALSE(SimulatedInput::Busy());

    std::string error;
    EXPECT_FALSE(LoadInputScript(dataDir.str() + "/missing.txt", &error));
    EXPECT_EQ(error,
              dataDir.str() + "/missing.txt: cannot read the file (No such file or directory)");
}

// Notes the time of each press in unscaled time, so it can be compared with the waits in the
// script.
class Tapped : public Behaviour {
public:
    void OnMouseDown() override { downAt.push_back(Time::unscaledTime()); }
    void OnMouseUp() override { ++ups; }
    std::vector<float> downAt;
    int ups = 0;
};

TEST_F(InputScriptTest, ATapFromAFileReachesAColliderAtItsTime) {
    GameObject* cam = GameObject::Create("camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    // A button straight ahead shows at the centre of the screen: (540, 960) from either corner.
    GameObject* button = GameObject::Create("button");
    button->AddComponent<BoxCollider>();
    auto* tapped = button->AddComponent<Tapped>();
    GameObject* low = GameObject::Create("low");  // near the bottom of the screen
    // Scripts count y from the top, so 1750 on a screen 1920 pixels high is 170 pixels above the
    // bottom edge, where this box shows.
    low->transform()->SetPosition({0, -4.5f, 0});
    low->AddComponent<BoxCollider>();
    auto* lowTapped = low->AddComponent<Tapped>();

    std::string path = WriteScript(
        "# open the menu\n"
        "wait 0.5   # let the scene settle\n"
        "tap 540 960\n"
        "wait 0.25\n"
        "tap 540 1750\n"  // top-left pixels: this is near the bottom
        "key escape\n");
    std::string error;
    ASSERT_TRUE(LoadInputScript(path, &error)) << error;
    EXPECT_FALSE(InputScriptFinished());
    // At 0.4 seconds the script is still in its 0.5-second wait; 0.2 more takes it past.
    Advance(0.4f);
    EXPECT_TRUE(tapped->downAt.empty());
    Advance(0.2f);
    ASSERT_EQ(tapped->downAt.size(), 1u);
    // Input changes only on frame boundaries, so the press may be off by up to one and a half
    // frames at 60 Hz.
    EXPECT_NEAR(tapped->downAt[0], 0.5f, 1.5f / 60.0f);
    Advance(1.0f);
    EXPECT_EQ(tapped->ups, 1);
    ASSERT_EQ(lowTapped->downAt.size(), 1u);
    EXPECT_EQ(lowTapped->ups, 1);
    EXPECT_TRUE(InputScriptFinished());
}

TEST_F(InputScriptTest, GameStepsJoinTheScript) {
    int rings = 0;
    // The parser runs while the script is being read. Returning false refuses the whole script,
    // with the problem text placed after the file and line; returning true requires the step to be
    // filled in.
    ASSERT_TRUE(InputScript::RegisterStep("ring", [&rings](const std::vector<std::string>& args,
                                                           SimulatedStep* step,
                                                           std::string* problem) {
        // The step's own name is not among the arguments: "ring 3" gives a single entry.
        if (args.size() != 1) {
            *problem = "ring expects TIMES";
            return false;
        }
        float times = 0;
        if (!InputScript::ParseNumber(args[0], &times)) {
            *problem = "ring: TIMES must be a number";
            return false;
        }
        *step = [&rings, times](int frame, float) {
            ++rings;
            // Frames count from 0, so TIMES of 3 is done in frame 2, after three calls. The count
            // goes up before the test, so a TIMES of 0 would still ring once.
            return frame + 1 >= static_cast<int>(times) ? StepStatus::Done : StepStatus::Running;
        };
        return true;
    }));
    // A name can be taken only once, whether by a game's step or a built-in one.
    EXPECT_FALSE(InputScript::RegisterStep("ring", [](auto&, auto*, auto*) { return false; }));
    EXPECT_FALSE(InputScript::RegisterStep("tap", [](auto&, auto*, auto*) { return false; }));

    std::string error;
    EXPECT_FALSE(InputScript::Play("ring\n", "g.txt", &error));
    EXPECT_EQ(error, "g.txt:1: ring expects TIMES");
    ASSERT_TRUE(InputScript::Play("ring 3\nwait 0\nkey space\n", "g.txt", &error)) << error;
    // The rings use three frames and the zero wait takes none of its own, so the key goes down in
    // the fourth.
    Frames(3);
    EXPECT_EQ(rings, 3);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    // A key step lasts until the key is up again, which takes one more frame.
    EXPECT_FALSE(InputScriptFinished());
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_TRUE(InputScriptFinished());
}

}  // namespace
