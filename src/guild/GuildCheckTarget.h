#pragma once

// What the guild confirmation (GuildCheckPopup) reaches of the screens around it once its answer
// is in: the screen that opened it, the screen under that one, the live hub and the live guild
// panel. Each of those screens derives from this and overrides the calls it answers to; the
// others do nothing.
class GuildCheckTarget {
public:
    virtual ~GuildCheckTarget() = default;

    // The finder, after its pending application was cancelled (87).
    virtual void guildApplicationCancelled() {}
    // The admissions list, after the automatic admission was switched (82).
    virtual void guildAutoAdmissionSwitched() {}
    // The admissions list, after an applicant was approved or refused (83).
    virtual void guildAdmissionAnswered() {}
    // My guild's panel, after the mark was changed (89).
    virtual void guildMarkChanged() {}
    // My guild's panel, after a member was expelled (85).
    virtual void guildMembersChanged() {}
    // The developer console, after its command was answered (1001).
    virtual void guildConsoleAnswered() {}
    // The hub, after a change of the player's diamonds or guild (77, 89): its top bar.
    virtual void guildValuesChanged() {}
};
