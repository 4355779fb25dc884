#pragma once

// The values of SaveData reloadonoff: how the request behind the wait overlays stands.
enum ReloadCode : int {
    RELOAD_NORMAL = 0,        // a request is running, or nothing happened
    RELOAD_RETRY = 1,         // the player closed a reload popup of type 0: the screen re-sends
    RELOAD_POPUP_SHOWN = 997, // the reload popup is open
    RELOAD_GAVE_UP = 998,     // the runner gave up: the screen shows the reload popup
    RELOAD_FAILED = 999,      // a request failed: the runner re-sends 2 s later
    RELOAD_RETRY_OWN = 1000,  // the player closed a reload popup of type 1: its opener re-sends
};

// A failing reply changes the wait only while reloadonoff is at most this value, so a failure
// never overwrites a later state (already failed, given up, popup shown).
constexpr int kReloadFailureCeiling = 989;
// From this value on the runner stops waiting and gives up.
constexpr int kReloadGiveUpFloor = 990;
