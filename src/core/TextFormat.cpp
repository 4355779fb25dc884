/*
 * Fills placeholders in one left-to-right pass over the text. Plain characters are copied, while a
 * placeholder is parsed into flags, width, precision and a conversion letter, then printed from
 * the next value in the list. Bare integer and text placeholders are appended directly; the others
 * go through snprintf with a format rebuilt from the checked pieces. A mismatch does not stop the
 * pass: it sets a flag, and one log line follows at the end.
 */
#include "core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"

namespace {

// Widths and precisions beyond this are not a placeholder of any real text.
constexpr int kLargestField = 256;

bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits; false when it is longer than a field may be.
bool readNumber(std::string_view text, std::size_t& i, int& value) {
    // No digits at all reads as 0 and succeeds, so "%d" and "%.f" both parse.
    value = 0;
    while (i < text.size() && isDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so the value cannot overflow however long the run is: "300"
        // fails at its third digit, with i still on that digit.
        if (value > kLargestField) return false;
        ++i;
    }
    return true;
}

bool isFloating(char c) { return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G'; }

// The value as the plain text a placeholder of the other type gets.
std::string plain(const TextFormat::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
    return std::to_string(std::get<double>(value));
}

template <typename T>
std::string formatted(const std::string& format, T value, const std::string& fallback) {
    // Most fields fit a short buffer: printed once there, and again at full size only when longer.
    char shortBuffer[64];
    // The format must hold one conversion that reads exactly the type of `value`, which snprintf
    // cannot check. It returns the length of the full text without the NUL, so 63 characters fit
    // the 64-byte buffer and 64 need the second printing.
    const int length = std::snprintf(shortBuffer, sizeof shortBuffer, format.c_str(), value);
    if (length < 0) return fallback;
    if (static_cast<std::size_t>(length) < sizeof shortBuffer) return std::string(shortBuffer, static_cast<std::size_t>(length));
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), value);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string printed(const std::string& field, char conversion, const TextFormat::Value& value) {
    // Every value has a text form, so width still applies to a number here: "%5s" with 7 gives
    // four spaces and "7".
    if (conversion == 's') {
        const std::string text = plain(value);
        return formatted(field + 's', text.c_str(), text);
    }
    if (isFloating(conversion)) {
        if (const auto* number = std::get_if<double>(&value)) return formatted(field + conversion, *number, plain(value));
        if (const auto* number = std::get_if<int>(&value)) {
            return formatted(field + conversion, static_cast<double>(*number), plain(value));
        }
        return plain(value);
    }
    if (const auto* number = std::get_if<int>(&value)) return formatted(field + conversion, *number, plain(value));
    // A text or a double must not reach an integer conversion, so the field is dropped: "%5d" with
    // 2.5 gives "2.500000".
    return plain(value);
}

// A placeholder without flags, width or precision whose value has its type: written straight into
// the text as printf would have written it (a text up to its first NUL), without printf.
bool appendBare(std::string& out, char conversion, const TextFormat::Value& value) {
    if (conversion == 'd' || conversion == 'i') {
        const auto* number = std::get_if<int>(&value);
        if (!number) return false;
        // Room for the longest int, "-2147483648", which takes 11 characters.
        char digits[12];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, *number).ptr);
        return true;
    }
    if (conversion == 's') {
        const auto* text = std::get_if<std::string>(&value);
        if (!text) return false;
        // Without a NUL, find gives npos, the largest size, so min picks the whole text.
        out.append(text->data(), std::min(text->size(), text->find('\0')));
        return true;
    }
    return false;
}

}  // namespace

std::string TextFormat::fill(std::string_view format, std::initializer_list<Value> values) {
    std::string out;
    out.reserve(format.size() + 16);
    const Value* next = values.begin();
    bool mismatch = false;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // A placeholder: flags, width, precision, then the conversion.
        std::size_t j = i + 1;
        std::string field = "%";
        while (j < format.size() && isFlag(format[j])) field += format[j++];
        int number = 0;
        std::size_t start = j;
        bool fits = readNumber(format, j, number);
        field.append(format.substr(start, j - start));
        if (fits && j < format.size() && format[j] == '.') {
            field += format[j++];
            start = j;
            fits = readNumber(format, j, number);
            field.append(format.substr(start, j - start));
        }
        const char conversion = j < format.size() ? format[j] : '\0';
        const bool known =
            conversion == 'd' || conversion == 'i' || conversion == 'u' || conversion == 's' || isFloating(conversion);
        // A '*' width also ends up here because it is not a known conversion, so no value is ever
        // taken as a width.
        if (!fits || !known || next == values.end()) {
            // Left as it stands.
            mismatch = true;
            // Copies through the character that stopped the parse, or to the end of the text when
            // it breaks off, as in "50%". `next` stays put, so the value goes to the following
            // placeholder.
            out.append(format.substr(i, (j < format.size() ? j + 1 : j) - i));
            i = j < format.size() ? j + 1 : j;
            continue;
        }
        const bool matches = conversion == 's'        ? std::holds_alternative<std::string>(*next)
                             : isFloating(conversion) ? std::holds_alternative<double>(*next)
                                                      : std::holds_alternative<int>(*next);
        if (!matches) mismatch = true;
        // The values are signed ints, so "%u" prints as "%d" and -1 comes out as "-1".
        const char printedAs = conversion == 'u' ? 'd' : conversion;
        // A field longer than "%" carries flags, width or precision and needs printf; a bare one
        // falls back to it when appendBare refuses the value.
        if (field.size() > 1 || !appendBare(out, printedAs, *next)) out += printed(field, printedAs, *next);
        ++next;
        i = j + 1;
    }
    if (next != values.end()) mismatch = true;
    if (mismatch) {
        // A string_view need not end in a NUL, so the length is passed along.
        engine::log("!!!! text placeholders do not match their values: %.*s", static_cast<int>(format.size()),
                    format.data());
    }
    return out;
}
