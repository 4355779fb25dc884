#pragma once

#include <string>

// One numbered topic of the help popup: its title and body keys, the reset time its body names,
// the variants of the cross-server town (lobby mode 1) and of the world-guild town (lobby mode
// 3), and the topic its link button opens. Topics are numbered 1 to 34; every other number has
// no row and shows an empty popup.
class HelpTopic final {
public:
    static constexpr int kCrossServerTown = 1;
    static constexpr int kWorldGuildTown = 3;
    // The topic that shows the crystal pages instead of a text.
    static constexpr int kCrystalPages = 28;

    // What a topic shows in the current language.
    struct Texts {
        std::string title;
        std::string body;
        // The topic the link button opens (0: no link button) and its caption key.
        int link = 0;
        std::string linkCaptionKey;
    };

    int number = 0;
    const char* titleKey = nullptr;
    const char* bodyKey = nullptr;
    // 0 none, 4 or 24: the body is a format whose text conversions receive the reset-time text
    // of that hour, `resetConversions` times.
    int resetHour = 0;
    int resetConversions = 1;
    const char* crossTitleKey = nullptr;
    const char* crossBodyKey = nullptr;
    const char* worldTitleKey = nullptr;
    const char* worldBodyKey = nullptr;
    int link = 0;
    const char* linkCaptionKey = nullptr;
    // Shown after the body and two line breaks (the normal towns' row 12).
    const char* secondBodyKey = nullptr;

    // The row of a topic number; null for a number without one.
    static const HelpTopic* find(int number);
    // The texts of a topic number in the town of `lobbyMode`, the reset times filled in;
    // empty texts for a number without a row.
    static Texts textsOf(int number, int lobbyMode);
};
