#include "boot/TutorialNodesAhead.h"

#include <memory>
#include <utility>
#include <vector>

#include "boot/TutorialDragonScene.h"
#include "core/GameManager.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

enum class Kind { Picture, Digits, BlankText };

// What the battle's build asks for, in the order it asks (a text's name is left to the
// language's font). Keep it with the build: a node planned and not asked for is made for nothing,
// one asked for and not planned is made in the battle's first frame.
struct Planned {
    Kind kind;
    const char* name;
    float size;
    int count;
    // For the languages that write the buff captions as text (or as pictures) only.
    enum { Always, Texts, Pictures } only = Always;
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
    // The covers, the name plate and the background.
    {Kind::Picture, "Popup/popupblackcover.png", 0.f, 2},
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

struct Shelf {
    Kind kind;
    std::string name;
    float size;
    int toMake;
    std::vector<engine::RefPtr<engine::Node>> made;

    bool holds(Kind k, const std::string& n, float s) const { return kind == k && size == s && name == n; }
};

struct Store {
    std::vector<Shelf> shelves;
    std::size_t making = 0;  // the shelf being filled
    int framesLeft = TutorialNodesAhead::kFirstFramesLeft;
    std::size_t planned = 0;
    std::size_t waiting = 0;
};

// The store lives as long as the making's schedule on the logo scene: with that scene it goes,
// and with it whatever the battle did not take.
std::weak_ptr<Store>& current() {
    static std::weak_ptr<Store> store;
    return store;
}

std::size_t g_asked = 0;
std::size_t g_taken = 0;

engine::Node* make(Kind kind, const std::string& name, float size) {
    switch (kind) {
        case Kind::Picture: return name.empty() ? engine::Sprite::create() : engine::Sprite::create(name);
        case Kind::Digits: return engine::Label::createWithCharMap(name, 24, 30, '0');
        case Kind::BlankText: return engine::Label::createWithTTF("", name, size);
    }
    return nullptr;
}

void makeSome(Store& store) {
    if (store.framesLeft > 0) {
        --store.framesLeft;
        return;
    }
    for (int made = 0; made < TutorialNodesAhead::kPerFrame && store.making < store.shelves.size();) {
        Shelf& shelf = store.shelves[store.making];
        if (shelf.toMake == 0) {
            ++store.making;
            continue;
        }
        --shelf.toMake;
        ++made;
        if (engine::Node* node = make(shelf.kind, shelf.name, shelf.size)) {
            shelf.made.emplace_back(node);
            ++store.waiting;
        }
    }
}

// A made node goes out as a created one does: one reference, left to the frame's pool.
engine::Node* take(Kind kind, const std::string& name, float size) {
    ++g_asked;
    if (const std::shared_ptr<Store> store = current().lock()) {
        for (Shelf& shelf : store->shelves) {
            if (shelf.made.empty() || !shelf.holds(kind, name, size)) continue;
            engine::Node* node = shelf.made.back().get();
            node->retain();
            node->autorelease();
            shelf.made.pop_back();
            --store->waiting;
            ++g_taken;
            return node;
        }
    }
    return make(kind, name, size);
}

}  // namespace

void TutorialNodesAhead::makeOver(engine::Node* node) {
    GameManager* gm = GameManager::getInstance();
    const std::string font = gm->getLanguageString3();
    const bool texts = TutorialDragonScene::textLanguage(gm->language);
    auto store = std::make_shared<Store>();
    for (const Planned& planned : kPlan) {
        if ((planned.only == Planned::Texts && !texts) || (planned.only == Planned::Pictures && texts)) continue;
        const std::string name = planned.kind == Kind::BlankText ? font : std::string(planned.name);
        // Asks of one kind fill one shelf, wherever in the build they come.
        bool added = false;
        for (Shelf& shelf : store->shelves) {
            if (!shelf.holds(planned.kind, name, planned.size)) continue;
            shelf.toMake += planned.count;
            added = true;
            break;
        }
        if (!added) store->shelves.push_back(Shelf{planned.kind, name, planned.size, planned.count, {}});
        store->planned += static_cast<std::size_t>(planned.count);
    }
    for (Shelf& shelf : store->shelves) shelf.made.reserve(static_cast<std::size_t>(shelf.toMake));
    current() = store;
    g_asked = 0;
    g_taken = 0;
    node->schedule([store](float) { makeSome(*store); }, "tutorial-nodes-ahead");
}

engine::Sprite* TutorialNodesAhead::sprite(const std::string& file) {
    return static_cast<engine::Sprite*>(take(Kind::Picture, file, 0.f));
}

engine::Label* TutorialNodesAhead::digits(const std::string& charMap) {
    return static_cast<engine::Label*>(take(Kind::Digits, charMap, 0.f));
}

engine::Label* TutorialNodesAhead::blankText(const std::string& font, float size) {
    return static_cast<engine::Label*>(take(Kind::BlankText, font, size));
}

std::size_t TutorialNodesAhead::planned() {
    const std::shared_ptr<Store> store = current().lock();
    return store ? store->planned : 0;
}

std::size_t TutorialNodesAhead::waiting() {
    const std::shared_ptr<Store> store = current().lock();
    return store ? store->waiting : 0;
}

std::size_t TutorialNodesAhead::asked() { return g_asked; }

std::size_t TutorialNodesAhead::taken() { return g_taken; }
