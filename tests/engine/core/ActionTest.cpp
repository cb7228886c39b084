#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Action.h"

using engine::Action;

namespace {

// A callable that counts its runs in a shared counter; `Padding` bytes make it small enough to
// sit inside an Action or too big for it.
template <std::size_t Padding>
struct Counter {
    std::shared_ptr<int> runs;
    std::array<char, Padding> padding{};
    void operator()() const { ++*runs; }
};

template <class T>
class ActionStorageTest : public ::testing::Test {};
using Sizes = ::testing::Types<Counter<8>, Counter<Action::kInlineBytes>>;
TYPED_TEST_SUITE(ActionStorageTest, Sizes);

TYPED_TEST(ActionStorageTest, CopiesRunTheSameCallableAndReleaseItOnce) {
    auto runs = std::make_shared<int>(0);
    {
        Action first = TypeParam{runs};
        Action copy = first;
        Action assigned;
        assigned = copy;
        first();
        copy();
        assigned();
        EXPECT_EQ(*runs, 3);
        EXPECT_EQ(runs.use_count(), 4);
    }
    EXPECT_EQ(runs.use_count(), 1) << "every copy let go of what it held";
}

TYPED_TEST(ActionStorageTest, AMovedActionLeavesItsSourceEmpty) {
    auto runs = std::make_shared<int>(0);
    Action source = TypeParam{runs};
    Action target = std::move(source);
    EXPECT_FALSE(source);
    source();  // an empty action does nothing
    ASSERT_TRUE(target);
    target();
    EXPECT_EQ(*runs, 1);
    EXPECT_EQ(runs.use_count(), 2);

    Action other = TypeParam{runs};
    target = std::move(other);  // the old callable is released, the new one taken over
    EXPECT_EQ(runs.use_count(), 2);
    target = nullptr;
    EXPECT_EQ(runs.use_count(), 1);
}

TEST(ActionTest, EmptyFunctionsMakeEmptyActions) {
    std::function<void()> none;
    void (*nothing)() = nullptr;
    EXPECT_FALSE(Action(none));
    EXPECT_FALSE(Action(nothing));
    EXPECT_FALSE(Action());

    int runs = 0;
    std::function<void()> some = [&runs] { ++runs; };
    Action fromFunction = some;
    fromFunction();
    EXPECT_EQ(runs, 1);
}

}  // namespace
