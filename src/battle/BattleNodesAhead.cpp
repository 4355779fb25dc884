#include "battle/BattleNodesAhead.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/SkillButtonPopup.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonLoader.h"

namespace {

enum class Kind { Picture, Skeleton, TextLabel, DigitLabel };
constexpr std::size_t kKinds = 4;

std::size_t kindIndex(Kind kind) { return static_cast<std::size_t>(kind); }

// The texts of the asks live in one buffer per build: a battle asks for a few hundred nodes, and
// a string of its own for each would cost its build an allocation per node.
struct Ask {
    Kind kind = Kind::Picture;
    std::uint32_t firstAt = 0;  // the picture, the skeleton's json, the text or the digits' picture
    std::uint32_t firstLength = 0;
    std::uint32_t secondAt = 0;  // the skeleton's atlas or the text's font
    std::uint32_t secondLength = 0;
    float size = 0.f;  // the text's
};

struct Asks {
    std::vector<Ask> list;
    // The texts one after another: `used` bytes of `room`. Each ask is two plain copies into it,
    // which the string's appends cost several times over on a build's few hundred asks.
    std::unique_ptr<char[]> text;
    std::size_t used = 0;
    std::size_t room = 0;

    void clear() {
        list.clear();
        used = 0;
    }
    // Room for `bytes` of text in all, the texts kept.
    void reserveText(std::size_t bytes) {
        if (bytes <= room) return;
        std::unique_ptr<char[]> bigger(new char[bytes]);
        if (used != 0) std::memcpy(bigger.get(), text.get(), used);
        text = std::move(bigger);
        room = bytes;
    }
    void add(Kind kind, std::string_view first, std::string_view second, float size) {
        const std::size_t end = used + first.size() + second.size();
        if (end > room || !text) reserveText(std::max({end, 2 * room, std::size_t{64}}));
        Ask ask{kind, static_cast<std::uint32_t>(used), static_cast<std::uint32_t>(first.size()),
                static_cast<std::uint32_t>(used + first.size()), static_cast<std::uint32_t>(second.size()), size};
        if (!first.empty()) std::memcpy(text.get() + ask.firstAt, first.data(), first.size());
        if (!second.empty()) std::memcpy(text.get() + ask.secondAt, second.data(), second.size());
        used = end;
        list.push_back(ask);
    }
    std::string_view first(const Ask& ask) const { return std::string_view(text.get() + ask.firstAt, ask.firstLength); }
    std::string_view second(const Ask& ask) const {
        return std::string_view(text.get() + ask.secondAt, ask.secondLength);
    }
    bool is(std::size_t index, Kind kind, std::string_view a, std::string_view b, float size) const {
        const Ask& ask = list[index];
        return ask.kind == kind && ask.size == size && first(ask) == a && second(ask) == b;
    }
};

struct Made {
    std::size_t ask;  // in the last build's asks
    engine::RefPtr<engine::Node> node;
};

struct State {
    Asks last;
    Asks current;
    std::size_t lastTaken = 0;
    std::size_t currentTaken = 0;
    std::size_t nextToMake = 0;
    bool building = false;
    // In the order of the last build's asks, which a build of the same battle asks again in turn:
    // an ask looks at the nodes after the last one taken, then at those passed over before it.
    std::vector<Made> made;
    // Where in `made` the nodes of each kind stand, in order: an ask looks only at its own kind.
    std::array<std::vector<std::size_t>, kKinds> madeOfKind;
    std::size_t firstUntaken = 0;
    std::size_t afterLastTaken = 0;
    // Made and not taken yet, of each kind: an ask of a kind that has none waiting is made at
    // once, without a look.
    std::array<std::size_t, kKinds> waitingOfKind{};
    // The frame the last nodes were made in, and what they cost.
    std::uint64_t madeInFrame = 0;
    int spentInFrame = 0;
    int madeCountInFrame = 0;
    // Before the first build the asks are a guess (the fighter bodies and the HUD's pictures);
    // their making waits out the overlay's first frames, which finish the pictures it shows.
    bool firstBuildGuess = false;
    int framesToWait = 0;
    // The loads of pictures still to report when the frame before made its nodes (or the making
    // began), and whether this frame's are fewer.
    std::size_t pendingLoads = 0;
    bool loadsReported = false;
};

// How far past the first node not taken an ask looks for its node: a battle of another kind asks
// for other nodes, and looking through all of them for each ask would cost more than it saves.
constexpr std::size_t kLookAhead = 24;

State& state() {
    static State s;
    return s;
}

std::size_t waiting(const State& s) {
    return std::accumulate(s.waitingOfKind.begin(), s.waitingOfKind.end(), std::size_t{0});
}

engine::Node* make(Kind kind, const std::string& first, const std::string& second, float size) {
    switch (kind) {
        case Kind::Picture: return engine::Sprite::create(first);
        case Kind::Skeleton: return skeleton::SkeletonAnimation::createWithJsonFile(first, second, 1.f);
        case Kind::TextLabel: return engine::Label::createWithTTF(first, second, size);
        case Kind::DigitLabel: return engine::Label::createWithCharMap(first, 24, 30, '0');
    }
    return nullptr;
}

// A made node goes out as a created one does: one reference, left to the frame's pool. Asked
// only where nodes of the kind wait.
engine::Node* take(Kind kind, std::string_view first, std::string_view second, float size) {
    State& s = state();
    auto matches = [&](std::size_t i) { return s.made[i].node && s.last.is(s.made[i].ask, kind, first, second, size); };
    auto takeAt = [&](std::size_t i) -> engine::Node* {
        Made& m = s.made[i];
        engine::Node* node = m.node.get();
        node->retain();
        node->autorelease();
        m.node.reset();
        s.afterLastTaken = i + 1;
        while (s.firstUntaken < s.made.size() && !s.made[s.firstUntaken].node) ++s.firstUntaken;
        s.waitingOfKind[kindIndex(kind)] -= 1;
        s.currentTaken += 1;
        return node;
    };
    const std::size_t hint = std::max(s.afterLastTaken, s.firstUntaken);
    // Mostly the node after the last one taken is the one asked for.
    if (hint < s.made.size() && matches(hint)) return takeAt(hint);
    // Else the first match among made[from, to), looked for among the nodes of the ask's kind only.
    const std::vector<std::size_t>& ofKind = s.madeOfKind[kindIndex(kind)];
    auto lookIn = [&](std::size_t from, std::size_t to) -> engine::Node* {
        for (auto at = std::lower_bound(ofKind.begin(), ofKind.end(), from); at != ofKind.end() && *at < to; ++at) {
            if (matches(*at)) return takeAt(*at);
        }
        return nullptr;
    };
    if (engine::Node* node = lookIn(hint, std::min(s.made.size(), hint + kLookAhead))) return node;
    return lookIn(s.firstUntaken, std::min(hint, s.firstUntaken + kLookAhead));
}

// Outside a build: made now. In a build: the ask is kept for the next overlay and answered by a
// made node where one matches.
// `first` is a std::string or a view: a view becomes a string only if its node is made.
template <typename T, typename First>
T* answer(Kind kind, const First& first, const std::string& second, float size, bool* wasMade = nullptr) {
    State& s = state();
    const std::string_view firstText(first);
    if (s.building) {
        s.current.add(kind, firstText, second, size);
        engine::Node* node = s.waitingOfKind[kindIndex(kind)] != 0 ? take(kind, firstText, second, size) : nullptr;
        if (node) {
            if (wasMade) *wasMade = true;
            return static_cast<T*>(node);
        }
    }
    if constexpr (std::is_same_v<First, std::string>) {
        return static_cast<T*>(make(kind, first, second, size));
    } else {
        return static_cast<T*>(make(kind, std::string(firstText), second, size));
    }
}

const std::string kNone;

// What the overlay makes in one frame, by what each node costs to make, in about a thousand
// instructions: a picture 1, a label 2, a skeleton 6, and no more than 14 nodes; about a fade's
// twelve frames make a battle's nodes. A frame on which the loads of pictures have just
// reported (the overlay's, mostly) has done much already: it makes half.
constexpr int kFrameBudget = 20;
constexpr int kMostAFrame = 14;
constexpr int kLabelCost = 2;
constexpr int kSkeletonCost = 6;
// The guessed nodes come two bodies or six pictures a frame.
constexpr int kGuessWait = 3;
constexpr int kGuessSkeletonCost = 3;
constexpr int kGuessBudget = 2 * kGuessSkeletonCost;

int costOf(Kind kind, bool guess) {
    switch (kind) {
        case Kind::Skeleton: return guess ? kGuessSkeletonCost : kSkeletonCost;
        case Kind::TextLabel:
        case Kind::DigitLabel: return guess ? 1 : kLabelCost;
        case Kind::Picture: break;
    }
    return 1;
}

}  // namespace

