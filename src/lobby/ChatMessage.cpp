/*
 * Writes the two message formats and reads them back from the quoted form. read first takes what
 * stands around the first '#', then lets the place of the first euro sign decide whether the
 * message is an announcement, whose text replaces the chat line's. Announcement fields are cut at
 * fixed positions, so announcement and read must change together.
 */
#include "lobby/ChatMessage.h"

#include <cstdio>
#include <limits>

using ExitGames::Common::JString;

namespace {

constexpr const char* kEuroUtf8 = "\xE2\x82\xAC";

// The number at the start of the text as a C library reading of a decimal would take it (an
// optional sign, then digits), saturated; false when no digit stands there.
bool leadingNumber(const JString& text, int64_t& value) {
    std::size_t at = 0;
    bool negative = false;
    if (text.charAt(0) == L'-' || text.charAt(0) == L'+') {
        negative = text.charAt(0) == L'-';
        at = 1;
    }
    // Below this limit n * 10 + 9 still fits in 64 bits. Further digits are passed over without
    // changing the value, so a long number cannot overflow.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / 10 - 9;
    int64_t n = 0;
    bool digits = false;
    for (; at < text.length(); ++at) {
        const wchar_t c = text.charAt(at);
        if (c < L'0' || c > L'9') break;
        digits = true;
        if (n < kMax) n = n * 10 + (c - L'0');
    }
    value = negative ? -n : n;
    return digits;
}

// Keeps the lowest eight bits: "300" gives 44 (300 - 256), and a text without digits gives 0.
uint8_t lowByte(const JString& text) {
    int64_t n = 0;
    leadingNumber(text, n);
    return static_cast<uint8_t>(static_cast<uint64_t>(n) & 0xFFu);
}

}  // namespace

std::string ChatMessage::chatLine(int userIndex, const std::string& text) {
    return std::to_string(userIndex) + "#\"" + text;
}

std::string ChatMessage::announcement(const Colour& colour, const std::string& text) {
    char digits[16];
    std::string message;
    // Red 255, green 0 and blue 16 with the text hi become 255€000€016€"hi.
    for (uint8_t part : {colour.r, colour.g, colour.b}) {
        std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(part));
        message += digits;
        message += kEuroUtf8;
    }
    return message + "\"" + text;
}

ChatMessage::Reading ChatMessage::read(const JString& quoted) {
    Reading reading;
    JString rest;
    const std::size_t hash = quoted.indexOf(L'#');
    if (hash != JString::npos) {
        rest = quoted.substring(hash + 1);
        // Starts at 1 to step over the opening quote of the quoted form.
        reading.hasIndex = leadingNumber(quoted.substring(1, hash), reading.index);
    }

    const std::size_t euro = quoted.indexOf(kEuro);
    const JString red = euro == JString::npos ? JString() : quoted.substring(1, euro);
    // A euro sign with fewer than three characters before it does not make an announcement.
    if (red.length() >= 3) {
        reading.announcement = true;
        // In the quoted form the quote is at 0, red at 1 to 3, green at 5 to 7 and blue at 9 to
        // 11, with euro signs at 4, 8 and 12; the text part starts at 13.
        reading.colour = Colour{lowByte(red), lowByte(quoted.substring(5, 8)), lowByte(quoted.substring(9, 12))};
        reading.text = quoted.substring(13).UTF8Representation().str();
    } else {
        // Without a '#' rest was never filled, so the text is empty.
        reading.text = rest.UTF8Representation().str();
    }
    return reading;
}
