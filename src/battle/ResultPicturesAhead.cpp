#include "battle/ResultPicturesAhead.h"

#include <algorithm>
#include <map>
#include <optional>

#include "battle/BATTLE_TYPE.h"
#include "battle/BattleResultScenes.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {

using Result = ResultPicturesAhead::Result;

struct State {
    std::map<Result, std::vector<std::string>> noted;
    int loading = -1;  // the battle kind whose pictures are held
    int frames = 0;
    std::size_t next = 0;
    // What the held battle loads while its result kind has no note: what such a result shows
    // every time it is won, asked for once per battle (none yet: not asked).
    std::optional<std::vector<std::string>> usual;
    std::vector<engine::RefPtr<engine::Texture2D>> held;
};

State& state() {
    static State s;
    return s;
}

void collect(engine::Node* node, std::vector<std::string>& into) {
    if (into.size() >= ResultPicturesAhead::kMostPictures) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        if (const engine::Texture2D* texture = sprite->getTexture()) {
            const std::string& path = texture->getPath();
            if (!path.empty() && std::find(into.begin(), into.end(), path) == into.end()) into.push_back(path);
        }
    }
    for (engine::Node* child : node->getChildren()) collect(child, into);
}

}  // namespace

ResultPicturesAhead::Result ResultPicturesAhead::resultOf(int battleType) {
    switch (battleType) {
        case BATTLE_TYPE_STAGE:
        case BATTLE_TYPE_INFINITETOWER: return Result::GameOver;
        case BATTLE_TYPE_CAVE: return Result::Cave;
        case BATTLE_TYPE_ARENA:
        case BATTLE_TYPE_GUILDVS:
        case BATTLE_TYPE_DRAGONRAID:
        case BATTLE_TYPE_HELL:
        case BATTLE_TYPE_PUREARENA:
        case BATTLE_TYPE_TOWERDEFENCE: return Result::Versus;
        case BATTLE_TYPE_MIRROR: return Result::Mirror;
        case BATTLE_TYPE_ILLUSION: return Result::Illusion;
        default: return Result::None;
    }
}

void ResultPicturesAhead::noteLater(engine::Node* result, Result kind) {
    if (!result || kind == Result::None) return;
    const auto note = [result, kind](float) {
        std::vector<std::string> pictures;
        collect(result, pictures);
        // What results of the kind showed before follows, as room allows: a lost stage's result
        // does not make the next won one load its cards anew, and the oldest go first.
        std::vector<std::string>& noted = state().noted[kind];
        for (const std::string& older : noted) {
            if (pictures.size() >= kMostPictures) break;
            if (std::find(pictures.begin(), pictures.end(), older) == pictures.end()) pictures.push_back(older);
        }
        noted = std::move(pictures);
    };
    result->scheduleOnce(note, kNoteAfter, "result-pictures-noted");
    result->scheduleOnce(note, kNoteAgainAfter, "result-pictures-noted-again");
}

void ResultPicturesAhead::loadSome(int battleType) {
    State& s = state();
    if (s.loading != battleType) {
        letGo();
        s.loading = battleType;
    }
    if (s.frames < kFirstFrames) {
        ++s.frames;
        return;
    }
    const auto it = s.noted.find(resultOf(battleType));
    if (it == s.noted.end() && !s.usual) s.usual = BattleResultScenes::picturesOfAWin(battleType);
    const std::vector<std::string>& pictures = it != s.noted.end() ? it->second : *s.usual;
    if (s.next >= pictures.size()) return;
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (int n = 0; n < kPerFrame && s.next < pictures.size(); ++n) s.held.emplace_back(cache.addImage(pictures[s.next++]));
}

void ResultPicturesAhead::letGo() {
    State& s = state();
    s.held.clear();
    s.loading = -1;
    s.frames = 0;
    s.next = 0;
    // Only memory, and the battle's going has enough to do: given back on the next frame.
    if (s.usual && !s.usual->empty())
        engine::MainThreadQueue::instance().post([gone = std::move(*s.usual)] { (void)gone; });
    s.usual.reset();
}

const std::vector<std::string>& ResultPicturesAhead::noted(Result kind) {
    static const std::vector<std::string> none;
    const auto it = state().noted.find(kind);
    return it == state().noted.end() ? none : it->second;
}

std::size_t ResultPicturesAhead::held() { return state().held.size(); }

void ResultPicturesAhead::reset() {
    letGo();
    state().noted.clear();
}
