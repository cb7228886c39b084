#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Something a few component kinds can do, reached from a component by a cast across the classes:
// it sits after the component part in each of them, at a different place in each.
class Named {
public:
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

template <int N>
class Padded : public Behaviour {
    char padding_[N * 8] = {};
};

template <int N>
class Speaker : public Padded<N>, public Named {
public:
    std::string Name() const override { return "speaker " + std::to_string(N); }
};

template <int N>
class Mute : public Padded<N> {};

using LookupTest = testing_support::WorldTest;

// Objects of many kinds, more than a lookup keeps answers for, each asked again and again for
// the kinds it has and has not: every answer is the component itself, at the right place in it.
TEST_F(LookupTest, EveryKindIsFoundAtItsOwnPlaceHoweverOftenAndInWhateverOrder) {
    std::vector<GameObject*> speakers, mutes;
    auto add = [&]<int... N>(std::integer_sequence<int, N...>) {
        ((speakers.push_back(GameObject::Create("s")), speakers.back()->AddComponent<Speaker<N>>(),
          mutes.push_back(GameObject::Create("m")), mutes.back()->AddComponent<Mute<N>>()),
         ...);
    };
    add(std::make_integer_sequence<int, 80>());
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < speakers.size(); ++i) {
            Named* named = speakers[i]->GetComponent<Named>();
            ASSERT_NE(named, nullptr);
            EXPECT_EQ(named->Name(), "speaker " + std::to_string(i));
            auto* behaviour = speakers[i]->GetComponent<Behaviour>();
            EXPECT_EQ(dynamic_cast<Named*>(behaviour), named);
            EXPECT_EQ(mutes[i]->GetComponent<Named>(), nullptr);
            EXPECT_EQ(mutes[i]->GetComponents<Named>().size(), 0u);
            EXPECT_NE(mutes[i]->GetComponent<Behaviour>(), nullptr);
        }
    }
    EXPECT_EQ(world->FindObjectsOfType<Named>().size(), speakers.size());
}

}  // namespace
