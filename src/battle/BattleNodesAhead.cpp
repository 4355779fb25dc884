#include "battle/BattleNodesAhead.h"

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonLoader.h"

namespace {

struct Ask {
    bool skeleton = false;
    std::string first;   // the picture, or the skeleton's json
    std::string second;  // the skeleton's atlas

    bool is(bool isSkeleton, const std::string& a, const std::string& b) const {
        return skeleton == isSkeleton && first == a && second == b;
    }
};

struct Made {
    std::size_t ask;  // in the last build's asks
    engine::RefPtr<engine::Node> node;
};

struct State {
    std::vector<Ask> last;
    std::vector<Ask> current;
    std::size_t lastTaken = 0;
    std::size_t currentTaken = 0;
    std::size_t nextToMake = 0;
    bool building = false;
    // In the order of the last build's asks, which the next build mostly asks again in turn: the
    // first node not taken yet is the one looked at first.
    std::vector<Made> made;
    std::size_t firstUntaken = 0;
    std::size_t waiting = 0;
};

State& state() {
    static State s;
    return s;
}

// A made node goes out as a created one does: one reference, left to the frame's pool.
template <typename T>
T* take(bool isSkeleton, const std::string& first, const std::string& second) {
    State& s = state();
    s.current.push_back(Ask{isSkeleton, first, second});
    for (std::size_t i = s.firstUntaken; i < s.made.size(); ++i) {
        Made& m = s.made[i];
        if (!m.node || !s.last[m.ask].is(isSkeleton, first, second)) continue;
        engine::Node* node = m.node.get();
        node->retain();
        node->autorelease();
        m.node.reset();
        while (s.firstUntaken < s.made.size() && !s.made[s.firstUntaken].node) ++s.firstUntaken;
        s.waiting -= 1;
        s.currentTaken += 1;
        return static_cast<T*>(node);
    }
    return nullptr;
}

// What the overlay makes in one frame: a skeleton costs about three pictures.
constexpr int kFrameBudget = 10;
constexpr int kSkeletonCost = 3;

}  // namespace

engine::Sprite* BattleNodesAhead::sprite(const std::string& path) {
    if (state().building) {
        if (auto* made = take<engine::Sprite>(false, path, std::string())) return made;
    }
    return engine::Sprite::create(path);
}

skeleton::SkeletonAnimation* BattleNodesAhead::skeleton(const std::string& json, const std::string& atlas) {
    if (state().building) {
        if (auto* made = take<skeleton::SkeletonAnimation>(true, json, atlas)) {
            made->scheduleUpdate();
            return made;
        }
    }
    return skeleton::SkeletonAnimation::createWithJsonFile(json, atlas, 1.f);
}

void BattleNodesAhead::beginBuild() {
    State& s = state();
    s.building = true;
    s.current.clear();
    s.current.reserve(s.last.size());
    s.currentTaken = 0;
}

void BattleNodesAhead::endBuild() {
    State& s = state();
    if (!s.building) return;
    s.building = false;
    // What the build did not take is not for a later one.
    dropMade();
    s.last.swap(s.current);
    s.current.clear();
    s.lastTaken = s.currentTaken;
    s.nextToMake = s.last.size();
}

void BattleNodesAhead::startMaking() {
    dropMade();
    State& s = state();
    s.nextToMake = 0;
    // A skeleton file not kept yet is read on the background loader before its node is made,
    // so that no frame of the overlay parses one.
    for (const Ask& ask : s.last) {
        if (ask.skeleton) skeleton::SkeletonLoader::preload(ask.first, ask.second, 1.f);
    }
}

bool BattleNodesAhead::makeSome() {
    State& s = state();
    int spent = 0;
    while (s.nextToMake < s.last.size() && spent < kFrameBudget) {
        const Ask& ask = s.last[s.nextToMake++];
        engine::Node* node = nullptr;
        if (ask.skeleton) {
            node = skeleton::SkeletonAnimation::createWithJsonFile(ask.first, ask.second, 1.f);
            spent += kSkeletonCost;
        } else {
            node = engine::Sprite::create(ask.first);
            spent += 1;
        }
        if (!node) continue;
        s.made.push_back(Made{s.nextToMake - 1, engine::RefPtr<engine::Node>(node)});
        s.waiting += 1;
    }
    return s.nextToMake < s.last.size();
}

void BattleNodesAhead::dropMade() {
    State& s = state();
    s.made.clear();
    s.firstUntaken = 0;
    s.waiting = 0;
    s.nextToMake = s.last.size();
}

std::size_t BattleNodesAhead::madeWaiting() { return state().waiting; }

std::size_t BattleNodesAhead::lastBuildAsks() { return state().last.size(); }

std::size_t BattleNodesAhead::lastBuildTaken() { return state().lastTaken; }

void BattleNodesAhead::reset() { state() = State(); }
