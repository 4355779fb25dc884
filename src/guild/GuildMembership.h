#pragma once

// The player's place in a guild, read from the stored pair serverGuildIndex / serverGuildCode.
// Every guild screen decides what it shows and sends through these tests, so that the rules are
// written once.
//
// Codes: 0 no guild (index 0) or an application pending (index not 0), 1 master, 2 member,
// 3 made master, 4 and 6 membership ended, 5 accepted; 3 to 6 are unseen until acknowledged.
class GuildMembership final {
public:
    // The stored pair as it stands now.
    static GuildMembership stored();
    GuildMembership(int index, int code) : m_index(index), m_code(code) {}

    int index() const { return m_index; }
    int code() const { return m_code; }

    // In a guild: index 1 or more and a code other than 0.
    bool inGuild() const { return m_index >= 1 && m_code != 0; }
    // An application waits: index not 0, code 0.
    bool applicationPending() const { return m_index != 0 && m_code == 0; }
    bool isMaster() const { return m_code == 1; }
    // A member whose guild data (donation rows, buffs) is read: index above 0, code 1, 2, 3 or 5.
    bool settledMember() const;
    // A change the player has not been told of yet (codes 3 to 6): acknowledged with request 86.
    bool unseenChange() const { return m_code >= 3 && m_code <= 6; }

    // The notice of an acknowledged change (GuildOKPopup type 1 to 4), 0 for a code with none.
    int acknowledgementNotice() const;
    // Applies the acknowledgement to the stored pair and answers the notice type (0: nothing
    // changed, nothing to show).
    static int acknowledgeStored();

private:
    int m_index = 0;
    int m_code = 0;
};
