#pragma once

#include <array>
#include <string>

// The chat channels of one player: at most four, one of each kind (1 notice, 2 world, 3 local,
// 4 guild), named after the player's channel set (the test set on the test server, else the
// language's). A kind whose name is empty has no channel and no tab; tabs are numbered from 1
// in kind order over the kinds that exist.
class ChatChannels final {
public:
    enum class Set { Test, Korean, Japanese, Chinese, English };
    static constexpr int kKinds = 4;

    // The set and names for a server number, a language number and a guild index (0: none).
    static ChatChannels choose(int server, int language, int guildIndex, bool testServer);

    Set set() const { return m_set; }
    // The name of a kind (1..4); empty when the kind has no channel.
    const std::string& name(int kind) const { return m_names[static_cast<std::size_t>(kind - 1)]; }
    // The tab a received channel name is filed under by the set's rules (the name's stem
    // decides local and guild channels, so another server's local channel still finds its
    // tab), or 0 when no rule matches.
    int tabOf(const std::string& channel) const;

private:
    Set m_set = Set::English;
    std::array<std::string, kKinds> m_names;
};
