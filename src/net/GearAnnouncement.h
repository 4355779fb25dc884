#pragma once

// The chat announcements of rare gear: the compose, +level raise and grade-up replies queue one
// on GameManager::chatAnnouncements for each announced item they yield (the chat overlay
// publishes and removes them). Only while the texts are Korean (language 8). The callers pass
// the category and code the reply names, after checking its success code.
class GearAnnouncement final {
public:
    // A compose result (text "globalstr1715"): codes 31 and 33, or 33 and 35 in category 4.
    static void composed(int category, int code);
    // A +level raise (text "globalstr1716", with the new level): codes 26 and 28 (28 and 30 in
    // category 4) from +5, codes 31 and 33 (33 and 35) from +3.
    static void raised(int category, int code, int level);
    // A grade-up (text "globalstr1714"): as the compose.
    static void upgraded(int category, int code);

    GearAnnouncement() = delete;
};
