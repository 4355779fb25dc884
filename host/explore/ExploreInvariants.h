#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Director;
}  // namespace engine

// The game's invariants, looked at after every frame of an explored or replayed run: no fault
// in the log, never stuck, bounded, the balances as the server holds them, every text resolved.
// What it looks at is the frame's state alone (never which step was taken), so that a replay of
// the same steps meets the same breach in the same frame.
class ExploreInvariants final {
public:
    struct Breach {
        std::string invariant;
        std::string evidence;
    };

    // Limits, in frames of 1/59 s.
    // A wait holds the screen for at most this: four re-sends 2 s apart and their replies.
    static constexpr long kStuckFrames = 900;
    // A wait with no request out (nothing sent, nothing to answer) lasts at most this: the 2 s
    // before a re-send, and a little more.
    static constexpr long kIdleWaitFrames = 240;
    // A transition between scenes ends within this.
    static constexpr long kTransitionFrames = 600;
    // One screen that stays in front this long, whatever the player does, cannot be left.
    static constexpr long kLeaveFrames = 20000;
    static constexpr std::size_t kDeepestStack = 4;
    // The town is measured once it has stood this long after being entered, settled and bare.
    static constexpr long kTownSettleFrames = 300;
    // The town's top bar shows new balances within this after a reply.
    static constexpr long kShownFrames = 60;

    // A log line of the engine or the game.
    void noteLog(std::string_view line);
    // After each frame; the first breach (and only that) is answered, once.
    std::optional<Breach> afterFrame(engine::Director& director, long frame);

    // No wait, no transition and no request under way: the player can act.
    bool settled() const { return m_settled; }
    // Balances compared with the server's record so far.
    long recordChecks() const { return m_recordChecks; }
    long townVisits() const { return m_townVisits; }

private:
    std::optional<Breach> checkRecord();
    // The town's top bar shows the balances stored.
    std::optional<Breach> checkShown(engine::Director& director);
    std::optional<Breach> checkTown(engine::Director& director);
    std::optional<Breach> checkTexts(engine::Director& director);

    std::optional<Breach> m_logged;
    bool m_settled = false;
    bool m_answered = false;
    long m_waitSince = -1;
    long m_idleWaitSince = -1;
    long m_transitionSince = -1;
    std::string m_screen;
    long m_screenSince = 0;
    bool m_textsDue = false;
    long m_shownDueAt = -1;
    // A request was under way since the balances were last compared.
    bool m_requestsSinceCheck = false;
    long m_recordChecks = 0;
    std::size_t m_mismatchesSeen = 0;
    const void* m_scene = nullptr;
    long m_townEnteredAt = -1;
    long m_townVisits = 0;
    struct TownFigures {
        std::size_t nodes = 0;
        std::size_t textures = 0;
        std::size_t residentBytes = 0;
    };
    std::optional<TownFigures> m_firstTown;
};
