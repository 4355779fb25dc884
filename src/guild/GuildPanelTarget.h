#pragma once

// What the guild's popups reach of my guild's panel (`GameManager::liveGuildInfoPopup`): the
// panel derives from it, and a donation, a doll upgrade or an admission asks it to redraw from
// the guild data in `GameManager`.
class GuildPanelTarget {
public:
    virtual void refresh() = 0;
    // The same redraw in parts that may run on successive frames, in order, while the screen
    // stands still: part i of refreshPartCount().
    virtual int refreshPartCount() const { return 1; }
    virtual void refreshPart(int) { refresh(); }

    // The panel that is up, or null.
    static GuildPanelTarget* live();
    // refresh() on the panel that is up, if any.
    static void refreshLive();

protected:
    GuildPanelTarget() = default;
    virtual ~GuildPanelTarget() = default;
};
