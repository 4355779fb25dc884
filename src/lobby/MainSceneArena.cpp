// The arena building's choice between the arena and the pure arena.
#include <memory>

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/base/RefPtr.h"
#include "lobby/MainScene.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

// Builds the popup that offers two arenas side by side and acts on its button presses. It is made
// either in one call or a part a frame, and both ways read the save data once into an ArenaChoice,
// then run the frame, the menu and the two arenas in that order, since later parts attach to the
// panel and menu that earlier ones stored. The finished layout hangs on the town under
// kArenaChoiceTag, by which it is found, replaced and closed. Item tags carry the press back: 0
// closes, 1 and 2 pick an arena.
const engine::Color4B kShadow(0, 0, 0, 255);
const engine::Color4B kText(235, 235, 235, 255);

engine::Label* arenaText(const std::string& key, float size, const engine::Size& box) {
    GameManager* manager = GameManager::getInstance();
    engine::Label* label = engine::Label::createWithTTF(manager->getLanguageString(key), manager->getLanguageString3(),
                                                        size, box, engine::TextHAlignment::CENTER,
                                                        engine::TextVAlignment::TOP);
    label->enableShadow(kShadow, engine::Size(2.f, -2.f));
    label->setTextColor(kText);
    return label;
}

// The choice's pieces as its parts make them, and what it shows, read as it opens.
struct ArenaChoice {
    // Plain pointers that own nothing: they stay good only while the layout holding the panel
    // lives.
    engine::Scale9Sprite* background = nullptr;
    RQMenu* menu = nullptr;
    float w = 0.f;
    float h = 0.f;
    // Both arrays use the index of kArenas: 0 is the left arena, 1 the right.
    bool newDot[2] = {};
    bool open[2] = {};
    int partsMade = 0;
};

// Must match the switch in createVsPopupOverFrames: the frame, the menu with the first arena, the
// second arena.
constexpr int kChoiceParts = 3;
const char* const kArenaChoicePartsKey = "arenaChoiceParts";

struct Arena {
    const char* icon;
    const char* nameKorean;
    const char* nameOther;
    const char* descriptionKey;
    int unlockContent;
    int tag;
};
// The tags are what onClickButton tests, and unlockContent 2 and 6 are the same contents it looks
// up as contentOpen[1] and contentOpen[5].
const Arena kArenas[2] = {
    {"MainScene/arena_icon.png", "MainScene/arena_k.png", "MainScene/arena_e.png", "globalstr1949", 2, 1},
    {"MainScene/purearena_icon.png", "MainScene/purearena_k.png", "MainScene/purearena_e.png", "globalstr1950", 6, 2},
};

ArenaChoice readChoice(SaveData& savedata, ValueData& valuedata) {
    ArenaChoice choice;
    choice.newDot[0] = savedata.getvsnewonoff() == 1;
    choice.newDot[1] = savedata.getpurenewonoff() == 1;
    const int level = savedata.getmainlv();
    // A level equal to the threshold counts as open. The result only tints the icon; a press is
    // judged by contentOpen.
    for (int i = 0; i < 2; ++i) choice.open[i] = level >= valuedata.contentsbonginlv(kArenas[i].unlockContent);
    return choice;
}

// The cover, the panel, its title and its divider.
void makeFrame(engine::Node* layout, ArenaChoice& choice) {
    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(layout, 150);

    engine::Scale9Sprite* background = engine::Scale9Sprite::create(
        "Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f), engine::Rect(50.f, 50.f, 550.f, 380.f));
    background->setContentSize(engine::Size(1100.f, 650.f));
    manager->addChild_WindowCenterOffset(layout, background, 1, 0, -5);
    choice.background = background;
    // The size is kept in the choice because the menu and the arenas are placed from it, possibly
    // on later frames.
    const float w = choice.w = background->getContentSize().width;
    const float h = choice.h = background->getContentSize().height;

    engine::Label* title = arenaText("globalstr1952", 24.f, engine::Size(w / 2.f, 50.f));
    title->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    title->setPosition(w / 2.f, h - 15.f);
    background->addChild(title, 3);

    engine::Sprite* divider = engine::Sprite::create("MainScene/mainline.png");
    divider->setPosition(w / 2.f, h / 2.f);
    background->addChild(divider, 5);
}

// Needs makeFrame to have run, for the panel and its size. With the menu at the origin, its items
// are placed in panel coordinates.
void makeMenu(MainScene* town, ArenaChoice& choice) {
    RQMenu* menu = RQMenu::create();
    menu->setPosition(0.f, 0.f);
    choice.background->addChild(menu, 100);
    choice.menu = menu;
    RQMenuItem* close =
        RQMenuItem::create("Button/xBtn.png", "Button/xBtn.png", [town](engine::Ref* sender) { town->onClickButton(sender); });
    close->setTag(0);
    close->setAnchorPoint(engine::Vec2(1.f, 1.f));
    close->setPosition(choice.w - 20.f, choice.h - 10.f);
    menu->addChild(close);
}

void makeArena(MainScene* town, ArenaChoice& choice, int index) {
    GameManager* manager = GameManager::getInstance();
    const Arena& arena = kArenas[index];
    const float w = choice.w;
    // The middle of each half: on a panel 1100 wide, 275 for index 0 and 825 for index 1.
    const float x = index == 0 ? w / 2.f - w / 4.f : w / 2.f + w / 4.f;
    engine::Scale9Sprite* background = choice.background;
    engine::Sprite* icon = engine::Sprite::create(arena.icon);
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    icon->setPosition(x, 400.f);
    // A locked arena is only greyed; its button is still made and can be pressed.
    icon->setColor(choice.open[index] ? engine::Color3B(255, 255, 255) : engine::Color3B(105, 105, 105));
    background->addChild(icon, 1);
    engine::Sprite* name = engine::Sprite::create(manager->language == 8 ? arena.nameKorean : arena.nameOther);
    // The name is the icon's child, so its place counts from the icon's lower left corner, not the
    // panel's.
    name->setPosition(icon->getContentSize().width / 2.f, icon->getContentSize().height / 2.f - 20.f);
    icon->addChild(name);

    engine::Label* description = arenaText(arena.descriptionKey, 24.f, engine::Size(w / 2.f, 200.f));
    description->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    // The box is 200 high and stands on 90, so its text starts at 290 and runs down, under the
    // divider at 325.
    description->setPosition(x, 90.f);
    background->addChild(description, 3);

    RQMenuItem* choose = RQMenuItem::create("Button/okbutton.png", "Button/okbutton_c.png",
                                            [town](engine::Ref* sender) { town->onClickButton(sender); });
    choose->setTag(arena.tag);
    choose->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    choose->setPosition(x, 60.f);
    choice.menu->addChild(choose);
    const engine::Size item = choose->getContentSize();
    if (choice.newDot[index]) {
        engine::Sprite* dot = engine::Sprite::create("MainScene/newred.png");
        dot->setPosition(item.width, item.height);
        choose->addChild(dot);
        // One round takes 1.6 seconds. The dot fades to 90 rather than 0, so it never vanishes.
        dot->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(0.8f, 90), engine::DelayTime::create(0.1f), engine::FadeIn::create(0.5f),
            engine::DelayTime::create(0.2f))));
    }
    const std::string captionText = manager->getLanguageString("globalstr1951");
    engine::Label* caption = engine::Label::create();
    LabelFit::fitToWidth(caption, captionText, manager->getLanguageString3(), 25.f, item.width);
    caption->enableShadow(kShadow, engine::Size(2.f, -2.f));
    caption->setTextColor(kText);
    caption->setPosition(item.width / 2.f, item.height / 2.f);
    choose->addChild(caption, 3);
}

}  // namespace

