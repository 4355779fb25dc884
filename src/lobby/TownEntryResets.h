#pragma once

class SaveData;

// What both towns (the lobby and the guild hub) clear when they are built: the hand-off values
// a screen left behind for the scene it led to (battle and result flags, banners, loading and
// request markers, the repeat and automatic-fight switches, the pending confirmation). The
// battle's outcome stays while the doll battle's end (163) waits to be reported.
class TownEntryResets final {
public:
    static void apply(SaveData& data);

    TownEntryResets() = delete;
};
