#pragma once

namespace engine {
class Node;
}  // namespace engine

// The rules both daily quest lists share (quest indexes from 0): the progress a quest needs,
// the two bought products' quests that stay listed once taken, and the claim's road on the
// device: what a claim (request 19, the quest number in sendtouchcnt) grants once the server
// has accepted it, and the message either way.
class QuestRewards final {
public:
    static constexpr int kClaim = 19;
    static constexpr int kDiamondQuest = 17;  // the monthly diamond product's daily diamonds
    static constexpr int kTicketQuest = 19;   // the monthly ticket's daily tickets

    static int goalOf(int quest);
    // The account-link quest (18) is done while any sign-in switch is on.
    static void markSignIn();
    static bool staysWhenTaken(int quest) { return quest == kDiamondQuest || quest == kTicketQuest; }
    // Quests 17 and 19 are complete while their product is active; 0 when it is not.
    static int productValue(int quest);
    // The claimed quest's experience (every level it completes raised, one level-up popup each
    // on the owner), diamonds or donation points.
    static void grantReward(engine::Node* owner);
    // The claim's verdict in serverreturnvalue, the wait already cleared: a success is applied
    // (its reward, the taken mark) and `applied` set; answers the message kind to show.
    static int applyClaim(engine::Node* owner, bool& applied);

    QuestRewards() = delete;
};
