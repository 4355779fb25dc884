#include "boot/TutorialNodesAhead.h"

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "boot/TutorialDragonScene.h"
#include "boot/TutorialStep.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

enum class Kind { Picture, Digits, BlankText, Skeleton };

// What the battle's build asks for, in the order it asks (a text's name is left to the
// language's font). Keep it with the build: a node planned and not asked for is made for nothing,
// one asked for and not planned is made in the battle's first frame.
struct Planned {
    Kind kind;
    const char* name;  // a skeleton's json
    float size;
    int count;
    // For the languages that write the buff captions as text (or as pictures) only.
    enum { Always, Texts, Pictures } only = Always;
    const char* second = "";  // a skeleton's atlas
};

constexpr const char* kFont = "";

constexpr Planned kPlan[] = {
    // The skill buttons (TutorialSkillButton).
    {Kind::Picture, "Popup/popupblackcover.png", 0.f, 1},
    {Kind::Picture, "", 0.f, 5},
    {Kind::Picture, "ButtonCover/skillbuttoncover.png", 0.f, 5},
    {Kind::Picture, "ButtonCover/skillbuttoncover2.png", 0.f, 5},
    {Kind::BlankText, kFont, 40.f, 5},
    {Kind::Picture, "Ingame/skillEdge6.png", 0.f, 5},
    // The covers, the fighter's three bodies and the dragon, the name plate and the background.
    {Kind::Picture, "Popup/popupblackcover.png", 0.f, 2},
    {Kind::Skeleton, "MainScene/fighter.json", 0.f, 3, Planned::Always, "MainScene/fighter.atlas"},
    {Kind::Skeleton, "MainScene/dragon/dragonRaid1/dragon.json", 0.f, 1, Planned::Always,
     "MainScene/dragon/dragonRaid1/dragon.atlas"},
    {Kind::Picture, "Ingame/shadow.png", 0.f, 1},
    {Kind::Picture, "Ingame/namemoonyang.png", 0.f, 1},
    {Kind::Picture, "Ingame/nameframe.png", 0.f, 1},
    {Kind::Picture, "MainScene/dragonscene.png", 0.f, 1},
    // The pools: hit sparks, HP bars, damage digits and signs, buff icons, heal digits and signs,
    // the active skill's pieces and the effect sprites.
    {Kind::Picture, "", 0.f, 40},
    {Kind::Picture, "Ingame/hpbarframe.png", 0.f, 2},
    {Kind::Picture, "", 0.f, 2},
    {Kind::Picture, "Ingame/hpwhitebar.png", 0.f, 2},
    {Kind::BlankText, kFont, 28.f, 2},
    {Kind::Digits, "Ingame/damagenumber.png", 0.f, 29},
    {Kind::Picture, "", 0.f, 20 + 36 + 1 + 18 + 28},
    {Kind::Digits, "Ingame/healnumber.png", 0.f, 9},
    {Kind::Picture, "Ingame/healplus.png", 0.f, 5},
    {Kind::Picture, "Ingame/passivedamageminus.png", 0.f, 4},
    {Kind::Picture, "Effect/32-3.png", 0.f, 4},
    // The regeneration slots, the captions and the guide.
    {Kind::Picture, "", 0.f, 2},
    {Kind::BlankText, kFont, 32.f, 9, Planned::Texts},
    {Kind::Picture, "", 0.f, 6, Planned::Pictures},
    {Kind::Picture, "", 0.f, 3},
    {Kind::Picture, "Tutorial/tutorialhand.png", 0.f, 1},
    {Kind::Picture, "Tutorial/tutorialone3.png", 0.f, 1},
    {Kind::BlankText, kFont, 26.f, 1},
};

// Pictures the build loads into nodes it does not take from here: the skill buttons' faces and
// the HP bars' fill. Loaded ahead, the build finds them in the texture cache.
constexpr const char* kPictures[] = {
    "Ingame/skillButton1.png", "Ingame/skillButton2.png", "Ingame/skillButton3.png",
    "Ingame/skillButton4.png", "Ingame/skillButton5.png", "Ingame/hpbar.png",
};

