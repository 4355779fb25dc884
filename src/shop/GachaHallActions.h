#pragma once

#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine

// What both gacha halls do alike (the live hall of five boxes and the table-view hall of six):
// the rule of a draw button (tutorial, stage and VIP gates) and its outcome (the draw
// confirmation, a numbered message, or the diamond shop for a ten-draw below VIP 1), the gold,
// diamond and rate buttons, leaving (popping back with mainvaluenew 99, or through the ticket
// re-read 55 to a new town after a result scene), the back key, the balances and their pops.
class GachaHallActions final {
public:
    enum class Outcome { Confirm, Message, VipShop };
    struct Verdict {
        Outcome outcome = Outcome::Message;
        int message = 0;
    };

    // The pop of one balance label after a purchase: up to 1.2 by 0.04 a frame and back to 1.
    struct Pop {
        bool active = false;
        int phase = 0;
        float scale = 1.f;
        void start() {
            active = true;
            phase = 0;
            scale = 1.f;
        }
        void step(engine::Label* label);
    };

    static bool tutorialFinished();
    static int vipLevel();

    // The rule of box kind 1 to 6, single or ten draw, by the stored tutorial step, stage
    // progress and VIP points.
    static Verdict drawVerdict(int kind, bool ten);
    // The rule applied on the hall: the confirmation (button sound, the hand-off), the message,
    // or the diamond shop told that ten draws need VIP 1 (no sound, no other hand-off).
    static Outcome draw(engine::Node* hall, int kind, bool ten);
    static void showAlarm(engine::Node* hall, int kind);

    static void openGoldShop(engine::Node* hall);
    static void openDiaShop(engine::Node* hall);
    static void openRates(engine::Node* hall);
    // The back button (its tutorial rule first). Answers true when the hall now waits for the
    // ticket re-read before a new town replaces it.
    static bool backButton(engine::Node* hall);
    static bool backKey(engine::Node* hall);
    static bool leave(engine::Node* hall);
    // While the hall waits for the ticket re-read: a new town once its reply is in (the wait
    // then ends); the retry and reload roads of a failed wait.
    static void followWaits(engine::Node* hall, bool& leavingForTown);

    // mainvaluenew 2 or 3 (gold or diamonds changed) starts that pop and is taken; 99 stays for
    // the screen below. Answers whether the balances are to be written again.
    static bool takeRefresh(Pop& gold, Pop& dia);
    // The gold ("%.0f", a comma every three digits) and the diamond text, in "fonts/nanum.otf"
    // at 27 with the dark edge.
    static void writeBalances(engine::Label* gold, engine::Label* dia, const std::string& diaText);

    GachaHallActions() = delete;
};
