#pragma once

#include <cstdint>
#include <string>

#include "chat/JString.h"

// The two kinds of message that travel on the chat channels, as one text each.
//
// A chat line is "%d#\"%s": the sender's user index, '#', a double quote, the typed text.
// An announcement is "%03d€%03d€%03d€\"%s": red, green and blue as three digits each, every one
// followed by a euro sign, then a double quote and the text. A typed line never holds a euro
// sign, so the sign tells the two apart.
//
// Receivers read a message in its quoted form (the object's text in double quotes, as the chat
// client prints it), so the positions of the reading rules are one further on than in the
// formats above.
class ChatMessage final {
public:
    static constexpr wchar_t kEuro = L'\u20AC';
    // What a received sender name and text keep at most, in bytes (four times what the input
    // box takes, in the widest script).
    static constexpr std::size_t kKeptSender = 192;
    static constexpr std::size_t kKeptText = 720;

    struct Colour {
        uint8_t r = 255;
        uint8_t g = 255;
        uint8_t b = 255;
        bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
    };

    // What the reading rules make of one received message.
    struct Reading {
        bool announcement = false;
        // The user index before the first '#', when it is a decimal number.
        bool hasIndex = false;
        int64_t index = 0;
        // The announcement's colour (white for other messages).
        Colour colour;
        // The text to show: after the first '#' for a chat line, after the colours for an
        // announcement, with the quote that opens it in the message and the one that closes the
        // quoted form: both are shown.
        std::string text;
    };

    static std::string chatLine(int userIndex, const std::string& text);
    static std::string announcement(const Colour& colour, const std::string& text);
    // Reads a message in its quoted form.
    static Reading read(const ExitGames::Common::JString& quoted);

    ChatMessage() = delete;
};
