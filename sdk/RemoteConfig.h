#pragma once

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// The publisher's remote configuration: a text per key, delivered before the game asks. Each read
// returns the given default when the key is absent or its text does not parse as the kind asked.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // The delivered text of a key, or nothing.
    [[nodiscard]] virtual std::optional<std::string> Find(std::string_view key) const = 0;

    // A present key yields its text unchanged, even when empty.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // Decimal integer: optional sign, white space around it allowed.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue) const;
    // "true" or "false" in any letter case.
    [[nodiscard]] bool GetBool(std::string_view key, bool defaultValue) const;
    // Real number with a point as decimal separator; sign, exponent, white space around it.
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue) const;

    // The configuration the game reads. Until one is installed it is an empty one (all defaults).
    static RemoteConfig& Current();
    // Installs `config`; nothing restores the empty one.
    static void SetCurrent(std::shared_ptr<RemoteConfig> config);
};

// The parsing rules of the four reads, on their own.
[[nodiscard]] std::optional<int> ParseRemoteInt(std::string_view text);
[[nodiscard]] std::optional<bool> ParseRemoteBool(std::string_view text);
[[nodiscard]] std::optional<float> ParseRemoteFloat(std::string_view text);

// Values held in memory: what a file gives, or what a test sets.
class LocalRemoteConfig : public RemoteConfig {
public:
    LocalRemoteConfig() = default;
    explicit LocalRemoteConfig(std::map<std::string, std::string, std::less<>> values)
        : values_(std::move(values)) {}

    [[nodiscard]] std::optional<std::string> Find(std::string_view key) const override;
    void Set(std::string key, std::string text) { values_[std::move(key)] = std::move(text); }
    void Remove(std::string_view key);
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

// Reads a JSON object of key to value. A text value is taken as it is, a number as its JSON
// text, a switch as "true" or "false". A value that is a list, an object or null is left out on
// its own (one line each in `dropped`), so that key keeps its default. A text that is not JSON or
// not an object gives nothing and a one-line `reason`.
[[nodiscard]] std::optional<LocalRemoteConfig> ParseRemoteConfigJson(
    std::string_view text, std::string* reason, std::vector<std::string>* dropped = nullptr);

// The largest configuration file read.
inline constexpr long long kMaxRemoteConfigBytes = 1024 * 1024;

// Reads the file at `path`. A missing, unreadable, malformed or too large file, a folder, a pipe
// or a device is reported as one line on `errors` and gives an empty configuration, so every
// value falls back to its default; a value of the wrong kind is reported on a line of its own
// and only its key falls back.
[[nodiscard]] std::shared_ptr<LocalRemoteConfig> LoadRemoteConfigFile(const std::string& path,
                                                                      std::ostream& errors);

}  // namespace sdk