void MainScene::createVsPopup() {
    // One made at once takes the place of one still being made.
    unschedule(kArenaChoicePartsKey);
    removeChildByTag(kArenaChoiceTag, true);
    GameManager* manager = GameManager::getInstance();
    manager->lobbyMode = 0;
    ArenaChoice choice = readChoice(savedata, valuedata);

    engine::ui::Layout* layout = engine::ui::Layout::create();
    layout->setContentSize(getContentSize());
    addChild(layout, 99999, kArenaChoiceTag);
    makeFrame(layout, choice);
    makeMenu(this, choice);
    for (int i = 0; i < 2; ++i) makeArena(this, choice, i);
}

// Makes a replacement for a choice already on screen, which stays up until the new one is whole.
void MainScene::createVsPopupOverFrames() {
    GameManager::getInstance()->lobbyMode = 0;
    // Shared because the parts run after this call has returned, and each must see the pointers
    // and count left by the one before.
    auto choice = std::make_shared<ArenaChoice>(readChoice(savedata, valuedata));
    // The layout has no parent until the last part, so this reference is what keeps it alive
    // between frames.
    engine::RefPtr<engine::ui::Layout> layout(engine::ui::Layout::create());
    layout->setContentSize(getContentSize());
    unschedule(kArenaChoicePartsKey);
    schedule(
        [this, choice, layout](float) {
            // The count goes up as the part is picked: the calls see 0, 1 and 2, and after the
            // third it is 3, which lets the code go on to the swap.
            switch (choice->partsMade++) {
                case 0: makeFrame(layout.get(), *choice); break;
                case 1:
                    makeMenu(this, *choice);
                    makeArena(this, *choice, 0);
                    break;
                default: makeArena(this, *choice, 1); break;
            }
            if (choice->partsMade < kChoiceParts) return;
            // A choice closed meanwhile stays closed.
            if (getChildByTag(kArenaChoiceTag)) {
                // Old and new change places within one frame, so no frame shows the town without a
                // choice. If the old one is gone, the new layout is never added.
                removeChildByTag(kArenaChoiceTag, true);
                addChild(layout.get(), 99999, kArenaChoiceTag);
            }
            unschedule(kArenaChoicePartsKey);
        },
        kArenaChoicePartsKey);
}

// True from the start of createVsPopupOverFrames until its last part, or until createVsPopup
// cancels it.
bool MainScene::isMakingVsPopup() const { return isScheduled(kArenaChoicePartsKey); }

void MainScene::onClickButton(engine::Ref* sender) {
    sound.normalbuttonsound();
    auto* item = dynamic_cast<engine::Node*>(sender);
    // A sender that is null or no node gives -1, which matches no branch: only the sound plays.
    const int tag = item ? item->getTag() : -1;
    if (tag == 0) {
        removeChildByTag(kArenaChoiceTag, true);
    } else if (tag == 1 || tag == 2) {
        // A closed arena ends here with its notice, 16 for tag 1 or 20 for tag 2; nothing is
        // stored or requested.
        if (contentOpen[tag == 1 ? 1 : 5] == 0) return showKind(tag == 1 ? 16 : 20);
        // Stored ahead of the request, so the pick is already in the save data when startRequest
        // runs.
        savedata.setvspuretouchcnt(tag);
        startRequest(23);
    }
}
