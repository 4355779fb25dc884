#pragma once

#include <string>

// The rewards an infinite-tower report sends: the client rolls them from the floor's reward
// table and the server grants what it is told, and the result scene shows the same rows. One
// report rolls once: a re-send of a report that has no answer yet sends the rows rolled for it
// again, so that a reply lost on the way cannot make the server grant one roll while the result
// shows another. Main thread only.
class TowerRewardRoll final {
public:
    enum class Report { Battle, Sweep };

    TowerRewardRoll() = delete;

    // The reward text ("category_index_amount" rows joined by ",") of this report of the floor:
    // the rows held for it while it waits for its answer and the client reward list still holds
    // them, else a new roll into the client reward list.
    static std::string rewardsFor(Report report, int floor);
    // A new report is put: the floor's rewards are rolled now, into the client reward list, and
    // every sending of that report (the runner's re-sends, a retry from the reload popup) sends
    // this roll until the report has its answer.
    static void put(Report report, int floor);
    // The report has its answer (granted or refused): the next report rolls anew.
    static void settle(Report report);
    // Whether a roll is waiting for its answer.
    static bool pending();
};
