#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace sdk {

// One parameter of an analytics event: its key and a whole number, a real number, a flag or a
// text. It refers to the key and the text: both must outlive the call it is passed to (the
// stand-ins write the event before the call returns).
struct EventParameter {
    enum class Kind : unsigned char { Integer, Real, Flag, Text };

    std::string_view key;
    Kind kind = Kind::Text;
    long long integer = 0;
    double real = 0.0;
    bool flag = false;
    std::string_view text;

    EventParameter() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) EventParameter(std::string_view k, T value)
        : key(k), kind(Kind::Integer), integer(static_cast<long long>(value)) {}
    template <std::floating_point T>
    EventParameter(std::string_view k, T value)
        : key(k), kind(Kind::Real), real(static_cast<double>(value)) {}
    template <std::same_as<bool> T>
    EventParameter(std::string_view k, T value) : key(k), kind(Kind::Flag), flag(value) {}
    EventParameter(std::string_view k, std::string_view value)
        : key(k), kind(Kind::Text), text(value) {}
    EventParameter(std::string_view k, const char* value) : key(k), kind(Kind::Text), text(value) {}

    bool operator==(const EventParameter&) const = default;
};

// The parameters of one analytics event, in the order they were added, held in place: making
// and sending an event allocates nothing. Holds up to kCapacity parameters; more is a
// programming error, reported by `Add` returning false (the extra parameter is left out).
class EventParameters {
public:
    static constexpr std::size_t kCapacity = 8;

    EventParameters() = default;
    EventParameters(std::initializer_list<EventParameter> parameters) {
        for (const EventParameter& parameter : parameters)
            Add(parameter);
    }

    bool Add(const EventParameter& parameter) {
        if (size_ == kCapacity) {
            ++leftOut_;
            return false;
        }
        items_[size_++] = parameter;
        return true;
    }

    const EventParameter* begin() const { return items_.data(); }
    const EventParameter* end() const { return items_.data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const EventParameter& operator[](std::size_t i) const { return items_[i]; }
    // Parameters that did not fit.
    std::size_t leftOut() const { return leftOut_; }

private:
    std::array<EventParameter, kCapacity> items_{};
    std::size_t size_ = 0;
    std::size_t leftOut_ = 0;
};

}  // namespace sdk
