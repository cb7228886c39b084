/*
 * Pins down the rules of the event hub behind ActionManager: the order of calls, changes to a list
 * during a raise, queries with several answers, destroyed components, clearing, and one hub per
 * world. Handlers write their label into a shared log, and the tests compare that log with the
 * exact sequence expected. Subscription handles are collected in a Subscriptions object, whose end
 * also ends the subscriptions. ActionManager's members act on the hub of the current world, so the
 * tests with two worlds switch worlds before they raise or ask.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/ActionManager.h"
#include "tests/support/MainScene.h"
#include "tests/support/TestWorld.h"

using namespace tessel;

namespace {

// Kept outside the fixture so that components and lambdas without captures can write to it. It
// therefore outlives a test and has to be emptied for the next one.
std::vector<std::string> calls;

// A component with a few handlers, named so that the order of calls can be read back.
class Listener : public engine::Behaviour {
public:
    explicit Listener(std::string label = "") : label(std::move(label)) {}
    std::string label;
    // What the answering handlers return; the tests give each listener its own value to tell whose
    // answer came back.
    int answer = 0;

    void Ping() { calls.push_back(label); }
    void Pong() { calls.push_back(label + ".pong"); }
    // Removes itself while it is being called, which changes the list under a running raise.
    void PingOnce() {
        calls.push_back(label);
        ActionManager::OnDataUpdated.Unsubscribe<&Listener::PingOnce>(this);
    }
    void Toast(const std::string& text) { calls.push_back(label + ":" + text); }
    // Queries log a trailing question mark, so that they can be told from events in the same log.
    bool Yes() {
        calls.push_back(label + "?");
        return true;
    }
    int Answer() {
        calls.push_back(label + "?");
        return answer;
    }
    // Turns the number in answer into a pointer, so that a test can see which listener replied. It
    // points to no real controller and must only be compared, never dereferenced.
    PlayGridController* Grid(IslandType island) {
        calls.push_back(label + "?" + std::string(EnumName(island)));
        return reinterpret_cast<PlayGridController*>(static_cast<std::uintptr_t>(answer));
    }
};

class ActionManagerTest : public testing_support::WorldTest {
protected:
    ActionManagerTest() { calls.clear(); }

    Listener* Make(const std::string& label, int answer = 0) {
        auto* l = engine::GameObject::Create(label)->AddComponent<Listener>(label);
        l->answer = answer;
        return l;
    }
    // Holds the handles for the length of the test; without it the subscriptions would end at
    // once.
    engine::Subscriptions subs;
};

TEST_F(ActionManagerTest, ARaiseCallsTheListAsItStoodWhenTheRaiseBegan) {
    Listener* once = Make("once");
    Listener* steady = Make("steady");
    Listener* late = Make("late");
    subs += ActionManager::OnDataUpdated.Subscribe<&Listener::PingOnce>(once);
    // Adds `late` during the raise, and removes `steady` (which comes after it) too.
    subs += ActionManager::OnDataUpdated.Subscribe(nullptr, HandlerKey{1}, [&] {
        // Both changes wait for the next raise. The running one works through the list it began
        // with, so late is not called yet and steady still gets its turn although it has just been
        // removed.
        calls.push_back("adder");
        subs += ActionManager::OnDataUpdated.Subscribe<&Listener::Ping>(late);
        ActionManager::OnDataUpdated.Unsubscribe<&Listener::Ping>(steady);
    });
    // Subscribed after the adder, so that its removal happens before its turn comes.
    subs += ActionManager::OnDataUpdated.Subscribe<&Listener::Ping>(steady);

    ActionManager::OnDataUpdated.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "adder", "steady"}));

    calls.clear();
    ActionManager::OnDataUpdated.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}))
        << "the self-removed handler is gone; only the one added by the first raise runs";
}

TEST_F(ActionManagerTest, EmptyingTheHubDuringARaiseLetsTheRaiseFinish) {
    Listener* after = Make("after");
    subs += ActionManager::MoneyChanged.Subscribe(nullptr, HandlerKey{1}, [] {
        calls.push_back("clear");
        // Empties the very list that is being worked through; the handler after this one must
        // still be called.
        ActionManager::ClearActionManagerData();
    });
    subs += ActionManager::MoneyChanged.Subscribe<&Listener::Ping>(after);
    ActionManager::MoneyChanged.Raise();
    // The second raise shows that the clearing took effect: with the handlers still in place the
    // log would hold four entries instead of two.
    ActionManager::MoneyChanged.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"clear", "after"}));
}

TEST_F(ActionManagerTest, DuplicatesAreCalledEachTimeAndRemovedOneAtATimeFromTheEnd) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    auto& event = ActionManager::OnFieldPlaced;
    // The same handler of a goes in twice with others in between, so that the log shows which of
    // the two copies a removal takes.
    subs += event.Subscribe<&Listener::Ping>(a);
    subs += event.Subscribe<&Listener::Ping>(b);
    subs += event.Subscribe<&Listener::Pong>(a);
    subs += event.Subscribe<&Listener::Ping>(a);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a.pong", "a"}));

    // Equal means the same component and the same operation: only the last a.Ping goes.
    event.Unsubscribe<&Listener::Ping>(a);
    calls.clear();
    event.Raise();
    // The first a stays in its place. Had the removal started from the front, the log would read
    // b, a.pong, a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a.pong"}));

    // Removing what is not there does nothing.
    event.Unsubscribe<&Listener::Toast>(a);
    // The component is in the list, but only with Ping, so the operation does not match and
    // nothing may go.
    event.Unsubscribe<&Listener::Pong>(b);
    event.Unsubscribe(nullptr, HandlerKey{7});
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a.pong"}));
}

TEST_F(ActionManagerTest, EventsPassTheirArgumentsToEveryHandler) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    subs += ActionManager::ShowToastMessage.Subscribe<&Listener::Toast>(a);
    subs += ActionManager::ShowToastMessage.Subscribe<&Listener::Toast>(b);
    ActionManager::ShowToastMessage.Raise("Storage is full");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Storage is full", "b:Storage is full"}));
}

TEST_F(ActionManagerTest, AQueryReturnsTheLastAnswerAfterCallingEveryAnswer) {
    Listener* first = Make("first", 11);
    Listener* second = Make("second", 22);
    subs += ActionManager::GetPlayGridController.Subscribe<&Listener::Grid>(first);
    subs += ActionManager::GetPlayGridController.Subscribe<&Listener::Grid>(second);
    auto* grid = ActionManager::GetPlayGridController.Ask(IslandType::Island3);
    // Both listeners were asked, but 22 belongs to the second one: a later answer replaces an
    // earlier one.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grid), 22u);
    EXPECT_EQ(calls, (std::vector<std::string>{"first?Island3", "second?Island3"}));

    // Assigning replaces every answer by the one given.
    subs += ActionManager::IncomeMultiplier.Subscribe<&Listener::Answer>(first);
    // The answer of first, which would give 0, is dropped from the list and not merely overruled,
    // as the size of 1 shows.
    ActionManager::IncomeMultiplier.Assign(second, HandlerKey{1}, [] { return 3; });
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 3);
    EXPECT_EQ(ActionManager::IncomeMultiplier.size(), 1u);
}

TEST_F(ActionManagerTest, AQueryWithoutALiveAnswerGivesItsNeutralValue) {
    // Each kind of result has its own neutral value: false, 0, a null pointer, an empty list.
    // Callers can thus ask before anyone has subscribed.
    EXPECT_FALSE(ActionManager::HasActiveUIPanel.Ask());
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 0);
    EXPECT_EQ(ActionManager::ActiveIslandData.Ask(), nullptr);
    EXPECT_TRUE(ActionManager::GetPurchasedAreas.Ask(IslandType::Island1).empty());
    // Raising an event nobody listens to does nothing.
    ActionManager::OnDataUpdated.Raise();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActionManagerTest, HandlersOfDestroyedComponentsAreSkipped) {
    Listener* gone = Make("gone", 5);
    Listener* kept = Make("kept", 9);
    subs += ActionManager::MoneyChanged.Subscribe<&Listener::Ping>(gone);
    subs += ActionManager::MoneyChanged.Subscribe<&Listener::Ping>(kept);
    // The order is turned round here: gone answers last. If dead handlers were not skipped, its 5
    // would win over the 9 of kept.
    subs += ActionManager::IncomeMultiplier.Subscribe<&Listener::Answer>(kept);
    subs += ActionManager::IncomeMultiplier.Subscribe<&Listener::Answer>(gone);
    subs += ActionManager::HasEmptySlot.Subscribe<&Listener::Yes>(gone);

    // The handles stay in subs, so the entries of gone are still in the lists and have to be
    // recognised as dead when their turn comes.
    engine::Object::DestroyImmediate(gone->gameObject());
    ActionManager::MoneyChanged.Raise();
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 9) << "the last live answer wins";
    EXPECT_FALSE(ActionManager::HasEmptySlot.Ask());
    // One entry from the raise and one from the income query. The query for an empty slot adds
    // none, as its only answer belonged to gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "kept?"}));
}

TEST_F(ActionManagerTest, AHandlerDestroyedDuringARaiseIsNotCalledByIt) {
    Listener* destroyer = Make("destroyer");
    Listener* victim = Make("victim");
    subs += ActionManager::OnTutorialComplete.Subscribe(destroyer, HandlerKey{1}, [victim] {
        calls.push_back("destroyer");
        // Unlike a handler that is merely unsubscribed during a raise, one whose component dies
        // must not run even though the raise began with it in the list.
        engine::Object::DestroyImmediate(victim->gameObject());
    });
    subs += ActionManager::OnTutorialComplete.Subscribe<&Listener::Ping>(victim);
    ActionManager::OnTutorialComplete.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"destroyer"}));
}

TEST_F(ActionManagerTest, ClearingEmptiesEveryMemberWhateverItsKind) {
    Listener* l = Make("l", 4);
    // Fills members of different kinds: events with and without arguments, queries with and
    // without arguments, and both subscribed and assigned handlers.
    subs += ActionManager::Example.Subscribe<&Listener::Ping>(l);
    subs += ActionManager::ShowToastMessage.Subscribe<&Listener::Toast>(l);
    ActionManager::CameraTouchInputStatus.Assign(l, HandlerKey{1}, [](bool) {});
    subs += ActionManager::IncomeMultiplier.Subscribe<&Listener::Answer>(l);
    // Answers with a pointer that is not null, so that the null after clearing can only mean that
    // the answer is gone.
    ActionManager::ActivePlayGridController.Assign(
        l, HandlerKey{1}, [] { return reinterpret_cast<PlayGridController*>(std::uintptr_t{8}); });
    subs += ActionManager::GetPlayGridController.Subscribe<&Listener::Grid>(l);
    // This one answers null and still counts as filled: a member is empty when it has no handlers,
    // whatever they would return.
    ActionManager::IsMouseOverCollectable.Assign(
        nullptr, HandlerKey{1}, [] { return static_cast<ClickableObject*>(nullptr); });

    std::vector<std::string> filled;
    ActionManager::Members().ForEach([&](const HubMember& m) {
        if (!m.empty())
            filled.emplace_back(m.name());
    });
    // IncomeMultiplier was filled before ActivePlayGridController but is listed last, so the order
    // cannot come from the order of subscribing.
    EXPECT_EQ(filled,
              (std::vector<std::string>{"Example", "ShowToastMessage", "CameraTouchInputStatus",
                                        "GetPlayGridController", "ActivePlayGridController",
                                        "IsMouseOverCollectable", "IncomeMultiplier"}))
        << "members are visited in declaration order";

    ActionManager::ClearActionManagerData();
    ActionManager::Members().ForEach(
        [](const HubMember& m) { EXPECT_TRUE(m.empty()) << m.name(); });
    ActionManager::Example.Raise();
    ActionManager::CameraTouchInputStatus.Raise(true);
    EXPECT_EQ(ActionManager::ActivePlayGridController.Ask(), nullptr);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 0);
    EXPECT_TRUE(calls.empty());
}

// A component that keeps its handles: its handlers leave the hub with it, not only get skipped.
class Holder : public engine::Behaviour {
public:
    // Subscribes as soon as it wakes, so adding the component is enough to have it in both lists.
    void Awake() override {
        subscriptions_ += ActionManager::MoneyChanged.Subscribe<&Holder::Heard>(this);
        subscriptions_ += ActionManager::HasEmptySlot.Subscribe<&Holder::Yes>(this);
    }
    void Heard() { calls.push_back("holder"); }
    bool Yes() { return true; }

private:
    // Destroyed along with the component, which takes its handlers out of the hub.
    engine::Subscriptions subscriptions_;
};

TEST_F(ActionManagerTest, AComponentsSubscriptionsEndWithIt) {
    auto* holder = engine::GameObject::Create("holder")->AddComponent<Holder>();
    Listener* other = Make("other");
    subs += ActionManager::MoneyChanged.Subscribe<&Listener::Ping>(other);
    EXPECT_EQ(ActionManager::MoneyChanged.size(), 2u);
    EXPECT_TRUE(ActionManager::HasEmptySlot.Ask());

    engine::Object::DestroyImmediate(holder->gameObject());
    // The size counts entries, including those a raise would skip, so a drop from 2 to 1 shows
    // that the handler was really removed.
    EXPECT_EQ(ActionManager::MoneyChanged.size(), 1u);
    EXPECT_TRUE(ActionManager::HasEmptySlot.empty());
    ActionManager::MoneyChanged.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
}

TEST_F(ActionManagerTest, EachWorldHasAHubOfItsOwnThatGoesWithIt) {
    Listener* here = Make("here", 3);
    subs += ActionManager::OnDataUpdated.Subscribe<&Listener::Ping>(here);
    subs += ActionManager::IncomeMultiplier.Subscribe<&Listener::Answer>(here);
    {
        engine::World other;  // current from here on
        ActionManager::Members().ForEach(
            [](const HubMember& m) { EXPECT_TRUE(m.empty()) << "a new world's " << m.name(); });
        Listener* there = Make("there", 5);
        // The handle goes into subs, which outlives the inner world, so it is released only after
        // that world's hub has gone.
        subs += ActionManager::OnDataUpdated.Subscribe<&Listener::Ping>(there);
        ActionManager::OnDataUpdated.Raise();
        // The only answer was given in the first world, so here the query is neutral and adds
        // nothing to the log.
        EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 0);
        {
            // Makes the first world current up to the closing brace; after that the inner world is
            // current again.
            engine::World::Scope first(*world);
            ActionManager::OnDataUpdated.Raise();
            EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 3);
            ActionManager::ClearActionManagerData();
        }
        ActionManager::OnDataUpdated.Raise();
        // In turn: the inner raise, then the raise and the query in the first world, then the
        // inner raise once more. The last entry proves that the clearing did not touch the inner
        // hub.
        EXPECT_EQ(calls, (std::vector<std::string>{"there", "here", "here?", "there"}))
            << "a raise reaches its own world only, and emptying one hub leaves the other";
    }
    EXPECT_TRUE(ActionManager::OnDataUpdated.empty()) << "the first world's hub, emptied above";

    // A hub dies with its world: the next world starts with an empty one.
    subs += ActionManager::OnDataUpdated.Subscribe<&Listener::Ping>(here);
    // The new world is constructed before the assignment destroys the old one, so for a moment
    // both exist. The lookup that follows must reach the new hub and not the one that still held a
    // handler.
    world = std::make_unique<engine::World>();
    ActionManager::Members().ForEach(
        [](const HubMember& m) { EXPECT_TRUE(m.empty()) << m.name(); });
}

// Two games side by side, each in its world: what one raises, only its own components hear.
class TwoMainScenesTest : public testing_support::MainSceneTest {
protected:
    // Constructing the second world makes it current, so its scene loads there. The first is then
    // made current again, which is what the base fixture's helpers expect to work on.
    TwoMainScenesTest() {
        Load();
        other = std::make_unique<engine::World>();
        content::RegisterContent(*other);
        other->LoadSceneNow("Main");
        world->MakeCurrent();
    }
    // Takes the second world down before the base fixture deals with its own.
    ~TwoMainScenesTest() override { other.reset(); }

    Json DumpOf(engine::World& w) {
        // Whatever is asked through ActionManager while the dump is built goes to the current
        // world, so that has to be w.
        engine::World::Scope scope(w);
        return tessel::StateDump::Of(w).Build();
    }
    void RaiseToastIn(engine::World& w, const std::string& text) {
        engine::World::Scope scope(w);
        ActionManager::ShowToastMessage.Raise(text);
    }

    std::unique_ptr<engine::World> other;
};

TEST_F(TwoMainScenesTest, AnEventRaisedInOneWorldIsNotHeardInTheOther) {
    EXPECT_NE(&EventHub::Of(*world), &EventHub::Of(*other));
    // Both scenes must have a listener for toasts; otherwise an empty list in the other world
    // would prove nothing.
    EXPECT_FALSE(EventHub::Of(*world).ShowToastMessage.empty());
    EXPECT_FALSE(EventHub::Of(*other).ShowToastMessage.empty());

    RaiseToastIn(*world, "Not enough money");
    EXPECT_EQ(DumpOf(*world)["toasts"], Json::array({"Not enough money"}));
    EXPECT_EQ(DumpOf(*other)["toasts"], Json::array());

    RaiseToastIn(*other, "Storage is full");
    EXPECT_EQ(DumpOf(*world)["toasts"], Json::array({"Not enough money"}));
    EXPECT_EQ(DumpOf(*other)["toasts"], Json::array({"Storage is full"}));

    // Emptying one game's hub (as its restart does) leaves the other game's connected.
    {
        engine::World::Scope scope(*world);
        ActionManager::ClearActionManagerData();
    }
    RaiseToastIn(*world, "Not enough money");
    RaiseToastIn(*other, "Not enough money");
    // With its hub emptied the first world has nobody left to show the toast, so its count stays
    // at 1, while the second world's list grows to two.
    EXPECT_EQ(DumpOf(*world)["toasts"].size(), 1u);
    EXPECT_EQ(DumpOf(*other)["toasts"], Json::array({"Storage is full", "Not enough money"}));
}

}  // namespace
