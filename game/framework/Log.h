#pragma once

#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Velmora {

// The framework's diagnostic lines: a message decorated with a rich-text colour and style.
// The decorated line is returned; it reaches the engine log only as a quiet (verbose) line, so
// in a normal run the calls cost a string build and show nothing.
class Log {
public:
    enum class Colors : int {
        original = 0,
        aqua,
        black,
        blue,
        brown,
        cyan,
        darkblue,
        fuchsia,
        green,
        grey,
        lightblue,
        lime,
        magenta,
        maroon,
        navy,
        olive,
        orange,
        purple,
        red,
        silver,
        teal,
        white,
        yellow,
    };
    enum class Style : int { Normal = 0, Bold, Italics };

    template <class T>
    static std::string Message(const T& message, Colors color = Colors::original,
                               Style style = Style::Normal, bool isEditorMode = true) {
        return Emit(TextOf(message), color, style, isEditorMode);
    }
    template <class T>
    static std::string ErrorMessage(const T& message, Colors color = Colors::red,
                                    Style style = Style::Normal, bool isEditorMode = true) {
        return Emit(TextOf(message), color, style, isEditorMode);
    }
    template <class T>
    static std::string WarningMessage(const T& message, Colors color = Colors::yellow,
                                      Style style = Style::Normal, bool isEditorMode = true) {
        return Emit(TextOf(message), color, style, isEditorMode);
    }

    // "<color=NAME>message</color>"; the message unchanged for `original`.
    static std::string StrColored(std::string_view message, Colors color);
    // "<b>message</b>", "<i>message</i>", the message for Normal, "Style Error" otherwise.
    static std::string StrStyled(std::string_view message, Style style);
    // The identifier name of a colour ("red"), empty for a value outside the list.
    static std::string_view ColorName(Colors color);

    // The text form of a message: texts as they are, booleans as True/False, numbers in their
    // shortest form, anything else through its stream output.
    template <class T>
    static std::string TextOf(const T& message) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(message));
        } else if constexpr (std::is_same_v<T, bool>) {
            return message ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, message);
            return std::string(buffer, result.ptr);
        } else if constexpr (std::is_enum_v<T>) {
            return TextOf(static_cast<std::underlying_type_t<T>>(message));
        } else {
            std::ostringstream out;
            out << message;
            return out.str();
        }
    }

private:
    static std::string Emit(std::string message, Colors color, Style style, bool isEditorMode);
};

}  // namespace Velmora
