#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BalanceLabels.h"
#include "WayBackWatch.h"

namespace engine {
class Director;
class Label;
}  // namespace engine
class ExploreTransport;

// Faults planted on purpose for the explorer's own tests, one a run, each of a kind an invariant
// must find (the host's --plant KIND[=ARGUMENT]):
//   double-credit     the first reply after which the stored gold or diamonds rose credits the
//                     rise a second time
//   town-over-town    once the start is through, the first time the town stands settled, a new
//                     town is pushed over it
//   missing-text=KEY  the text table lacks KEY from the launch on
//   lost-reply        the first reply held back while the back key was pressed and which changed
//                     the stored balances counts into nothing: the device keeps what it held
//   stale-balance     a scene found beneath another again after a change of the stored balances
//                     shows what it showed before it was covered whenever it is in front
//   back-to-new-town  the first back key that takes a screen pushed over the town back to it
//                     builds a new town in its place
//   wait-left-set     the first back key that takes a screen away while its request's wait is on
//                     leaves the wait stored as it stood, its reload popup shown and gone with it,
//                     and the screen beneath dead while it stands
//   text-over-text    once the start is through, on each screen in front with nothing under way,
//                     its first label that stands still for a few frames gets another text drawn
//                     over it, a third of its width on
class ExplorePlants final {
public:
    enum class Kind { DoubleCredit, TownOverTown, MissingText, LostReply, StaleBalance, BackToNewTown, WaitLeftSet, TextOverText };

    // The plant the option names; false with a message when it names none.
    static bool parse(const std::string& option, std::optional<ExplorePlants>& plant, std::string& error);
    static const char* usage();

    explicit ExplorePlants(Kind kind, std::string argument = {}) : m_kind(kind), m_argument(std::move(argument)) {}

    // Hooked to the transport the game's requests go through.
    void attach(ExploreTransport& transport);
    // Around each frame of the run, the start's frames too.
    void beforeFrame(engine::Director& director, bool startDone);
    void afterFrame(engine::Director& director, bool startDone);
    // The player's input, before the frame that takes it: the back key, or another.
    void noteInput(bool back);

private:
    struct Balances {
        double gold = 0;
        int diamonds = 0;
        bool operator==(const Balances&) const = default;
    };
    static Balances stored();
    void keepStale(engine::Director& director);

    Kind m_kind;
    std::string m_argument;
    bool m_done = false;          // the fault was planted (once a run)
    long m_completionsBefore = 0;
    Balances m_before;            // the stored balances before the frame
    bool m_heldReplyAfterBack = false;
    bool m_backSinceHold = false;
    // The stale plant: what each scene's balance labels showed when it was last in front.
    std::map<const void*, std::vector<BalanceLabels::Shown>> m_lastShown;
    std::size_t m_depth = 0;
    // By scene: the labels that keep what they showed, and the text.
    std::map<const void*, std::map<engine::Label*, std::string>> m_staleTexts;
    ExploreTransport* m_transport = nullptr;
    WayBackWatch m_wayBack;
    // The wait plant: the stored wait before the frame, and whether the back key came in it.
    struct StoredWait {
        int code = 0;
        int replies = 0;
        int repliesWaited = 0;
    };
    static StoredWait storedWait();
    void leaveWaitSet(engine::Director& director);
    void drawTextOver(engine::Director& director);
    // The text plant: the label in front it waits on, where it stood, and for how many frames.
    const engine::Label* m_stillLabel = nullptr;
    float m_stillX = 0, m_stillY = 0;
    int m_stillFrames = 0;
    std::string m_textPlantedOn;  // the screen in front when it was last planted
    const void* m_frontBefore = nullptr;  // the scene in front before the frame
    // A back key pressed over a screen whose wait was on: the wait, and the screen.
    std::optional<StoredWait> m_waitAtBack;
    const void* m_screenAtBack = nullptr;
    bool m_deadScreen = false;  // the input held off while the wait left stands
};