struct Shelf {
    Kind kind;
    std::string name;
    std::string second;
    float size;
    int toMake;
    std::vector<engine::RefPtr<engine::Node>> made;

    bool holds(Kind k, const std::string& n, const std::string& s2, float s) const {
        return kind == k && size == s && name == n && second == s2;
    }
};

std::size_t g_leftToLetGo = 0;

struct Store {
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    std::vector<Shelf> shelves;
    std::size_t making = 0;  // the shelf being filled
    std::size_t lastTaken = 0;  // the shelf the last ask took from: the next often asks it again
    std::size_t blank = 0;      // the blank sprites' shelf: most asks are for one
    std::vector<engine::RefPtr<engine::Texture2D>> pictures;
    int framesLeft = TutorialNodesAhead::kFirstFramesLeft;
    std::size_t planned = 0;
    std::size_t waiting = 0;
};

// The store lives as long as the making's schedule on the logo scene: with that scene it goes.
Store* g_current = nullptr;

// What the battle did not take (the logo went to the title, or the battle asked for less) is let
// go of a few nodes a frame after the logo has gone, not in the frame the next scene opens.
Store::~Store() {
    if (g_current == this) g_current = nullptr;
    if (waiting == 0) return;
    // The shelves move over whole: this runs in the frame the next scene opens.
    struct Left {
        std::vector<Shelf> shelves;
        std::size_t count;
    };
    auto left = std::make_shared<Left>(Left{std::move(shelves), waiting});
    g_leftToLetGo = left->count;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->schedule(
        [left, scheduler](float) {
            for (int n = 0; n < TutorialNodesAhead::kPerFrame && !left->shelves.empty();) {
                Shelf& shelf = left->shelves.back();
                if (shelf.made.empty()) {
                    left->shelves.pop_back();
                    continue;
                }
                shelf.made.pop_back();
                --left->count;
                ++n;
            }
            g_leftToLetGo = left->count;
            if (left->count == 0) scheduler->unschedule("tutorial-nodes-left", left.get());
        },
        left.get(), 0.f, false, "tutorial-nodes-left");
}

std::size_t g_asked = 0;
std::size_t g_taken = 0;

engine::Node* make(Kind kind, const std::string& name, const std::string& second, float size) {
    switch (kind) {
        case Kind::Picture: return name.empty() ? engine::Sprite::create() : engine::Sprite::create(name);
        case Kind::Digits: return engine::Label::createWithCharMap(name, 24, 30, '0');
        case Kind::BlankText: return engine::Label::createWithTTF("", name, size);
        case Kind::Skeleton: return skeleton::SkeletonAnimation::createWithJsonFile(name, second, 1.f);
    }
    return nullptr;
}

// A device that joins an account which played the tutorial learns so from the nickname's answer
// and goes to the title: from then on nothing more is made.
bool battleMayCome() { return SaveData().gettutorialcnt() == TutorialStep::kDragonBattle; }

void makeSome(Store& store) {
    if (store.making >= store.shelves.size() && store.pictures.size() == std::size(kPictures)) return;
    if (!battleMayCome()) return;
    if (store.framesLeft > 0) {
        --store.framesLeft;
        return;
    }
    int made = 0;
    while (made < TutorialNodesAhead::kPerFrame && store.making < store.shelves.size()) {
        Shelf& shelf = store.shelves[store.making];
        if (shelf.toMake == 0) {
            ++store.making;
            continue;
        }
        --shelf.toMake;
        made += shelf.kind == Kind::Skeleton ? TutorialNodesAhead::kSkeletonCost : 1;
        if (engine::Node* node = make(shelf.kind, shelf.name, shelf.second, shelf.size)) {
            shelf.made.emplace_back(node);
            ++store.waiting;
        }
    }
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (; made < TutorialNodesAhead::kPerFrame && store.pictures.size() < std::size(kPictures); ++made)
        store.pictures.emplace_back(cache.addImage(kPictures[store.pictures.size()]));
}

