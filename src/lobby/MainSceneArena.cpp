// The arena building's choice between the arena and the pure arena.
#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "lobby/MainScene.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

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

}  // namespace

void MainScene::createVsPopup() {
    removeChildByTag(kArenaChoiceTag, true);
    GameManager* manager = GameManager::getInstance();
    manager->lobbyMode = 0;

    engine::ui::Layout* layout = engine::ui::Layout::create();
    layout->setContentSize(getContentSize());
    addChild(layout, 99999, kArenaChoiceTag);
    manager->blackSpriteCreate(layout, 150);

    engine::Scale9Sprite* background = engine::Scale9Sprite::create(
        "Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f), engine::Rect(50.f, 50.f, 550.f, 380.f));
    background->setContentSize(engine::Size(1100.f, 650.f));
    manager->addChild_WindowCenterOffset(layout, background, 1, 0, -5);
    const float w = background->getContentSize().width;
    const float h = background->getContentSize().height;

    engine::Label* title = arenaText("globalstr1952", 24.f, engine::Size(w / 2.f, 50.f));
    title->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    title->setPosition(w / 2.f, h - 15.f);
    background->addChild(title, 3);

    engine::Sprite* divider = engine::Sprite::create("MainScene/mainline.png");
    divider->setPosition(w / 2.f, h / 2.f);
    background->addChild(divider, 5);

    RQMenu* menu = RQMenu::create();
    menu->setPosition(0.f, 0.f);
    background->addChild(menu, 100);
    RQMenuItem* close =
        RQMenuItem::create("Button/xBtn.png", "Button/xBtn.png", [this](engine::Ref* sender) { onClickButton(sender); });
    close->setTag(0);
    close->setAnchorPoint(engine::Vec2(1.f, 1.f));
    close->setPosition(w - 20.f, h - 10.f);
    menu->addChild(close);

    struct Arena {
        const char* icon;
        const char* nameKorean;
        const char* nameOther;
        const char* descriptionKey;
        float x;
        int unlockContent;
        int tag;
        bool newDot;
    };
    const Arena arenas[2] = {
        {"MainScene/arena_icon.png", "MainScene/arena_k.png", "MainScene/arena_e.png", "globalstr1949",
         w / 2.f - w / 4.f, 2, 1, savedata.getvsnewonoff() == 1},
        {"MainScene/purearena_icon.png", "MainScene/purearena_k.png", "MainScene/purearena_e.png", "globalstr1950",
         w / 2.f + w / 4.f, 6, 2, savedata.getpurenewonoff() == 1},
    };
    const int level = savedata.getmainlv();
    for (const Arena& arena : arenas) {
        engine::Sprite* icon = engine::Sprite::create(arena.icon);
        icon->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        icon->setPosition(arena.x, 400.f);
        const bool open = level >= valuedata.contentsbonginlv(arena.unlockContent);
        icon->setColor(open ? engine::Color3B(255, 255, 255) : engine::Color3B(105, 105, 105));
        background->addChild(icon, 1);
        engine::Sprite* name = engine::Sprite::create(manager->language == 8 ? arena.nameKorean : arena.nameOther);
        name->setPosition(icon->getContentSize().width / 2.f, icon->getContentSize().height / 2.f - 20.f);
        icon->addChild(name);

        engine::Label* description = arenaText(arena.descriptionKey, 24.f, engine::Size(w / 2.f, 200.f));
        description->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        description->setPosition(arena.x, 90.f);
        background->addChild(description, 3);

        RQMenuItem* choose = RQMenuItem::create("Button/okbutton.png", "Button/okbutton_c.png",
                                                [this](engine::Ref* sender) { onClickButton(sender); });
        choose->setTag(arena.tag);
        choose->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        choose->setPosition(arena.x, 60.f);
        menu->addChild(choose);
        const engine::Size item = choose->getContentSize();
        if (arena.newDot) {
            engine::Sprite* dot = engine::Sprite::create("MainScene/newred.png");
            dot->setPosition(item.width, item.height);
            choose->addChild(dot);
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
}

void MainScene::onClickButton(engine::Ref* sender) {
    sound.normalbuttonsound();
    auto* item = dynamic_cast<engine::Node*>(sender);
    const int tag = item ? item->getTag() : -1;
    if (tag == 0) {
        removeChildByTag(kArenaChoiceTag, true);
    } else if (tag == 1 || tag == 2) {
        if (contentOpen[tag == 1 ? 1 : 5] == 0) return showKind(tag == 1 ? 16 : 20);
        savedata.setvspuretouchcnt(tag);
        startRequest(23);
    }
}
