#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class RequestClients;

// The map from a request code (SERVER_STATE) to its branch: the requests the code fires. Each
// endpoint family registers its own codes in a unit of its own, called once when the map is
// first used:
//   AccountRequestCodes   (version, server list, account, session, title, load, checks, admin)
//   PlayRequestCodes      (stages, dungeons, quests, skills, arenas, rankings)
//   GearShopRequestCodes  (gear, enhancement, crystals, book, shop, purchases, mail, rewards)
//   GuildRequestCodes     (guilds, tower defence, guild versus, world guild war)
// A branch reads its arguments when it runs; a re-send of a request still goes out with the
// body of its first sending (ReplyLedger):
//
//     dispatch.add(16, [](RequestClients& clients) { clients.api().introrankpostRequest(); });
class RequestDispatch final {
public:
    using Branch = std::function<void(RequestClients& clients)>;

    static RequestDispatch& getInstance();
    // Makes the map on the background loader, so that the frame of the first request finds it
    // made (the boot screen asks for it before its first frame).
    static void makeAhead();

    // Registers the branch of a code. A code registered twice keeps its first branch (logged).
    void add(int code, Branch branch);
    // The branch of a code, or null.
    const Branch* find(int code) const;
    bool has(int code) const { return find(code) != nullptr; }

    // A code whose request is sent once per runner: a failure is not re-sent on its own (the
    // change it asks for may not be repeatable); the runner gives up at once instead.
    void addSentOnce(int code, Branch branch);
    bool sentOnce(int code) const { return m_sentOnce.count(code) != 0; }

private:
    // The game's codes sit below this: their branches are found by position, and registering
    // them allocates nothing (the map is made on the frame of the first request).
    static constexpr int kDirectCodes = 1024;

    RequestDispatch();
    std::vector<Branch> m_direct;
    std::unordered_map<int, Branch> m_others;
    std::unordered_set<int> m_sentOnce;
};