// A made node goes out as a created one does: one reference, left to the frame's pool.
engine::Node* take(Kind kind, const std::string& name, const std::string& second, float size) {
    ++g_asked;
    Store* store = g_current;
    if (store && store->waiting > 0) {
        const std::size_t count = store->shelves.size();
        const bool blank = kind == Kind::Picture && name.empty();
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t at = blank ? store->blank : (store->lastTaken + n) % count;
            Shelf& shelf = store->shelves[at];
            if (!shelf.made.empty() && shelf.holds(kind, name, second, size)) {
                engine::Node* node = shelf.made.back().get();
                node->retain();
                node->autorelease();
                shelf.made.pop_back();
                if (!blank) store->lastTaken = at;
                --store->waiting;
                ++g_taken;
                return node;
            }
            if (blank) break;
        }
    }
    return make(kind, name, second, size);
}

const std::string kNone;

}  // namespace

void TutorialNodesAhead::makeOver(engine::Node* node) {
    GameManager* gm = GameManager::getInstance();
    const std::string font = gm->getLanguageString3();
    const bool texts = TutorialDragonScene::textLanguage(gm->language);
    auto store = std::make_shared<Store>();
    for (const Planned& planned : kPlan) {
        if ((planned.only == Planned::Texts && !texts) || (planned.only == Planned::Pictures && texts)) continue;
        const std::string name = planned.kind == Kind::BlankText ? font : std::string(planned.name);
        const std::string second = planned.second;
        // Asks of one kind fill one shelf, wherever in the build they come.
        bool added = false;
        for (Shelf& shelf : store->shelves) {
            if (!shelf.holds(planned.kind, name, second, planned.size)) continue;
            shelf.toMake += planned.count;
            added = true;
            break;
        }
        if (!added) store->shelves.push_back(Shelf{planned.kind, name, second, planned.size, planned.count, {}});
        store->planned += static_cast<std::size_t>(planned.count);
    }
    for (std::size_t i = 0; i < store->shelves.size(); ++i) {
        Shelf& shelf = store->shelves[i];
        shelf.made.reserve(static_cast<std::size_t>(shelf.toMake));
        if (shelf.kind == Kind::Picture && shelf.name.empty()) store->blank = i;
    }
    g_current = store.get();
    g_asked = 0;
    g_taken = 0;
    node->schedule([store](float) { makeSome(*store); }, "tutorial-nodes-ahead");
}

engine::Sprite* TutorialNodesAhead::sprite(const std::string& file) {
    return static_cast<engine::Sprite*>(take(Kind::Picture, file, kNone, 0.f));
}

engine::Label* TutorialNodesAhead::digits(const std::string& charMap) {
    return static_cast<engine::Label*>(take(Kind::Digits, charMap, kNone, 0.f));
}

engine::Label* TutorialNodesAhead::blankText(const std::string& font, float size) {
    return static_cast<engine::Label*>(take(Kind::BlankText, font, kNone, size));
}

skeleton::SkeletonAnimation* TutorialNodesAhead::body(const std::string& json, const std::string& atlas) {
    const std::size_t before = g_taken;
    auto* node = static_cast<skeleton::SkeletonAnimation*>(take(Kind::Skeleton, json, atlas, 0.f));
    // Its update goes where a body made now would have put it, after every update scheduled
    // since it was made: the order of updates is the order of the fight's events.
    if (node && g_taken != before) node->scheduleUpdate();
    return node;
}

std::size_t TutorialNodesAhead::planned() { return g_current ? g_current->planned : 0; }

std::size_t TutorialNodesAhead::waiting() { return g_current ? g_current->waiting : 0; }

std::size_t TutorialNodesAhead::asked() { return g_asked; }

std::size_t TutorialNodesAhead::leftToLetGo() { return g_leftToLetGo; }

std::size_t TutorialNodesAhead::taken() { return g_taken; }
