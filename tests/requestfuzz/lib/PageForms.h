#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace gameserver {
class GameWorld;
struct GearEntry;
struct Guild;
struct Player;
}

namespace requestfuzz {

// How a page's request is written on the wire.
enum class Wire {
    Common,        // "server_dist", "user_index", "uniid", then the page's values
    Plain,         // "server_dist" and "user_index", then the page's values
    Get,           // a GET with "server_dist" and "user_index" in the query
    Distribution,  // the page's values alone (the distribution and account-less pages)
    Platform,      // the publisher platform: "function" and "json" sealed into its envelope
    Admin,         // the admin endpoint: the session's authorization besides the values
};

using Params = std::vector<std::pair<std::string, std::string>>;

// What a form is made from: the actor's record and the world as they stand, and the sequence's
// chance. Built and used under the server's lock; it changes nothing.
class FormContext final {
public:
    FormContext(std::mt19937_64& random, const gameserver::GameWorld& world, const gameserver::Player& me,
                std::vector<int> accounts, std::int64_t now);

    int roll(int low, int high);  // in [low, high]
    bool chance(int percent);
    template <typename T>
    const T& oneOf(const std::vector<T>& values) {
        return values[static_cast<std::size_t>(roll(0, static_cast<int>(values.size()) - 1))];
    }

    const gameserver::Player& me() const { return m_me; }
    const gameserver::GameWorld& world() const { return m_world; }
    std::int64_t now() const { return m_now; }
    // Another actor's user index (never the actor's own while there is another).
    int otherAccount();
    // An entry of the gear lists `first`..`last` (categories 1..10): the actor's own, or, when
    // `foreign` is set (the step takes another account's items), another account's. Null when
    // none is held; `category` receives the entry's category.
    const gameserver::GearEntry* gear(int first, int last, int& category);
    // The same, mostly one that `fits` when one does.
    const gameserver::GearEntry* gear(int first, int last, int& category, bool (*fits)(const gameserver::GearEntry&));
    // A post of the actor's mailbox (another account's when `foreign` is set), or a number of none.
    int postIndex();
    // The actor's guild, or else any guild (null when there is none).
    const gameserver::Guild* guild();
    // A name: the actor's, another player's, the default one, a forbidden one or a new one.
    std::string name();

    bool foreign = false;

private:
    std::mt19937_64& m_random;
    const gameserver::GameWorld& m_world;
    const gameserver::Player& m_me;
    std::vector<int> m_accounts;
    std::int64_t m_now;
};

// One page the game sends, and how its hand-made request is drawn.
struct PageForm {
    const char* method;
    const char* path;
    Wire wire;
    int weight;  // how often it is drawn against the others
    void (*make)(FormContext& context, Params& params);
};

// A road of pages the device sends in this order (a check, a ticket use, a result), each step's
// form its page's with the values named here put over it.
struct PageFlow {
    struct Step {
        const char* method;
        const char* path;
        Params fixed;
        int actor = -1;  // the actor who sends it, when not the flow's
    };
    const char* name;
    std::vector<Step> steps;
};

// The hand-made requests of every page the game sends (tests/server/README.md lists what each
// names), each a likely request of a device that plays: what its screens would send for the
// record as it stands.
class PageForms final {
public:
    static const std::vector<PageForm>& all();
    static const PageForm* find(const std::string& method, const std::string& path);
    // The roads of the contents: a battle's start, its ticket and its result.
    static const std::vector<PageFlow>& flows();
    PageForms() = delete;
};

}  // namespace requestfuzz
