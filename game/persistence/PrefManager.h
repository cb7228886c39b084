#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora {
class IGameProgressStore;
}

namespace tessel {

// Typed access to every small value the game keeps in the preference store: the money balance,
// the level counter, the sound, music and vibration switches, the tutorial switch, the island
// that was active last, two rotation counters and the time of the last earning. Booleans are
// stored as 1 and 0; any other stored value reads as false. Every write goes to the store at once.
//
// Every read is held to the value's sound range (an island among the islands, a switch 0 or 1,
// a counter not below 0; money within the int range, which the store holds every int to): a
// stored value outside it reads as the nearest sound value, and one warning per key says so.
class PrefManager {
public:
    PrefManager() = delete;

    static int GetLevel();
    static int GetMoney();
    static int GetSound();
    static int GetMusic();
    static int GetVibration();
    static void SetLevel(int value);
    static void SetMoney(int value);
    static void SetSound(int value);
    static void SetMusic(int value);
    static void SetVibration(int value);
    static void ResetLevel();
    // Unbounded in both directions (held within the int range).
    static void IncrementLevel();
    static void DecrementLevel();
    // Adds `value` (negative to spend; the balance may go below zero), then raises MoneyChanged.
    // The sum saturates at the int range instead of overflowing.
    static void ChangeMoney(int value);

    // Money arithmetic that saturates at the int range instead of overflowing.
    static int MoneyTimes(int amount, int factor);
    static int MoneyOf(double amount);

    static bool IsFirstOfferActivated();
    static void SetFirstOfferActivated(bool isActivated);

    static bool IsTutorialActive();
    static bool HasTutorialKey();
    static void SetTutorialActive(bool active);
    // How far a new player has got through the first-run lessons (0 before they start), so that
    // a restart goes on with the lesson it interrupted.
    static int TutorialLesson();
    static void SetTutorialLesson(int lesson);
    // How many of the lessons' prepared pieces the shop has handed out so far.
    static int TutorialPiecesGiven();
    static void SetTutorialPiecesGiven(int count);

    static bool HasLastActiveIslandKey();
    static int LastActiveIsland();
    static void SetLastActiveIsland(int index);

    static int OfferPanelIndex();
    static void SetOfferPanelIndex(int index);
    static void IncrementOfferPanelIndex();

    // Stores the current local date and time.
    static void SetOfflineOfferTime();
    // These preferences as the framework's managers reach them: the sound switch, the level
    // counter and the time the game was last left, read and written as the calls above do.
    static Velmora::IGameProgressStore& ProgressStore();
    // Whole minutes between now and the stored time, either way round; a stored text that does
    // not read as a time counts from 1 January of year 1.
    static int GetOfflineOfferTimeDiff();

    static int SpecificFieldButtonIndex();
    static void IncrementSpecificFieldButtonIndex();

    // Pieces placed toward the next level, over every island and every session.
    static int PlacedTileCount();
    static void SetPlacedTileCount(int value);

    // The clock the time operations read; an empty function restores the system clock.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static void SetClock(Clock clock);

    // The stored time text: local date and time as "YYYY-MM-DD HH:MM:SS", the same in every
    // language and region.
    using LocalTime = std::chrono::local_time<std::chrono::microseconds>;
    static std::string FormatTime(LocalTime time);
    [[nodiscard]] static std::optional<LocalTime> ParseTime(std::string_view text);
    // The clock's current time as local date and time.
    static LocalTime Now();
};

}  // namespace tessel
