/*
 * Formats a log line in one pass over the format string, copying plain text and converting
 * arguments straight into the caller's buffer. Out tracks the room left and refuses a piece that
 * does not fit whole. An unknown conversion, a null text or a lack of room ends the work with -1,
 * at which point the buffer may hold part of a line and some arguments are already consumed.
 */
#include "engine/base/LogFormat.h"

#include <cstdint>
#include <cstring>
#include <sys/types.h>

namespace engine {

namespace {

// Writes the digits of `value` ending at `end`; gives where they begin.
char* digitsBefore(char* end, unsigned long long value) {
    // The test comes last so that 0 still yields one digit. Digits come out lowest first, which is
    // why they are written backwards: 407 stores 7, 0, 4 and reads as "407".
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

// A bounded writer over the caller's buffer. m_length never exceeds m_capacity, and no NUL is
// added.
class Out final {
public:
    Out(char* out, std::size_t capacity) : m_out(out), m_capacity(capacity) {}

    bool put(const char* bytes, std::size_t size) {
        // Compared with the room left and not as m_length + size, which could wrap round for a
        // huge size. The subtraction cannot wrap, because m_length stays within the capacity.
        if (size > m_capacity - m_length) return false;
        std::memcpy(m_out + m_length, bytes, size);
        m_length += size;
        return true;
    }
    bool putSigned(long long value) {
        // Room for the longest 64-bit number, which takes 20 characters with its sign.
        char text[24];
        char* const end = text + sizeof text;
        // The magnitude as unsigned, so that the lowest value has one too.
        const unsigned long long magnitude =
            value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        char* begin = digitsBefore(end, magnitude);
        // The sign goes in front of the finished digits: -5 has magnitude 5, and "5" becomes "-5".
        if (value < 0) *--begin = '-';
        return put(begin, static_cast<std::size_t>(end - begin));
    }
    bool putUnsigned(unsigned long long value) {
        char text[24];
        char* const end = text + sizeof text;
        const char* begin = digitsBefore(end, value);
        return put(begin, static_cast<std::size_t>(end - begin));
    }
    std::size_t length() const { return m_length; }

private:
    char* m_out;
    std::size_t m_capacity;
    std::size_t m_length = 0;
};

// The size of the integer argument as the length modifier gives it; va_arg has to read exactly
// that type.
enum class Width { Int, Long, LongLong, Size };

}  // namespace

int LogFormat::write(char* out, std::size_t capacity, const char* format, va_list args) {
    Out line(out, capacity);
    const char* p = format;
    while (true) {
        const char* mark = std::strchr(p, '%');
        if (mark == nullptr) {
            if (!line.put(p, std::strlen(p))) return -1;
            break;
        }
        // Plain text before the mark goes out first; when the mark comes straight away there is
        // nothing to copy.
        if (mark != p && !line.put(p, static_cast<std::size_t>(mark - p))) return -1;
        p = mark + 1;
        if (*p == '%') {
            if (!line.put("%", 1)) return -1;
            ++p;
            continue;
        }
        // "%.*s": a text of at most the given bytes (a negative precision is none).
        if (p[0] == '.' && p[1] == '*' && p[2] == 's') {
            // The precision is passed before the text, so the two must be read in this order.
            const int precision = va_arg(args, int);
            const char* text = va_arg(args, const char*);
            if (text == nullptr) return -1;
            // With a precision the text need not end in NUL, so strnlen looks no further than that
            // many bytes. A precision of 3 on "abcdef" gives "abc", and on "ab" gives "ab".
            const std::size_t size =
                precision < 0 ? std::strlen(text) : strnlen(text, static_cast<std::size_t>(precision));
            if (!line.put(text, size)) return -1;
            p += 3;
            continue;
        }
        Width width = Width::Int;
        // "ll" is tested before "l"; the other way round "%lld" would be read as a long followed
        // by an unknown second 'l'.
        if (p[0] == 'l' && p[1] == 'l') {
            width = Width::LongLong;
            p += 2;
        } else if (p[0] == 'l') {
            width = Width::Long;
            ++p;
        } else if (p[0] == 'z') {
            width = Width::Size;
            ++p;
        }
        // Flags, widths and other modifiers land here as the conversion and reach the default
        // case: "%5d" stops at '5'. A lone '%' at the end of the format yields the NUL and stops
        // there too, so p is not read past the end.
        const char conversion = *p++;
        bool written = false;
        switch (conversion) {
            case 'd':
            case 'i':
                switch (width) {
                    case Width::Int: written = line.putSigned(va_arg(args, int)); break;
                    case Width::Long: written = line.putSigned(va_arg(args, long)); break;
                    case Width::LongLong: written = line.putSigned(va_arg(args, long long)); break;
                    case Width::Size: written = line.putSigned(va_arg(args, ssize_t)); break;
                }
                break;
            case 'u':
                switch (width) {
                    case Width::Int: written = line.putUnsigned(va_arg(args, unsigned)); break;
                    case Width::Long: written = line.putUnsigned(va_arg(args, unsigned long)); break;
                    case Width::LongLong: written = line.putUnsigned(va_arg(args, unsigned long long)); break;
                    case Width::Size: written = line.putUnsigned(va_arg(args, std::size_t)); break;
                }
                break;
            case 'c': {
                // "%lc" and "%ls" take wide characters, which are left to the caller's fallback.
                if (width != Width::Int) return -1;
                // A char reaches a variadic function promoted to int, so it is read as int and
                // narrowed again.
                const char c = static_cast<char>(static_cast<unsigned char>(va_arg(args, int)));
                written = line.put(&c, 1);
                break;
            }
            case 's': {
                if (width != Width::Int) return -1;
                const char* text = va_arg(args, const char*);
                if (text == nullptr) return -1;
                written = line.put(text, std::strlen(text));
                break;
            }
            default:
                return -1;
        }
        // Reached with false only when the converted piece did not fit.
        if (!written) return -1;
    }
    return static_cast<int>(line.length());
}

}  // namespace engine