engine::Sprite* BattleNodesAhead::sprite(std::string_view path) {
    return answer<engine::Sprite>(Kind::Picture, path, kNone, 0.f);
}

skeleton::SkeletonAnimation* BattleNodesAhead::skeleton(const std::string& json, const std::string& atlas) {
    bool wasMade = false;
    auto* node = answer<skeleton::SkeletonAnimation>(Kind::Skeleton, json, atlas, 0.f, &wasMade);
    if (wasMade) node->scheduleUpdate();
    return node;
}

engine::Label* BattleNodesAhead::textLabel(const std::string& text, const std::string& font, float size) {
    return answer<engine::Label>(Kind::TextLabel, text, font, size);
}

engine::Label* BattleNodesAhead::digitLabel(std::string_view digits) {
    return answer<engine::Label>(Kind::DigitLabel, digits, kNone, 0.f);
}

void BattleNodesAhead::beginBuild() {
    State& s = state();
    s.building = true;
    s.current.clear();
    // Both lists keep their room from build to build (they swap): a battle asks for a few hundred.
    s.current.list.reserve(std::max<std::size_t>(s.last.list.size() + 64, 256));
    s.current.reserveText(std::max<std::size_t>(s.last.used + 2048, 16384));
    s.currentTaken = 0;
}

