#pragma once

// The game server's verdict on the grant of a store purchase, read alike by every grant: only 1
// grants the goods; 100 (granted before) and 10000 (refused) answer the purchase, so the store
// is told to end it; any other verdict leaves it with the store, which reports it again, so that
// the grant is asked again. A grant sent without the purchase's token that is not granted leaves
// it with the store too: the server could not tell which purchase it was asked about.
class StoreGrant final {
public:
    enum class Outcome {
        Granted,  // the goods are the player's; the store has been told
        Ended,    // nothing granted; the store has been told
        Kept,     // nothing granted; the store keeps the purchase
    };

    static Outcome outcomeOf(int verdict, bool sentWithoutToken);
    // The outcome, with the store told to end the purchase unless it is kept
    // ("oneStoreConsumeIAPWithoutGivingDiaAway" on the ONE store, else "consumeIAPWithoutGivingDiaAway").
    static Outcome answer(int verdict, bool sentWithoutToken);

    StoreGrant() = delete;
};
