#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "gear/RevealCard.h"
#include "gear/RevealEffects.h"
#include "ui/ScrollRect.h"

class ItemData;

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The reveal of a compose, replacing the compose screen when request 10 succeeded. A gear
// compose (categories 1..5) deals up to fifty cards face down on up to five pages of ten; the
// player turns them by tapping or a page at a time with flip all, moves between pages with two
// arrows (a 21-frame slide), and leaves by the close button or the back key: the category's gear
// list (request 32), then a new equipment screen on it. A material-bag merge (100, 101) shows
// up to ten material rows face up; leaving reads the bags (request 47) and pops back to the town
// with its bag redrawn. New gear is marked in the book when the scene is built.
class EnhanceCardScene final : public engine::Scene {
public:
    static constexpr int kPages = 5;
    static constexpr int kSlots = 10;
    static constexpr int kListCode = 32;
    static constexpr int kBagCode = 47;
    static constexpr int kSlideFrames = 21;

    enum Button { kNoButton = 0, kClose = 1, kFlipAll = 2, kLeftArrow = 3, kRightArrow = 4 };

    // Null when it cannot be built.
    static EnhanceCardScene* createScene();

    EnhanceCardScene() = default;
    ~EnhanceCardScene() override;
    EnhanceCardScene(const EnhanceCardScene&) = delete;
    EnhanceCardScene& operator=(const EnhanceCardScene&) = delete;

    const char* getTypeName() const override { return "EnhanceCardScene"; }

    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void serverFunction();
    void initFunction();
    void jumFunction();
    void ItemSumUI();
    void checkbuttonFunction();
    void whatnameFunction(int category, int star, int item);
    void moveaniFunction();
    void effectFunction();
    void scheduleFunction(float dt);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    bool bagMode() const;
    std::size_t rows() const { return itemdatalist.size(); }
    const RevealCard& card(int page, int slot) const { return cards[page][slot]; }
    // The card slot's centre at rest with page 1 on the screen.
    static engine::Vec2 slotCentre(int page, int slot);

    int pagecnt = 1;
    int nowpage = 1;
    int leftarrowstate = 0;
    int rightarrowstate = 0;
    int movedistance = 0;
    int flipallonoff = 0;
    int buttontouchcnt = 0;
    ScrollRect touchrect{-1, -1, 1, 1};
    std::string nametext;
    std::string starpath;
    int namefontsize = 18;

private:
    void reveal(RevealCard& c, bool fromTap);
    void flipAll();
    void leave();
    bool inButton(int button, float x, float y) const;
    void tint(int button, bool pressed);

    SaveData savedata;
    Sound sound;
    RevealCard cards[kPages][kSlots];
    RevealEffects effects;
    std::vector<engine::RefPtr<ItemData>> itemdatalist;
    int category = 0;
    int star = 0;

    engine::Label* titlelabel = nullptr;
    engine::Sprite* closebutton = nullptr;
    engine::Label* closelabel = nullptr;
    engine::Sprite* flipallbutton = nullptr;
    engine::Label* flipalllabel = nullptr;
    engine::Sprite* pagedot[5] = {};
    engine::Sprite* leftarrow = nullptr;
    engine::Sprite* rightarrow = nullptr;
    engine::Sprite* flashlight = nullptr;
};