void BattleNodesAhead::endBuild() {
    State& s = state();
    if (!s.building) return;
    s.building = false;
    // What the build did not take is not for a later one.
    dropMade();
    std::swap(s.last, s.current);
    s.current.clear();
    s.firstBuildGuess = false;
    s.lastTaken = s.currentTaken;
    s.nextToMake = s.last.list.size();
}

void BattleNodesAhead::startMaking() {
    State& s = state();
    if (s.nextToMake < s.last.list.size() || waiting(s) > 0) return;  // under way already
    if (s.last.list.empty()) {
        s.last.list.reserve(64);
        s.last.reserveText(2048);
        // The bodies come first in the build, the HUD after them.
        for (int i = 0; i < kFightersInEveryBattle; ++i) s.last.add(Kind::Skeleton, kFighterJson, kFighterAtlas, 0.f);
        for (std::string_view picture : SkillButtonPopup::picturesOfEveryHud()) s.last.add(Kind::Picture, picture, kNone, 0.f);
        s.firstBuildGuess = true;
    }
    s.nextToMake = 0;
    s.framesToWait = s.firstBuildGuess ? kGuessWait : 0;
    s.pendingLoads = engine::TextureCache::getInstance().getPendingAsyncCount();
    // A skeleton file not kept yet is read on the background loader before its node is made,
    // so that no frame of the overlay parses one.
    // A battle asks for the same bodies again and again: each file is handed over once.
    std::string_view readJson;
    std::string_view readAtlas;
    for (const Ask& ask : s.last.list) {
        if (ask.kind != Kind::Skeleton) continue;
        if (s.last.first(ask) == readJson && s.last.second(ask) == readAtlas) continue;
        readJson = s.last.first(ask);
        readAtlas = s.last.second(ask);
        skeleton::SkeletonLoader::preload(std::string(readJson), std::string(readAtlas), 1.f);
    }
}

bool BattleNodesAhead::makeSome() {
    State& s = state();
    // A battle built over frames takes what was made, or creates the rest, until it ends.
    if (s.building) return s.nextToMake < s.last.list.size();
    // The overlay and the fade may both ask in one frame: the frame's budget is shared.
    const std::uint64_t frame = engine::Director::getInstance()->getTotalFrames();
    if (frame != s.madeInFrame) {
        s.madeInFrame = frame;
        s.spentInFrame = 0;
        s.madeCountInFrame = 0;
        if (s.framesToWait > 0) --s.framesToWait;
        const std::size_t pending = engine::TextureCache::getInstance().getPendingAsyncCount();
        s.loadsReported = pending < s.pendingLoads;
        s.pendingLoads = pending;
    }
    if (s.framesToWait > 0) return true;
    // The guessed nodes are made in any case, whichever battle follows, after the frames that
    // finish the overlay's pictures.
    const bool guess = s.firstBuildGuess;
    const int budget = guess ? kGuessBudget : s.loadsReported ? kFrameBudget / 2 : kFrameBudget;
    // The first node of a frame is made whatever it costs; the others while they fit.
    while (s.nextToMake < s.last.list.size() && s.madeCountInFrame < kMostAFrame &&
           (s.spentInFrame == 0 || s.spentInFrame + costOf(s.last.list[s.nextToMake].kind, guess) <= budget)) {
        const std::size_t index = s.nextToMake++;
        const Ask& ask = s.last.list[index];
        s.spentInFrame += costOf(ask.kind, guess);
        s.madeCountInFrame += 1;
        engine::Node* node =
            make(ask.kind, std::string(s.last.first(ask)), std::string(s.last.second(ask)), ask.size);
        if (!node) continue;
        s.madeOfKind[kindIndex(ask.kind)].push_back(s.made.size());
        s.made.push_back(Made{index, engine::RefPtr<engine::Node>(node)});
        s.waitingOfKind[kindIndex(ask.kind)] += 1;
    }
    return s.nextToMake < s.last.list.size();
}

void BattleNodesAhead::makeOver(engine::Node* node) {
    startMaking();
    node->schedule([](float) { makeSome(); }, "battle-nodes-ahead");
}

void BattleNodesAhead::dropMade() {
    State& s = state();
    s.made.clear();
    for (std::vector<std::size_t>& positions : s.madeOfKind) positions.clear();
    s.firstUntaken = 0;
    s.afterLastTaken = 0;
    s.waitingOfKind = {};
    s.nextToMake = s.last.list.size();
}

std::size_t BattleNodesAhead::madeWaiting() { return waiting(state()); }

std::size_t BattleNodesAhead::lastBuildAsks() { return state().last.list.size(); }

std::size_t BattleNodesAhead::lastBuildTaken() { return state().lastTaken; }

void BattleNodesAhead::reset() { state() = State(); }
