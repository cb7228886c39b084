/*
 * Checks the small collection, random, number, colour and enum helpers, above all at their edges:
 * empty or null lists, no match, several matches and values on a bound. Helpers that have nothing
 * to return give the default of the element type, which is Dot for FieldShape, 0 for int and
 * nullptr for pointers. List tests compare the whole list afterwards, so a wrong order shows as
 * well as a wrong element. The random tests replace the engine's seed source, then replay the same
 * seed by hand to work out the pick they expect.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/framework/ArrayExt.h"
#include "game/framework/ColorExt.h"
#include "game/framework/DictionaryExt.h"
#include "game/framework/EnumExt.h"
#include "game/framework/IEnumerableExt.h"
#include "game/framework/IListExt.h"
#include "game/framework/IntExt.h"
#include "game/framework/ListExt.h"
#include "tests/game/framework/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using tessel::FieldShape;
using testing_util::LogCapture;
using namespace Velmora;

// GetFirst and GetLast log this line for an empty or null list, while RemoveFirst stays quiet in
// the same situation.
const std::string kEmptyListLine = "<color=red>List is null or empty!</color>";

TEST(ListExt, EmptyOrMissingListsFallBackToTheDefault) {
    std::vector<FieldShape> empty;
    const std::vector<FieldShape>* missing = nullptr;
    {
        LogCapture log;
        EXPECT_EQ(ListExt::RemoveFirst(empty), FieldShape::Dot);
        // RemoveFirst changes its list and so takes a non-const pointer. The cast is for the type
        // alone: the pointer is null, so nothing is written through it.
        EXPECT_EQ(ListExt::RemoveFirst(const_cast<std::vector<FieldShape>*>(missing)),
                  FieldShape::Dot);
        EXPECT_TRUE(log.lines.empty());
    }
    {
        LogCapture log;
        EXPECT_EQ(ListExt::GetFirst(empty), FieldShape::Dot);
        EXPECT_EQ(ListExt::GetLast(missing), FieldShape::Dot);
        // Two lines are expected, one from the empty list and one from the null pointer, so both
        // ways of having no list are reported alike.
        EXPECT_EQ(log.lines, (std::vector<std::string>{kEmptyListLine, kEmptyListLine}));
    }
    std::vector<int*> pointers;
    EXPECT_EQ(ListExt::GetLast(pointers), nullptr);
}

TEST(ListExt, FirstLastAndRemoveFirst) {
    std::vector<FieldShape> shapes = {FieldShape::Hexa, FieldShape::I0, FieldShape::Z2};
    LogCapture log;
    EXPECT_EQ(ListExt::GetFirst(shapes), FieldShape::Hexa);
    EXPECT_EQ(ListExt::GetLast(shapes), FieldShape::Z2);
    EXPECT_EQ(ListExt::RemoveFirst(shapes), FieldShape::Hexa);
    EXPECT_EQ(shapes, (std::vector<FieldShape>{FieldShape::I0, FieldShape::Z2}));
    EXPECT_TRUE(log.lines.empty());
}

TEST(ListExt, RemoveTakesOnlyTheFirstMatch) {
    std::vector<int> values = {1, 4, 2, 4, 3};
    // The value 4 stands at positions 1 and 3. Just the one at position 1 goes, and the elements
    // after it move up without changing their order.
    ListExt::Remove(values, [](int v) { return v == 4; });
    EXPECT_EQ(values, (std::vector<int>{1, 2, 4, 3}));
    ListExt::Remove(values, [](int v) { return v == 9; });
    EXPECT_EQ(values, (std::vector<int>{1, 2, 4, 3}));
}

TEST(ListExt, AddAndSort) {
    std::vector<std::pair<tessel::AreaType, int>> list = {{tessel::AreaType::Area3, 0}};
    const std::array<std::pair<tessel::AreaType, int>, 3> more = {{{tessel::AreaType::Area1, 1},
                                                                   {tessel::AreaType::Area10, 2},
                                                                   {tessel::AreaType::Area2, 3}}};
    ListExt::Add(list, more);
    ASSERT_EQ(list.size(), 4u);
    // Add appends in the order of the source, so the last entry is the Area2 pair with number 3.
    EXPECT_EQ(list.back().second, 3);
    ListExt::Sort(list, [](const auto& entry) { return entry.first; });
    std::vector<int> order;
    for (const auto& entry : list)
        order.push_back(entry.second);
    // The keys sort by enum value as Area1, Area2, Area3, Area10, which gives the numbers 1, 3, 0,
    // 2. Sorting by name would put Area10 before Area2 and give 1, 2, 3, 0.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2}));

    std::vector<float> reals = {2.5f, -1.0f, 0.5f};
    ListExt::Sort(reals, [](float v) { return v; });
    EXPECT_EQ(reals, (std::vector<float>{-1.0f, 0.5f, 2.5f}));
}

TEST(IListExt, ContainsAnyAndRemoveRange) {
    std::vector<int> values = {3, 8, 5};
    const std::vector<int>* missing = nullptr;
    auto isEven = [](int v) { return v % 2 == 0; };
    EXPECT_TRUE(IListExt::Contains(values, isEven));
    EXPECT_TRUE(IListExt::Any(&values, isEven));
    EXPECT_FALSE(IListExt::Contains(std::vector<int>{}, isEven));
    // A null list counts as one without a match, so callers get false and need no check of their
    // own.
    EXPECT_FALSE(IListExt::Contains(missing, isEven));
    EXPECT_FALSE(IListExt::Any(missing, isEven));

    // Records by instance: equal contents are not the same record.
    struct Record {
        int value;
    };
    Record a{1}, b{2}, c{1}, d{3};
    std::vector<Record*> records = {&a, &b, &c, &d};
    // The records to remove are named in another order than they are stored, c before a. What
    // stays, b and d, keeps its stored order.
    IListExt::RemoveRange(records, std::vector<Record*>{&c, &a});
    EXPECT_EQ(records, (std::vector<Record*>{&b, &d}));
}

TEST(ArrayExt, FindAndForEach) {
    const std::array<int, 4> values = {1, 6, 8, 3};
    // Both 6 and 8 pass the test, and the earlier one is returned.
    EXPECT_EQ(ArrayExt::Find(values, [](int v) { return v > 5; }), 6);
    // No match gives 0 for int, which looks the same as finding a stored 0. A caller whose data
    // may hold 0 can't tell the two apart from the result.
    EXPECT_EQ(ArrayExt::Find(values, [](int v) { return v > 9; }), 0);
    const std::vector<FieldShape> shapes = {FieldShape::I1};
    EXPECT_EQ(ArrayExt::Find(shapes, [](FieldShape s) { return s == FieldShape::Z0; }),
              FieldShape::Dot);
    const std::vector<const char*> names = {"a"};
    EXPECT_EQ(ArrayExt::Find(names, [](const char*) { return false; }), nullptr);

    std::vector<int> visited;
    ArrayExt::ForEach(values, [&](int v) { visited.push_back(v); });
    EXPECT_EQ(visited, (std::vector<int>{1, 6, 8, 3}));
}

TEST(DictionaryExt, IndexOfFollowsTheEnumerationOrder) {
    // A dictionary that keeps insertion order.
    std::vector<std::pair<std::string, int>> added = {{"zeta", 0}, {"alpha", 1}, {"mid", 2}};
    EXPECT_EQ(DictionaryExt::IndexOf(added, "mid"), 2);
    EXPECT_EQ(DictionaryExt::IndexOf(added, "zeta"), 0);
    // A missing key gives -1, which can't be mistaken for a position because positions start at 0.
    EXPECT_EQ(DictionaryExt::IndexOf(added, "none"), -1);
    std::map<tessel::PoolType, int> sorted = {{tessel::PoolType::Corn, 0},
                                              {tessel::PoolType::Wheat, 0}};
    // A std::map goes through its keys in sorted order, whatever order they were listed in. Corn
    // is written first here but sorts after Wheat, so its index is 1.
    EXPECT_EQ(DictionaryExt::IndexOf(sorted, tessel::PoolType::Corn), 1);
}

// Lets a test fix the seed and count how often it is asked for, so that a pick can be worked out
// again from the same seed.
class RandomAtTest : public testing_support::WorldTest {
protected:
    // Every reseed takes `seed` and is counted.
    void FixSeed(std::uint32_t seed) {
        engine::Random::SetSeedSource([this, seed] {
            ++reseeds;
            return seed;
        });
    }
    int reseeds = 0;
};

TEST_F(RandomAtTest, DrawsFromTheFreshSeedAndLaterDrawsContinueFromIt) {
    const std::vector<int> values = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (std::uint32_t seed : {1u, 77u, 123456u}) {
        reseeds = 0;
        FixSeed(seed);
        int picked = IEnumerableExt::RandomAt(values);
        // Drawn straight after the pick without a new seed, so it has to be the second number of
        // the sequence that the seed starts.
        int next = engine::Random::Range(0, 1000);
        EXPECT_EQ(reseeds, 1);

        // Replays the sequence by hand: the first draw, over the ten positions, gives the index of
        // the pick, and the second must equal the number drawn after it. The draws must come in
        // this order and with these ranges to match.
        engine::Random::InitState(seed);
        int expectedIndex = engine::Random::Range(0, 10);
        EXPECT_EQ(picked, values[static_cast<std::size_t>(expectedIndex)]) << seed;
        EXPECT_EQ(next, engine::Random::Range(0, 1000)) << seed;
    }
}

TEST_F(RandomAtTest, OneElementAlwaysAndEmptyGivesTheDefaultBothReseeding) {
    FixSeed(5);
    const std::vector<FieldShape> one = {FieldShape::T3};
    EXPECT_EQ(IEnumerableExt::RandomAt(one), FieldShape::T3);
    // The seed is asked for even where there is no choice to make. The count goes to 1 for the
    // single element and to 2 for the empty list.
    EXPECT_EQ(reseeds, 1);
    EXPECT_EQ(IEnumerableExt::RandomAt(std::vector<FieldShape>{}), FieldShape::Dot);
    EXPECT_EQ(reseeds, 2);
}

TEST_F(RandomAtTest, WithoutAFixedSourceEveryCallReseedsUnpredictably) {
    // An empty function takes away the fixed source, so the engine chooses its own seeds again.
    engine::Random::SetSeedSource({});
    // With 1000 values, eight even picks agree by chance about once in 10^21 runs, so the test
    // does not fail by bad luck.
    std::vector<int> values(1000);
    for (int i = 0; i < 1000; ++i)
        values[static_cast<std::size_t>(i)] = i;
    // The same state before each call would give the same pick every time.
    std::vector<int> picks;
    for (int i = 0; i < 8; ++i) {
        // Puts the generator into the same state before each call. If RandomAt drew from that
        // state without a new seed, all eight picks would be equal.
        engine::Random::InitState(99);
        picks.push_back(IEnumerableExt::RandomAt(values));
    }
    bool allSame = std::all_of(picks.begin(), picks.end(), [&](int p) { return p == picks[0]; });
    EXPECT_FALSE(allSame);
}

// The bounds are whole numbers but the clamped result is compared as a float, so the expected
// value is kept as one.
struct ClampCase {
    int value, minimum, maximum;
    float expected;
};

TEST(SmallExt, ClampColourAndDescriptions) {
    const ClampCase cases[] = {
        {5, 0, 10, 5.0f}, {-3, 0, 10, 0.0f}, {12, 0, 10, 10.0f}, {10, 0, 10, 10.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(IntExt::Clamp(c.value, c.minimum, c.maximum), c.expected) << c.value;
    }
    EXPECT_EQ(ColorExt::SetColorAlpha(engine::Color(0.1f, 0.2f, 0.3f, 1.0f), 0.25f),
              engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
    // Length and Speed come back as texts in capitals, while DragonFruit comes back as its own
    // name.
    EXPECT_EQ(EnumExt::ToDescription(tessel::UpgradeType::Length), "LENGTH");
    EXPECT_EQ(EnumExt::ToDescription(tessel::UpgradeType::Speed), "SPEED");
    EXPECT_EQ(EnumExt::ToDescription(tessel::PoolType::DragonFruit), "DragonFruit");
}

}  // namespace
