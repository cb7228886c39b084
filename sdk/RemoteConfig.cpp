/*
 * Turns remote configuration text into typed values and loads that text from a JSON file. Loading
 * reads the file under a size limit, parses the object into a map of key to text, and reports
 * problems as lines on a stream instead of throwing. Numbers and switches are stored as text too,
 * so the kind is decided only when a value is read: each typed getter calls Find, runs the
 * matching parser and falls back to the caller's default if either step gives nothing.
 */
#include "sdk/RemoteConfig.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/InvariantNumber.h"
#include "engine/storage/Storage.h"

namespace sdk {

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. The
// test ignores the locale.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns a view into the same characters, so the caller's text must outlive it. Text made only of
// white space becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `a` is lowered, so `b` must already be in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != b[i])
            return false;
    }
    return true;
}

}  // namespace

// The sign is taken off first and the digits are gathered in 64 bits, so the most negative int can
// be read before its sign is applied. White space between sign and digits is refused, as is any
// other character that is not a digit.
std::optional<int> ParseRemoteInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches empty text as well as a sign with nothing after it.
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping here keeps a long run of digits from overflowing the 64-bit value. The limit is
        // 2147483648, one above the largest int, because that magnitude is valid with a minus
        // sign.
        if (value > std::int64_t{1} << 31)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Settles the one magnitude the loop lets through: "-2147483648" is accepted, "2147483648" is
    // not.
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

// Unlike the integer parser this does not trim, so " true" gives nothing and the caller gets its
// default.
std::optional<bool> ParseRemoteBool(std::string_view text) {
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

std::optional<float> ParseRemoteFloat(std::string_view text) {
    return engine::ParseInvariantFloat(text);
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultValue) const {
    auto text = Find(key);
    return text ? *text : std::string(defaultValue);
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) const {
    auto text = Find(key);
    // An absent key and a text that does not parse both end as an empty optional, so the caller
    // cannot tell them apart.
    auto value = text ? ParseRemoteInt(*text) : std::nullopt;
    return value.value_or(defaultValue);
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
    auto text = Find(key);
    auto value = text ? ParseRemoteBool(*text) : std::nullopt;
    return value.value_or(defaultValue);
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
    auto text = Find(key);
    auto value = text ? ParseRemoteFloat(*text) : std::nullopt;
    return value.value_or(defaultValue);
}

std::optional<std::string> LocalRemoteConfig::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

void LocalRemoteConfig::Remove(std::string_view key) {
    // The map's transparent comparison lets the view be looked up without building a string; an
    // absent key is left alone.
    auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
}

// `reason` must not be null, as it is written without a check on failure; `dropped` may be null,
// and then unsuitable values are skipped silently.
std::optional<LocalRemoteConfig> ParseRemoteConfigJson(std::string_view text, std::string* reason,
                                                       std::vector<std::string>* dropped) {
    using nlohmann::json;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        *reason = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        *reason = std::string("expected an object of key to value, found ") + document.type_name();
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            // The number is written out again from its parsed value: 5 becomes "5", which GetInt
            // reads, but 5.0 becomes "5.0", which GetInt refuses because of the point.
            values[key] = value.dump();
        } else if (dropped != nullptr) {
            // One value of the wrong kind costs its own key only.
            dropped->push_back("the value of \"" + key + "\" is " + value.type_name() +
                               ", not a text, a number or true/false; that key keeps its default");
        }
    }
    return LocalRemoteConfig(std::move(values));
}

std::shared_ptr<LocalRemoteConfig> LoadRemoteConfigFile(const std::string& path,
                                                        std::ostream& errors) {
    const std::string where = "tessel-isles: remote configuration " + path + ": ";
    // Ends every failed load the same way, with one line on `errors` and an empty configuration,
    // so the caller never gets a null pointer.
    auto report = [&](const std::string& why) {
        errors << where << why << "; every tuning value keeps its default\n";
        return std::make_shared<LocalRemoteConfig>();
    };
    std::string content;
    // Only a regular file of a sensible size is read: a pipe or a device is refused at once.
    engine::StorageResult read = engine::Storage::ReadPath(path, content, kMaxRemoteConfigBytes);
    // The specific statuses are tested before the general failure check below, which would
    // otherwise swallow them and their clearer messages.
    if (read.status == engine::StorageStatus::NotAFile) {
        // Passing an error code makes the folder test report failure through it rather than throw.
        std::error_code ec;
        return report(std::filesystem::is_directory(path, ec)
                          ? "is a folder, not a file"
                          : "is not a regular file (a pipe or a device)");
    }
    // The shift by 10 turns bytes into KB: 1048576 is shown as 1024.
    if (read.status == engine::StorageStatus::TooLarge)
        return report("is larger than " + std::to_string(kMaxRemoteConfigBytes >> 10) +
                      " KB, too large for a configuration");
    if (read.status == engine::StorageStatus::Missing)
        return report(std::string("cannot open (") + std::strerror(ENOENT) + ")");
    if (!read)
        return report("cannot read (" + read.message + ")");
    std::string reason;
    std::vector<std::string> dropped;
    auto config = ParseRemoteConfigJson(content, &reason, &dropped);
    if (!config)
        return report(reason);
    // Reached only when the document as a whole was accepted, so these lines accompany a
    // configuration that keeps its other keys.
    for (const std::string& line : dropped)
        errors << where << line << '\n';
    return std::make_shared<LocalRemoteConfig>(std::move(*config));
}

}  // namespace sdk
