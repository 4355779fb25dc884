/*
 * Keeps the accounts in a map by user index, and supplies the clock and the one random generator
 * that sessions and rolls draw from. makePlayer creates an account and openSession gives it a
 * token and stamp; the finders hand out pointers into the map, which stay valid while further
 * accounts are added.
 */
#include "GameWorld.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "GameRules.h"

namespace gameserver {

namespace {

// What a new account starts with. The three first-slot items (code 1) are worn and known to
// the book. The tutorial's three draws only show their cards, so the items they show (code 2
// of the first three slots) wait in the bag from the start, for the tutorial to equip them.
constexpr double kStartGold = 5000;
constexpr int kStartDiamonds = 100;
constexpr int kStartSweepTickets = 3;
constexpr int kStartItemCode = 1;
constexpr int kTutorialItemCode = 2;

}  // namespace

// The seed is read from the member because the parameter has already been moved from; this needs
// m_options declared before m_random.
GameWorld::GameWorld(GameServerOptions options)
    : m_options(std::move(options)), m_random(m_options.seed) {}

std::int64_t GameWorld::now() const {
    // A clock given in the options replaces the system time, both counted in seconds.
    if (m_options.clock) return m_options.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
}

Player* GameWorld::find(int userIndex) {
    auto it = m_players.find(userIndex);
    return it == m_players.end() ? nullptr : &it->second;
}

const Player* GameWorld::find(int userIndex) const {
    auto it = m_players.find(userIndex);
    return it == m_players.end() ? nullptr : &it->second;
}

Player* GameWorld::findByDeviceKey(const std::string& deviceKey) {
    for (auto& [index, player] : m_players) {
        if (player.deviceKey == deviceKey) return &player;
    }
    return nullptr;
}

const Player* GameWorld::findByDeviceKey(const std::string& deviceKey) const {
    for (const auto& [index, player] : m_players) {
        if (player.deviceKey == deviceKey) return &player;
    }
    return nullptr;
}

std::vector<Player*> GameWorld::everyPlayer() {
    std::vector<Player*> all;
    for (auto& [index, player] : m_players) all.push_back(&player);
    return all;
}

Player& GameWorld::makePlayer(const std::string& deviceKey) {
    int index = m_nextUserIndex++;
    Player& p = m_players[index];
    std::int64_t t = now();
    p.userIndex = index;
    p.deviceKey = deviceKey;
    p.level = 1;
    p.gold = kStartGold;
    p.diamonds = kStartDiamonds;
    // The cap depends on the level, so the level must be set first.
    p.tickets = GameRules::ticketCap(p.level);
    p.ticketFullAt = t;
    p.sweepTickets = kStartSweepTickets;
    p.questDay = GameRules::dayOf(t);
    for (int category = 1; category <= 3; ++category) {
        // Categories count from 1 and the arrays from 0; for these three categories the slot has
        // the category's number.
        size_t c = static_cast<size_t>(category - 1);
        p.equipped[c] = kStartItemCode;
        p.gear[c].push_back(GearEntry{newGearUid(), kStartItemCode, 0, 0});
        p.book[c][kStartItemCode - 1] = 2;
    }
    for (size_t c = 0; c < 3; ++c) p.gear[c].push_back(GearEntry{newGearUid(), kTutorialItemCode, 0, 0});
    return p;
}

void GameWorld::openSession(Player& player) {
    char token[33];
    // Two separate statements fix the order of the draws, so a seed gives the same token each
    // time. The buffer holds 32 hex digits and the closing zero.
    std::uint64_t high = m_random();
    std::uint64_t low = m_random();
    std::snprintf(token, sizeof token, "%016llx%016llx", static_cast<unsigned long long>(high),
        static_cast<unsigned long long>(low));
    player.accessToken = token;
    int stamp = 0;
    // Zero and the previous stamp are drawn again, so a new session's stamp always differs from
    // the last one.
    while (stamp == 0 || stamp == player.loginStamp) {
        stamp = static_cast<int>(m_random() % 2147483647u);
    }
    player.loginStamp = stamp;
    player.stampDelivered = false;
}

std::vector<const Player*> GameWorld::bestPlayers(size_t count) const {
    std::vector<const Player*> all;
    for (const auto& [index, player] : m_players) all.push_back(&player);
    // Ties in progress and level keep the map's order, so the older account comes first.
    std::stable_sort(all.begin(), all.end(), [](const Player* a, const Player* b) {
        if (a->progress[0] != b->progress[0]) return a->progress[0] > b->progress[0];
        return a->level > b->level;
    });
    if (all.size() > count) all.resize(count);
    return all;
}

bool GameWorld::nicknameTaken(const std::string& name, int exceptUserIndex) const {
    for (const auto& [index, player] : m_players) {
        // Only a name the player has made counts, and the comparison is exact, including case.
        if (index != exceptUserIndex && player.nicknameMade && player.nickname == name) return true;
    }
    return false;
}

int GameWorld::roll(int bound) {
    // A bound of 1 or less draws nothing, so it leaves the later random values as they were.
    if (bound <= 1) return 0;
    return static_cast<int>(m_random() % static_cast<std::uint64_t>(bound));
}

}  // namespace gameserver
