#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BalanceLabels.h"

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
class ExplorePlants final {
public:
    enum class Kind { DoubleCredit, TownOverTown, MissingText, LostReply, StaleBalance };

    // The plant the option names; false with a message when it names none.
    static bool parse(const std::string& option, std::optional<ExplorePlants>& plant, std::string& error);
    static const char* usage();

    explicit ExplorePlants(Kind kind, std::string argument = {}) : m_kind(kind), m_argument(std::move(argument)) {}

    // Hooked to the transport the game's requests go through.
    void attach(ExploreTransport& transport);
    // Around each frame of the run, the start's frames too.
    void beforeFrame(engine::Director& director, bool startDone);
    void afterFrame(engine::Director& director, bool startDone);
    // The explorer pressed the back key.
    void noteBack();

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
};
