/*
 * Gives the game typed reads and writes of its preferences, with file-local helpers for range
 * checks, booleans and saturating sums. Values are not cached: getters read the store and setters
 * write it, so the state kept here is the replaceable clock and the list of keys already warned
 * about. Level changes and ChangeMoney write first and raise their events afterwards, so a
 * listener that reads back gets the new value. The offline time is written and compared through
 * Now(), so a replaced clock governs both. The framework reaches the same functions through a
 * forwarding object.
 */
#include "game/persistence/PrefManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ActionManager.h"
#include "game/core/GameEnums.h"
#include "game/framework/IGameProgressStore.h"
#include "game/framework/OrrinUtil.h"

namespace tessel {

using engine::Preferences;
using Velmora::OrrinUtil;
namespace chrono = std::chrono;

namespace {

// Built on first use, so it is ready whenever SetClock or Now is first called. It starts empty,
// which Now takes to mean the system clock.
PrefManager::Clock& CurrentClock() {
    static PrefManager::Clock clock;
    return clock;
}

// Callers compute in 64 bits, where the sum or product of two ints cannot overflow, and narrow the
// result here: INT_MAX + 1 comes back as INT_MAX.
int Clamped(std::int64_t value) {
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The stored value held to [lowest, highest]: outside it, the nearest bound and one warning per
// key for the run.
int GetInRange(std::string_view key, int defaultValue, int lowest, int highest) {
    // The default passes through the same check, so a default outside the bounds would be clamped
    // and warned about too.
    const int value = Preferences::GetInt(key, defaultValue);
    if (value >= lowest && value <= highest)
        return value;
    // With bounds 0 and 1, a stored 7 reads as 1 and a stored -3 as 0. The store itself is not
    // corrected.
    const int sound = value < lowest ? lowest : highest;
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(key)).second)
        engine::Debug::LogWarning("preference " + std::string(key) + " holds " +
                                  std::to_string(value) + ", outside " + std::to_string(lowest) +
                                  " to " + std::to_string(highest) + "; read as " +
                                  std::to_string(sound));
    return sound;
}

// Only 1 reads as true, so a stored 2 is false even where the default is true.
bool GetBool(std::string_view key, bool defaultValue) {
    return Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(std::string_view key, bool value) {
    Preferences::SetInt(key, value ? 1 : 0);
}

// The default must match the one the key's getter uses: a level never stored reads as 1, so its
// first increment has to store 2.
void AddToInt(std::string_view key, int defaultValue, int amount) {
    Preferences::SetInt(key,
                        Clamped(std::int64_t{Preferences::GetInt(key, defaultValue)} + amount));
}

// Reads `count` decimal digits at `at`; false when any of them is not a digit.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    // Does no bounds check: the caller must make sure that `at + count` lies within the text. On
    // false, `out` holds only the digits before the bad one.
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

// Returned as stored, without a lower bound, since DecrementLevel may take it to 0 or below.
int PrefManager::GetLevel() {
    return Preferences::GetInt(OrrinUtil::LEVEL, 1);
}
int PrefManager::GetMoney() {
    // Not bounded below: spending may take the balance under zero. A stored value beyond the int
    // range is held to it by the store.
    return Preferences::GetInt(OrrinUtil::MONEY, 0);
}
int PrefManager::GetSound() {
    return GetInRange(OrrinUtil::SOUND, 1, 0, 1);
}
int PrefManager::GetMusic() {
    return GetInRange(OrrinUtil::MUSIC, 1, 0, 1);
}
int PrefManager::GetVibration() {
    return GetInRange(OrrinUtil::VIBRATION, 1, 0, 1);
}
// Raises LevelChanged even when the value is the one already stored.
void PrefManager::SetLevel(int value) {
    Preferences::SetInt(OrrinUtil::LEVEL, value);
    ActionManager::LevelChanged.Raise();
}
// Replaces the balance silently: unlike ChangeMoney, it raises neither MoneyChanged nor
// MoneySpent.
void PrefManager::SetMoney(int value) {
    Preferences::SetInt(OrrinUtil::MONEY, value);
}
void PrefManager::SetSound(int value) {
    Preferences::SetInt(OrrinUtil::SOUND, value);
}
void PrefManager::SetMusic(int value) {
    Preferences::SetInt(OrrinUtil::MUSIC, value);
}
void PrefManager::SetVibration(int value) {
    Preferences::SetInt(OrrinUtil::VIBRATION, value);
}
void PrefManager::ResetLevel() {
    SetLevel(1);
}
// AddToInt writes the store directly and bypasses SetLevel, so the event has to be raised here.
void PrefManager::IncrementLevel() {
    AddToInt(OrrinUtil::LEVEL, 1, 1);
    ActionManager::LevelChanged.Raise();
}
void PrefManager::DecrementLevel() {
    AddToInt(OrrinUtil::LEVEL, 1, -1);
    ActionManager::LevelChanged.Raise();
}

void PrefManager::ChangeMoney(int value) {
    AddToInt(OrrinUtil::MONEY, 0, value);
    ActionManager::MoneyChanged.Raise();
    // MoneySpent carries the amount as a positive number: ChangeMoney(-50) on a balance of 30
    // stores -20 and reports 50. INT_MIN has no positive counterpart in an int, so it is reported
    // as INT_MAX.
    if (value < 0)
        ActionManager::MoneySpent.Raise(value == INT_MIN ? INT_MAX : -value);
}

// One factor is widened before multiplying; 50000 times 50000 is 2500000000, which comes back as
// INT_MAX.
int PrefManager::MoneyTimes(int amount, int factor) {
    return Clamped(std::int64_t{amount} * factor);
}

int PrefManager::MoneyOf(double amount) {
    // NaN compares false with everything, so it would slip past both bounds below and reach the
    // cast, where the result is undefined.
    if (std::isnan(amount))
        return 0;
    // Casting a double beyond the int range is undefined, so both ends, infinities included, are
    // handled before the cast. What remains is cut toward zero: 12.9 gives 12 and -12.9 gives -12.
    if (amount >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (amount <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(amount);
}

bool PrefManager::IsFirstOfferActivated() {
    return GetBool(OrrinUtil::FIRST_OFFER_ACTIVATED, false);
}
void PrefManager::SetFirstOfferActivated(bool isActivated) {
    SetBool(OrrinUtil::FIRST_OFFER_ACTIVATED, isActivated);
}

// Active by default, so a fresh store reads the same as one set to true; HasTutorialKey tells the
// two apart.
bool PrefManager::IsTutorialActive() {
    return GetBool(OrrinUtil::TUTORIAL, true);
}
bool PrefManager::HasTutorialKey() {
    return Preferences::HasKey(OrrinUtil::TUTORIAL);
}
void PrefManager::SetTutorialActive(bool active) {
    SetBool(OrrinUtil::TUTORIAL, active);
}

int PrefManager::TutorialLesson() {
    // A negative value reads as 0 without the warning GetInRange gives, and there is no upper
    // bound.
    return std::max(0, Preferences::GetInt(OrrinUtil::TUTORIAL_LESSON, 0));
}
void PrefManager::SetTutorialLesson(int lesson) {
    Preferences::SetInt(OrrinUtil::TUTORIAL_LESSON, lesson);
}

int PrefManager::TutorialPiecesGiven() {
    return std::max(0, Preferences::GetInt(OrrinUtil::TUTORIAL_PIECES_GIVEN, 0));
}
void PrefManager::SetTutorialPiecesGiven(int count) {
    Preferences::SetInt(OrrinUtil::TUTORIAL_PIECES_GIVEN, count);
}

bool PrefManager::HasLastActiveIslandKey() {
    return Preferences::HasKey(OrrinUtil::LAST_ACTIVE_ISLAND);
}
int PrefManager::LastActiveIsland() {
    // The upper bound follows the enum's count, so the result can be cast to IslandType as long as
    // its values run from 0 without gaps.
    return GetInRange(OrrinUtil::LAST_ACTIVE_ISLAND, 0, 0, EnumCount<IslandType>() - 1);
}
void PrefManager::SetLastActiveIsland(int index) {
    Preferences::SetInt(OrrinUtil::LAST_ACTIVE_ISLAND, index);
}

int PrefManager::OfferPanelIndex() {
    return GetInRange(OrrinUtil::OFFER_PANEL_INDEX, 0, 0, INT_MAX);
}
void PrefManager::SetOfferPanelIndex(int index) {
    Preferences::SetInt(OrrinUtil::OFFER_PANEL_INDEX, index);
}
// At INT_MAX the counter stays there instead of wrapping to a negative number.
void PrefManager::IncrementOfferPanelIndex() {
    AddToInt(OrrinUtil::OFFER_PANEL_INDEX, 0, 1);
}

int PrefManager::SpecificFieldButtonIndex() {
    return GetInRange(OrrinUtil::SPECIFIC_FIELD_BUTTON_INDEX, 0, 0, INT_MAX);
}
void PrefManager::IncrementSpecificFieldButtonIndex() {
    AddToInt(OrrinUtil::SPECIFIC_FIELD_BUTTON_INDEX, 0, 1);
}

int PrefManager::PlacedTileCount() {
    return std::max(0, Preferences::GetInt(OrrinUtil::PLACED_TILE_COUNT, 0));
}
void PrefManager::SetPlacedTileCount(int value) {
    Preferences::SetInt(OrrinUtil::PLACED_TILE_COUNT, value);
}

void PrefManager::SetClock(Clock clock) {
    CurrentClock() = std::move(clock);
}

PrefManager::LocalTime PrefManager::Now() {
    const Clock& clock = CurrentClock();
    chrono::system_clock::time_point now = clock ? clock() : chrono::system_clock::now();
    // Floor, not truncation, keeps the fraction added back below from being negative: a quarter
    // second before the epoch becomes second -1 plus 0.75.
    auto whole = chrono::floor<chrono::seconds>(now);
    std::time_t seconds = chrono::system_clock::to_time_t(whole);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    // std::tm counts years from 1900 and months from 0, so tm_year 100 with tm_mon 0 is January
    // 2000.
    auto day = chrono::local_days{chrono::year{fields.tm_year + 1900} /
                                  chrono::month{static_cast<unsigned>(fields.tm_mon + 1)} /
                                  chrono::day{static_cast<unsigned>(fields.tm_mday)}};
    return LocalTime{day} + chrono::hours{fields.tm_hour} + chrono::minutes{fields.tm_min} +
           chrono::seconds{fields.tm_sec} +
           chrono::duration_cast<chrono::microseconds>(now - whole);
}

namespace {

// "YYYY-MM-DD HH:MM:SS" into a buffer of the caller's.
void FormatTimeInto(PrefManager::LocalTime time, char (&text)[48]) {
    // Splits the time into its day and the time since that midnight; fractions of a second are
    // dropped.
    auto day = chrono::floor<chrono::days>(time);
    chrono::year_month_day date{day};
    chrono::hh_mm_ss clock{chrono::floor<chrono::seconds>(time - day)};
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
}

}  // namespace

std::string PrefManager::FormatTime(LocalTime time) {
    char text[48];
    FormatTimeInto(time, text);
    return text;
}

std::optional<PrefManager::LocalTime> PrefManager::ParseTime(std::string_view text) {
    // Exactly "YYYY-MM-DD HH:MM:SS".
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    chrono::year_month_day date{chrono::year{y}, chrono::month{static_cast<unsigned>(mo)},
                                chrono::day{static_cast<unsigned>(d)}};
    // date.ok() refuses days the month lacks, such as 30 February. Refusing year 0 means no parsed
    // time lies before the fallback used in GetOfflineOfferTimeDiff.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return LocalTime{chrono::local_days{date}} + chrono::hours{h} + chrono::minutes{mi} +
           chrono::seconds{s};
}

void PrefManager::SetOfflineOfferTime() {
    // Every harvest records the time; within one second the text is the same, so it is written
    // once a second, not once a harvest.
    char text[48];
    FormatTimeInto(Now(), text);
    if (!Preferences::HoldsString(OrrinUtil::OFFLINE_EARN_TIME, text))
        Preferences::SetString(OrrinUtil::OFFLINE_EARN_TIME, text);
}

int PrefManager::GetOfflineOfferTimeDiff() {
    LocalTime now = Now();
    // Without a stored time the default is the present one, cut to the second, so the difference
    // comes out as 0 minutes.
    std::string stored = Preferences::GetString(OrrinUtil::OFFLINE_EARN_TIME, FormatTime(now));
    LocalTime earliest{chrono::local_days{chrono::year{1} / chrono::January / 1}};
    LocalTime then = ParseTime(stored).value_or(earliest);
    // Taken as a distance, so a clock set back still gives a positive result: stored 10:00:00 and
    // now 09:30:30 is 29.5 minutes, returned as 29.
    auto difference = now > then ? now - then : then - now;
    auto minutes = chrono::duration_cast<chrono::minutes>(difference).count();
    // A stored year of 9999 parses and can lie billions of minutes away, more than an int holds.
    return minutes > INT_MAX ? INT_MAX : static_cast<int>(minutes);
}

namespace {

// Holds no data of its own: calls forward to PrefManager, so the framework sees the same values
// and sets off the same events as the game.
class PrefProgressStore final : public Velmora::IGameProgressStore {
public:
    int GetSound() override { return PrefManager::GetSound(); }
    int GetLevel() override { return PrefManager::GetLevel(); }
    void IncrementLevel() override { PrefManager::IncrementLevel(); }
    void DecrementLevel() override { PrefManager::DecrementLevel(); }
    void SetOfflineOfferTime() override { PrefManager::SetOfflineOfferTime(); }
};

}  // namespace

Velmora::IGameProgressStore& PrefManager::ProgressStore() {
    static PrefProgressStore store;
    return store;
}

}  // namespace tessel
