/*
 * Runs component hooks and records them in one shared journal, so that their order and number can
 * be checked by position. One helper labels a recorder through its constructor and the other only
 * after the component is added, which exposes hooks that ran too early. The fixture empties the
 * journal, then the tests create objects, load scenes or step frames and search the entries.
 * Deferred destruction, scene reloads, lookup by interface and templates are covered the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Shared by all recorders; the fixture's constructor clears it so that entries from one test do
// not shift the positions seen by the next.
std::vector<std::string> journal;

// Records every hook it receives as "<name>.<hook>".
class Recorder : public Behaviour {
public:
    // A hook that runs before the label is set leaves an entry such as ".Awake", which tests look
    // for as a sign of waking too early.
    explicit Recorder(std::string l = "") : label(std::move(l)) {}
    std::string label;
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// Passes the label through the constructor, so hooks that run during AddComponent already carry
// it.
Recorder* MakeRecorder(const std::string& label, Transform* parent = nullptr) {
    return GameObject::Create(label, parent)->AddComponent<Recorder>(label);
}

// As a scene or template authors it: the value is set after the component is added.
Recorder* AuthorRecorder(const std::string& label, Transform* parent = nullptr) {
    auto* r = GameObject::Create(label, parent)->AddComponent<Recorder>();
    r->label = label;
    return r;
}

// Gives the first matching position, or -1 if there is none. A missing entry would therefore pass
// as the earliest in an order check, so its presence needs a check of its own.
int Index(const std::string& entry) {
    for (std::size_t i = 0; i < journal.size(); ++i) {
        if (journal[i] == entry)
            return static_cast<int>(i);
    }
    return -1;
}

int Count(const std::string& entry) {
    int n = 0;
    for (const auto& e : journal)
        n += e == entry ? 1 : 0;
    return n;
}

class LifecycleTest : public testing_support::WorldTest {
protected:
    LifecycleTest() { journal.clear(); }
};

TEST_F(LifecycleTest, SceneWakesEveryObjectBeforeAnyStart) {
    // Recorders here are labelled late on purpose: only if waking is held back until the builder
    // returns do the hooks see their labels.
    world->RegisterScene("Main", [] {
        AuthorRecorder("a");
        AuthorRecorder("b");
        AuthorRecorder("c", AuthorRecorder("parent")->transform());
    });
    world->LoadSceneNow("Main");

    // The latest Awake against the earliest Start covers every pairing of the three. A missing
    // Start makes the minimum -1, which the second assertion catches.
    int lastAwake = std::max({Index("a.Awake"), Index("b.Awake"), Index("c.Awake")});
    int firstStart = std::min({Index("a.Start"), Index("b.Start"), Index("c.Start")});
    ASSERT_GE(lastAwake, 0);
    ASSERT_GE(firstStart, 0);
    EXPECT_LT(lastAwake, firstStart);
    // Labels were set before the hooks ran: no hook came from an unlabelled recorder.
    EXPECT_EQ(Index(".Awake"), -1);
    EXPECT_LT(Index("a.Awake"), Index("a.OnEnable"));
}

TEST_F(LifecycleTest, RunTimeObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    // Outside a build, Awake and OnEnable run before AddComponent returns, while Start waits for a
    // frame.
    Recorder* r = MakeRecorder("late");
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Frames(2);
    // The two waking hooks hold positions 0 and 1, so Start at 2 and Update at 3 show that nothing
    // came between them.
    EXPECT_EQ(Index("late.Start"), 2);
    EXPECT_EQ(Index("late.Update"), 3);
    EXPECT_EQ(Count("late.Update"), 2);
    EXPECT_EQ(Count("late.Start"), 1);
    (void)r;
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* go = GameObject::Create("sleeper");
    // Deactivated before the component is added, which leaves time to set the label before any
    // hook runs.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->label = "s";
    Frames(1);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update"}));
}

TEST_F(LifecycleTest, DeferredDestroyEmptiesHandlesAtFrameEndAndTakesChildren) {
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("k", parent->transform());
    Ref<GameObject> parentRef(parent->gameObject());
    Ref<Recorder> childRef(child);
    Frames(1);

    Object::Destroy(parent->gameObject());
    EXPECT_TRUE(parentRef);                 // still there until the frame ends
    Object::Destroy(parent->gameObject());  // twice is harmless
    Frames(1);
    EXPECT_FALSE(parentRef);
    // The child was never destroyed by name; it goes with its parent, and its own handle empties
    // too.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Count("p.OnDestroy"), 1);
    EXPECT_EQ(Count("k.OnDestroy"), 1);
    EXPECT_LT(Index("p.OnDisable"), Index("p.OnDestroy"));
    EXPECT_EQ(world->Find("p"), nullptr);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdate) {
    Recorder* r = MakeRecorder("d");
    Frames(1);
    // Drops the waking entries, so the exact comparison below sees only what disabling causes.
    journal.clear();
    r->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"d.OnDisable"}));
}

TEST_F(LifecycleTest, ReloadKeepsKeptObjectsAndRebuildsTheRest) {
    int builds = 0;
    world->RegisterScene("Main", [&] {
        ++builds;
        MakeRecorder("scenery");
    });
    world->LoadSceneNow("Main");
    GameObject* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept);
    Ref<GameObject> oldScenery(world->Find("scenery"));

    world->LoadScene("Main");
    EXPECT_TRUE(oldScenery);  // the load waits for the end of the frame
    Frames(1);
    // One build came from LoadSceneNow and one from the queued load. Both make an object of the
    // same name, so the old handle is what tells the replaced scenery from the new.
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(oldScenery);
    EXPECT_NE(world->Find("scenery"), nullptr);
    EXPECT_EQ(Count("scenery.Awake"), 2);
}

// Has no base in common with Behaviour, so finding a component by this type means casting across
// the hierarchy and not just up it.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Greeter : public Behaviour, public IGreeter {
public:
    std::string Greet() const override { return "hi"; }
};

TEST_F(LifecycleTest, ComponentsAreFoundByInterfaceAcrossTheHierarchy) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    leaf->AddComponent<Greeter>();
    EXPECT_EQ(root->GetComponentInChildren<IGreeter>()->Greet(), "hi");
    EXPECT_EQ(leaf->GetComponentInParent<Greeter>(), leaf->GetComponent<Greeter>());

    // The leaf stays active itself, but an inactive ancestor hides it from the default search.
    // Passing true includes such objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<IGreeter>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<IGreeter>(true), nullptr);
    // The search starts with the root itself, so its own transform counts along with those of mid
    // and leaf.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
}

TEST_F(LifecycleTest, TemplatesBuildWholeTreesBeforeWaking) {
    // The builder returns the root of what it made; that object is attached to the requested
    // parent and returned by Instantiate.
    world->RegisterTemplate("Pair", [] {
        Recorder* a = AuthorRecorder("first");
        AuthorRecorder("second", a->transform());
        return a->gameObject();
    });
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetLocalPosition({5, 0, 0});
    GameObject* made = Instantiate("Pair", holder->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), holder->transform());
    // The root keeps a local position of zero, so it sits exactly where its holder does.
    EXPECT_EQ(made->transform()->position(), Vector3(5, 0, 0));
    EXPECT_LT(Index("second.Awake"), Index("first.OnEnable") + 3);
    EXPECT_EQ(Index(".Awake"), -1);
    EXPECT_EQ(Instantiate("Missing"), nullptr);
}

}  // namespace
