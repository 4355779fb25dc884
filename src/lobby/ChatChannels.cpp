/*
 * Turns a player's server, language and guild into channel names, and a received channel name back
 * into a tab number. Both directions read the one table in namesOf, and the chosen set is kept in
 * the object so that tabOf uses the same row as choose. A changed stem must still be contained in
 * the names that choose builds.
 */
#include "lobby/ChatChannels.h"

#include <cstdio>

namespace {

struct SetNames {
    const char* notice;  // null: the set has no notice channel
    const char* world;
    const char* localStem;
    const char* guildStem;
};

SetNames namesOf(ChatChannels::Set set) {
    switch (set) {
        case ChatChannels::Set::Test: return {"noticeTest", "worldCh_Test", "localCh_Test", "guild_Test"};
        case ChatChannels::Set::Korean: return {"noticeCh", "worldCh_KR", "localCh_KR", "guild_KR"};
        case ChatChannels::Set::Japanese: return {nullptr, "worldCh_JP", "localCh_JP", "guild_JP"};
        case ChatChannels::Set::Chinese: return {nullptr, "worldCh_CH", "localCh_CH", "guild_CH"};
        case ChatChannels::Set::English: break;
    }
    // English leaves the switch to get here, and so would a value outside the enum.
    return {nullptr, "worldCh_EN", "localCh_EN", "guild_EN"};
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

ChatChannels ChatChannels::choose(int server, int language, int guildIndex, bool testServer) {
    ChatChannels channels;
    // The test condition comes first, so it wins over the language.
    if (server == 999 || testServer) {
        channels.m_set = Set::Test;
    } else if (language == 8) {
        channels.m_set = Set::Korean;
    } else if (language == 9) {
        channels.m_set = Set::Japanese;
    } else if (language == 1 || language == 20) {
        channels.m_set = Set::Chinese;
    } else {
        channels.m_set = Set::English;
    }
    const SetNames names = namesOf(channels.m_set);
    // A std::string cannot be made from a null pointer, so a missing notice channel becomes the
    // empty name.
    channels.m_names[0] = names.notice ? names.notice : "";
    channels.m_names[1] = names.world;
    char text[64];
    switch (channels.m_set) {
        case Set::Test:
            // The test names carry no numbers: players in this set share one local and one guild
            // channel.
            channels.m_names[2] = names.localStem;
            if (guildIndex >= 1) channels.m_names[3] = names.guildStem;
            break;
        case Set::Korean:
            std::snprintf(text, sizeof text, "localCh_KR%d", server);
            channels.m_names[2] = text;
            // The server takes at least two digits here: server 3 and guild 12 give
            // "guild_KR0312", while the local name above is "localCh_KR3".
            std::snprintf(text, sizeof text, "guild_KR%02d%d", server, guildIndex);
            if (guildIndex >= 1) channels.m_names[3] = text;
            break;
        default:
            // Server 3 gives "localCh_EN3" in the English set; the guild name carries the guild
            // index but no server.
            channels.m_names[2] = names.localStem + std::to_string(server);
            if (guildIndex >= 1) channels.m_names[3] = names.guildStem + std::to_string(guildIndex);
            break;
    }
    return channels;
}

int ChatChannels::tabOf(const std::string& channel) const {
    const SetNames names = namesOf(m_set);
    // Tabs skip the missing notice channel: without one the world tab is tab 1.
    const int shift = names.notice ? 0 : 1;
    if (names.notice && channel == names.notice) return 1;
    if (channel == names.world) return 2 - shift;
    // In the English set "localCh_EN7" gives tab 2 and "guild_EN12" tab 3. A guild name gets its
    // number even when the player has no guild, so callers must check the result against their own
    // tab count.
    if (contains(channel, names.localStem)) return 3 - shift;
    if (contains(channel, names.guildStem)) return 4 - shift;
    return 0;
}
