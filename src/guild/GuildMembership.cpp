/*
 * Reads the stored guild pair into a value object and turns codes 3 to 6 into settled ones once
 * the player has been told.
 */
#include "guild/GuildMembership.h"

#include "core/SaveData.h"

GuildMembership GuildMembership::stored() {
    const SaveData save;
    return GuildMembership(save.getserverGuildIndex(), save.getserverGuildCode());
}

bool GuildMembership::settledMember() const {
    if (m_index <= 0) return false;
    return m_code == 1 || m_code == 2 || m_code == 3 || m_code == 5;
}

int GuildMembership::acknowledgementNotice() const {
    switch (m_code) {
        case 3: return 4;
        case 4: return 2;
        case 5: return 1;
        case 6: return 3;
        default: return 0;
    }
}

int GuildMembership::acknowledgeStored() {
    SaveData save;
    // Taken before the switch rewrites the code: 5 answers notice 1 and becomes 2, so a second
    // call answers 0.
    const int notice = stored().acknowledgementNotice();
    switch (save.getserverGuildCode()) {
        case 3: save.setserverGuildCode(1); break;
        case 5: save.setserverGuildCode(2); break;
        case 4: case 6:
            save.setserverGuildCode(0);
            save.setserverGuildIndex(0);
            break;
        default: break;
    }
    return notice;
}
