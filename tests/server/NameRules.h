#pragma once

#include <string>
#include <vector>

namespace gameserver {

// What a nickname and a guild's name are held to besides their letters, from the game's own
// resources: the forbidden words of "filter.json" (its "text" -> "textFilter", the list the
// device checks a typed name by), and the default nickname of the game's texts ("globalstr1465"
// in every language), which each new player holds until it makes its own, so no player may make
// it its own. A file missing or unreadable leaves its list empty, as the device skips its test.
class NameRules final {
public:
    // The two files from the first of `folders` that holds each.
    static NameRules read(const std::vector<std::string>& folders);

    // A forbidden word anywhere in the name (case-sensitive, as the device looks).
    bool hasForbiddenWord(const std::string& name) const;
    bool isDefaultNickname(const std::string& name) const;

private:
    std::vector<std::string> m_words;
    std::vector<std::string> m_defaultNicknames;
};

}  // namespace gameserver
