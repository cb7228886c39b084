/*
 * Checks PrefManager's static accessors against the Preferences store behind them, reading raw
 * keys beside the typed getters so that both the stored form and its interpretation are pinned. A
 * test usually goes through a setter and then looks at the key, or writes an odd value straight to
 * the key and then asks the getter. Time tests install a ManualClock, store the time, move the
 * clock and ask for the difference. The clock and the store are static state, so the fixture's
 * destructor resets the one and closes the other.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "engine/prefs/Preferences.h"
#include "game/core/ActionManager.h"
#include "game/persistence/PrefManager.h"
#include "tests/support/TestWorld.h"

using namespace tessel;
using engine::Preferences;
namespace chrono = std::chrono;

namespace {

class PrefManagerTest : public testing_support::WorldTest {
protected:
    ~PrefManagerTest() override {
        // ManualClock installs a function that points into a local of the test body. That local is
        // gone by now, so the function is dropped before anything can call it.
        PrefManager::SetClock(nullptr);
        Preferences::Close();
    }
};

TEST_F(PrefManagerTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(PrefManager::GetLevel(), 1);
    EXPECT_EQ(PrefManager::GetMoney(), 0);
    EXPECT_EQ(PrefManager::GetSound(), 1);
    EXPECT_EQ(PrefManager::GetMusic(), 1);
    EXPECT_EQ(PrefManager::GetVibration(), 1);
    EXPECT_TRUE(PrefManager::IsTutorialActive());
    // The tutorial reads as active above although no key exists: the value is a default, and
    // reading it does not create the key.
    EXPECT_FALSE(PrefManager::HasTutorialKey());
    EXPECT_FALSE(PrefManager::IsFirstOfferActivated());
    EXPECT_EQ(PrefManager::OfferPanelIndex(), 0);
    EXPECT_EQ(PrefManager::SpecificFieldButtonIndex(), 0);
    EXPECT_FALSE(PrefManager::HasLastActiveIslandKey());
    EXPECT_EQ(PrefManager::LastActiveIsland(), 0);
}

TEST_F(PrefManagerTest, WritesLandInTheStoreUnderTheirKeys) {
    PrefManager::SetLevel(4);
    PrefManager::IncrementLevel();
    PrefManager::SetSound(0);
    PrefManager::SetMusic(0);
    PrefManager::SetVibration(0);
    PrefManager::SetLastActiveIsland(3);
    PrefManager::SetOfferPanelIndex(2);
    PrefManager::IncrementOfferPanelIndex();
    PrefManager::IncrementSpecificFieldButtonIndex();
    PrefManager::IncrementSpecificFieldButtonIndex();
    // What another run reads from the file.
    Preferences::Close();
    EXPECT_EQ(Preferences::GetInt("Level"), 5);
    // With -1 as the fallback, a missing key cannot pass for a stored 0.
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 0);
    EXPECT_EQ(Preferences::GetInt("Music", -1), 0);
    EXPECT_EQ(Preferences::GetInt("Vibration", -1), 0);
    EXPECT_EQ(Preferences::GetInt("LastActiveIsland", -1), 3);
    EXPECT_TRUE(PrefManager::HasLastActiveIslandKey());
    EXPECT_EQ(Preferences::GetInt("OfferPanelIndex"), 3);
    EXPECT_EQ(Preferences::GetInt("SpecificFieldButtonIndex"), 2);
}

TEST_F(PrefManagerTest, BooleansAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
    struct Case {
        const char* key;
        std::function<void(bool)> set;
        std::function<bool()> get;
    };
    const Case cases[] = {
        {"Tutorial", PrefManager::SetTutorialActive, PrefManager::IsTutorialActive},
        {"FirstOfferActivated", PrefManager::SetFirstOfferActivated,
         PrefManager::IsFirstOfferActivated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(true);
        EXPECT_EQ(Preferences::GetInt(c.key), 1);
        EXPECT_TRUE(c.get());
        c.set(false);
        EXPECT_EQ(Preferences::GetInt(c.key, -1), 0);
        EXPECT_FALSE(c.get());
        // Written past the setter. The getter compares with exactly 1, so other nonzero values
        // read as false.
        Preferences::SetInt(c.key, 2);
        EXPECT_FALSE(c.get());
        Preferences::SetInt(c.key, -1);
        EXPECT_FALSE(c.get());
    }
    // The last value stored under this key was -1, which reads as false, so this asks about the
    // key's presence and not its value.
    EXPECT_TRUE(PrefManager::HasTutorialKey());
}

TEST_F(PrefManagerTest, MoneyMayGoBelowZeroAndEachChangeIsAnnouncedOnce) {
    engine::Subscriptions subscriptions;
    int announced = 0;
    int balanceSeen = 0;
    // The handler reads the balance itself, so balanceSeen is what a listener finds while the
    // event is being raised.
    subscriptions += ActionManager::MoneyChanged.Subscribe(nullptr, HandlerKey{1}, [&] {
        ++announced;
        balanceSeen = PrefManager::GetMoney();
    });
    PrefManager::SetMoney(100);
    EXPECT_EQ(announced, 0) << "setting the balance is not a change";
    PrefManager::ChangeMoney(-150);
    EXPECT_EQ(PrefManager::GetMoney(), -50);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(balanceSeen, -50) << "the event comes after the write";
}

TEST_F(PrefManagerTest, TheLevelIsUnboundedDownwardAndHeldWithinTheIntRange) {
    // An unset level reads as 1, so the first decrement gives 0 and the second -1, with no floor
    // at the first level.
    PrefManager::DecrementLevel();
    EXPECT_EQ(PrefManager::GetLevel(), 0);
    PrefManager::DecrementLevel();
    EXPECT_EQ(PrefManager::GetLevel(), -1);
    PrefManager::ResetLevel();
    EXPECT_EQ(PrefManager::GetLevel(), 1);
    PrefManager::SetLevel(INT_MAX);
    // A plain addition here would overflow a signed int, which is undefined behaviour. The level
    // stays where it is instead.
    PrefManager::IncrementLevel();
    EXPECT_EQ(PrefManager::GetLevel(), INT_MAX);
}

// A clock the test moves by hand.
struct ManualClock {
    // The installed function captures this, so the object must stay where it was built and outlive
    // the calls that read the clock. The quarter second is there because the stored text holds
    // whole seconds only.
    ManualClock() {
        // A summer day, far from any change of the clocks.
        now = chrono::sys_days{chrono::year{2024} / 6 / 15} + chrono::hours{10} +
              chrono::milliseconds{250};
        PrefManager::SetClock([this] { return chrono::system_clock::time_point(now); });
    }
    void Advance(double seconds) {
        // A floating-point duration does not convert implicitly to whole microseconds, hence the
        // cast. Negative seconds move the clock back.
        now += chrono::duration_cast<chrono::microseconds>(chrono::duration<double>(seconds));
    }
    chrono::sys_time<chrono::microseconds> now;
};

TEST_F(PrefManagerTest, OfflineMinutesCountFromTheStoredTimeEitherWay) {
    struct Case {
        double secondsLater;
        int minutes;
    };
    // The stored time loses its 0.25 s, so 59.5 s later the gap is 59.75 s and still no full
    // minute, while 60 s gives 60.25 s and counts 1. In the last case 90030.25 s is 1500 whole
    // minutes.
    const Case cases[] = {{0, 0}, {59.5, 0}, {60, 1}, {90, 1}, {3600.0 * 25 + 30, 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLater);
        // A new clock for each case starts again from the same instant, so the advances do not add
        // up.
        ManualClock clock;
        PrefManager::SetOfflineOfferTime();
        clock.Advance(c.secondsLater);
        EXPECT_EQ(PrefManager::GetOfflineOfferTimeDiff(), c.minutes);
    }

    // A stored time in the future counts the whole minutes until then (two hours and 59.75 s here).
    ManualClock clock;
    clock.Advance(7260);
    // Stored while the clock is 7260 s ahead and without the fraction, so going back leaves a gap
    // of 7259.75 s.
    PrefManager::SetOfflineOfferTime();
    clock.Advance(-7260);
    EXPECT_EQ(PrefManager::GetOfflineOfferTimeDiff(), 120);
}

TEST_F(PrefManagerTest, OfflineTimeWithoutAReadableStoredTime) {
    ManualClock clock;
    EXPECT_EQ(PrefManager::GetOfflineOfferTimeDiff(), 0) << "a missing time reads as now";
    // Text that does not parse is treated differently from a missing key. The first has another
    // date layout, and the second names a day that February does not have.
    for (const char* text : {"15/06/2024 10:00:00", "2024-02-30 10:00:00", "garbage", ""}) {
        SCOPED_TRACE(text);
        Preferences::SetString("OfflineEarnTime", text);
        // Counted from 1 January of year 1: about a billion minutes.
        EXPECT_GT(PrefManager::GetOfflineOfferTimeDiff(), 1'000'000'000);
    }
}

TEST_F(PrefManagerTest, TheStoredTimeTextReadsBackToTheSameSecond) {
    ManualClock clock;
    PrefManager::SetOfflineOfferTime();
    std::string text = Preferences::GetString("OfflineEarnTime");
    auto parsed = PrefManager::ParseTime(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(PrefManager::FormatTime(*parsed), text);
    // The quarter second of the clock is lost in the text, so the comparison is with the current
    // time cut to whole seconds.
    EXPECT_EQ(*parsed, chrono::floor<chrono::seconds>(PrefManager::Now()));
}

}  // namespace

namespace {

// The values go in through SetInt, so the getters must do the clamping. Unlike the boolean keys,
// where 2 reads as false, Sound at 5 is brought to the nearest valid value, 1.
TEST_F(PrefManagerTest, StoredValuesOutsideTheirRangeReadAsTheNearestSoundOne) {
    struct Case {
        const char* key;
        int stored;
        std::function<int()> read;
        int expected;
    } cases[] = {
        {"LastActiveIsland", 99, &PrefManager::LastActiveIsland, 6},
        {"LastActiveIsland", -1, &PrefManager::LastActiveIsland, 0},
        {"Sound", 5, &PrefManager::GetSound, 1},
        {"Music", -3, &PrefManager::GetMusic, 0},
        {"Vibration", 2, &PrefManager::GetVibration, 1},
        {"OfferPanelIndex", -4, &PrefManager::OfferPanelIndex, 0},
        {"SpecificFieldButtonIndex", INT_MIN, &PrefManager::SpecificFieldButtonIndex, 0},
    };
    for (const Case& c : cases) {
        Preferences::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
    }
}

TEST_F(PrefManagerTest, MoneyArithmeticSaturatesInsteadOfOverflowing) {
    PrefManager::SetMoney(INT_MAX - 5);
    PrefManager::ChangeMoney(INT_MAX);
    EXPECT_EQ(PrefManager::GetMoney(), INT_MAX);
    PrefManager::SetMoney(INT_MIN + 5);
    PrefManager::ChangeMoney(-100);
    EXPECT_EQ(PrefManager::GetMoney(), INT_MIN);
    EXPECT_EQ(PrefManager::MoneyTimes(INT_MAX, 2), INT_MAX);
    // The product is -4,900,000,000, below the int minimum of -2,147,483,648, so it must be worked
    // out in a wider type or checked beforehand.
    EXPECT_EQ(PrefManager::MoneyTimes(-70000, 70000), INT_MIN);
    EXPECT_EQ(PrefManager::MoneyTimes(25, 3), 75);
    // Converting a floating-point number outside the int range, or a NaN, is undefined in C++, so
    // MoneyOf has to sort these out before it converts. Fractions are cut off, not rounded: 12.9
    // gives 12.
    EXPECT_EQ(PrefManager::MoneyOf(3e38), INT_MAX);
    EXPECT_EQ(PrefManager::MoneyOf(-3e38), INT_MIN);
    EXPECT_EQ(PrefManager::MoneyOf(std::nan("")), 0);
    EXPECT_EQ(PrefManager::MoneyOf(12.9), 12);
}

}  // namespace
