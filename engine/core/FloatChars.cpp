/*
 * Converts between floats and text, through the standard library where it has floating-point
 * support and otherwise through strtod, strtof and snprintf. The fallback checks the input first,
 * since the C functions accept forms that from_chars does not, and then translates their results
 * into the standard result types.
 */
#include "engine/core/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

#if defined(__cpp_lib_to_chars)

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

namespace {

// What std::from_chars refuses and strtod would take: leading space, '+', hexadecimal.
bool StrtodOnly(const char* first, const char* last) {
    if (first == last)
        return true;
    // Steps over one minus so that what follows it is checked too: "-+1" and "- 1" are refused.
    const char* p = *first == '-' ? first + 1 : first;
    if (p == last || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' ||
        *p == '\v' || *p == '\f' || *first == '+')
        return true;
    return last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

// Writes value only on success; on either error the caller's old value stays.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    if (StrtodOnly(first, last))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);  // strtod needs the end of the text marked
    char* end = nullptr;
    // strtof and strtod set errno on a range error but do not clear it, so an old ERANGE would
    // look like a new one.
    errno = 0;
    // A float is read with strtof directly, because going through double could round twice.
    T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                          : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    // end points into the local copy, so its offset is carried over to the caller's buffer. For
    // "1.5abc" it is 3, and ptr lands on the 'a'.
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE)
        return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc()};
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    char text[32];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back as the same float.
        for (int digits = 1; digits <= 9; ++digits) {
            // 0.1f stops at one digit, "0.1"; 16777216 needs all eight. Nine significant digits
            // are enough to identify any float, so the loop ends with a text that reads back.
            length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
            if (std::strtof(text, nullptr) == value)
                break;
        }
    }
    // The length is checked before copying, so a buffer that is too small is left untouched. On
    // success no terminating null is written; the returned pointer marks the end.
    if (length < 0 || length > last - first)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

#endif

}  // namespace engine
