/*
 * Turns a quest kind and its completion flag into a finished row of frame, icon, two text lines
 * and a captioned button. Texts come from a table indexed by kind and are filled with counts read
 * from the save data while building, so a row does not follow later changes by itself. lookOf
 * reads the same counts without making nodes, so its result can be compared with shownLook before
 * a rebuild. A rebuild needs clear first, because initWithCellSize only adds nodes.
 */
#include "lobby/MainCell.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

using engine::Color4B;
using engine::Vec2;

namespace {

// The position in the table is the quest kind, so inserting or reordering entries would give other
// kinds the wrong texts and targets.
struct Quest {
    const char* titleKey;
    int target;  // 0: the count is a bought product's value, shown as it is
    const char* rewardKey;
};

// Kinds 0 to 24. Kind 0 shows its stored count even above the target.
const Quest kQuests[25] = {
    {"globalstr835", 10, "globalstr836"},  {"globalstr837", 1, "globalstr838"},   {"globalstr839", 1, "globalstr838"},
    {"globalstr840", 1, "globalstr841"},   {"globalstr842", 1, "globalstr841"},   {"globalstr843", 1, "globalstr841"},
    {"globalstr844", 1, "globalstr841"},   {"globalstr845", 5, "globalstr847"},   {"globalstr846", 1, "globalstr836"},
    {"globalstr848", 1, "globalstr836"},   {"globalstr849", 5, "globalstr836"},   {"globalstr850", 3, "globalstr836"},
    {"globalstr851", 1, "globalstr836"},   {"globalstr852", 1, "globalstr836"},   {"globalstr853", 1, "globalstr841"},
    {"globalstr854", 1, "globalstr836"},   {"globalstr855", 3, "globalstr836"},   {"globalstr857", 0, "globalstr858"},
    {"globalstr859", 1, "globalstr860"},   {"globalstr862", 0, "globalstr863"},   {"globalstr1614", 10, "globalstr1616"},
    {"globalstr1615", 1, "globalstr841"},  {"globalstr1733", 1, "globalstr1736"}, {"globalstr1734", 1, "globalstr1736"},
    {"globalstr1735", 1, "globalstr841"},
};

const Color4B kShadow(0, 0, 0, 255);

// Sets the text again one point smaller until it is no wider than widest: too wide at 24 and 23
// but not at 22 ends at 22. The loop stops at size 1, even if the text still does not fit.
engine::Label* fitted(const std::string& text, float size, float widest) {
    GameManager* manager = GameManager::getInstance();
    engine::Label* label = engine::Label::createWithTTF(text, manager->getLanguageString3(), size);
    while (label->getContentSize().width > widest && size > 1.f) {
        size -= 1.f;
        label->initWithTTF(text, manager->getLanguageString3(), size);
    }
    return label;
}

}  // namespace

MainCell::~MainCell() = default;

// The count stays uncapped: 6 and 7 of a target of 5 are different looks, though both titles show
// 5. The sources must match those createLabel reads, or a changed title would compare as equal.
MainCell::Look MainCell::lookOf(int kind, bool complete) {
    SaveData savedata;
    Look out;
    out.quest = kind;
    out.complete = complete;
    if (kind == 17) {
        out.count = savedata.getdiabuyonoff(8);
    } else if (kind == 19) {
        out.count = savedata.getmonthticketcnt();
    } else if (kind >= 0 && kind <= 24) {
        out.count = savedata.getquestvalue(kind);
    }
    if (kind == 17 || kind == 19) out.takenToday = savedata.getquesttodayonoff(kind);
    return out;
}

// Resetting the look puts its quest back to -1, so the emptied cell no longer matches the row it
// showed.
void MainCell::clear() {
    removeAllChildrenWithCleanup(true);
    look = Look();
}

void MainCell::initWithCellSize(const engine::Size& size, int64_t, const Callback& rowCallback, int kind,
                                bool complete) {
    setContentSize(size);
    callback = rowCallback;
    questKind = kind;
    look = lookOf(kind, complete);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);

    engine::Sprite* frame = engine::Sprite::create("Popup/questframe.png");
    frame->setAnchorPoint(Vec2(0.5f, 0.f));
    frame->setPosition(size.width * 0.5f, 0.f);
    addChild(frame);

    char icon[40];
    // Picture numbers start at 1: kind 0 loads quest1.png, kind 24 quest25.png.
    std::snprintf(icon, sizeof icon, "Popup/quest%i.png", kind + 1);
    engine::Sprite* picture = engine::Sprite::create(icon);
    picture->setAnchorPoint(Vec2(0.f, 0.f));
    picture->setPosition(11.f, 12.f);
    frame->addChild(picture, 3);

    createLabel(frame, kind);

    RQMenu* menu = RQMenu::create();
    menu->setPosition(0.f, 0.f);
    frame->addChild(menu);

    const char* normal = "Button/movebutton.png";
    const char* pressed = "Button/movebutton2.png";
    const char* captionKey = "globalstr1146";
    // Tested before complete, so a product quest whose reward was taken today shows that even when
    // complete is true.
    if ((kind == 17 || kind == 19) && savedata.getquesttodayonoff(kind) == 1) {
        normal = "Button/suryungendbutton.png";
        pressed = "Button/suryungendbutton2.png";
        captionKey = "globalstr1158";
    } else if (complete) {
        normal = "Button/bosangbutton.png";
        pressed = "Button/bosangbutton2.png";
        captionKey = "globalstr1124";
    }
    // All three looks share one callback and stay pressable; only the tag is set on the button, so
    // the handler has to work out the state itself.
    RQMenuItem* button = RQMenuItem::create(normal, pressed, callback);
    button->setTag(kind);
    button->setAnchorPoint(Vec2(0.f, 0.f));
    button->setPosition(525.f, 15.f);
    menu->addChild(button, 3);

    engine::Label* caption = fitted(GameManager::getInstance()->getLanguageString(captionKey), 24.f, 145.f);
    caption->setTextColor(Color4B(235, 235, 235, 255));
    caption->enableShadow(kShadow, engine::Size(2.f, -2.f), 0);
    caption->setPosition(76.f, 36.f);
    button->addChild(caption, 1);
}

void MainCell::createLabel(engine::Sprite* frame, int kind) {
    GameManager* manager = GameManager::getInstance();
    std::string title;
    std::string reward;
    if (kind >= 0 && kind <= 24) {
        const Quest& quest = kQuests[kind];
        reward = manager->getLanguageString(quest.rewardKey);
        if (kind == 17 || kind == 19) {
            const int value = kind == 17 ? savedata.getdiabuyonoff(8) : savedata.getmonthticketcnt();
            // A value of 0 takes a separate text that is used without filling in a number.
            title = value == 0 ? manager->getLanguageString(kind == 17 ? "globalstr856" : "globalstr861")
                               : TextFormat::fill(manager->getLanguageString(quest.titleKey), {value});
        } else {
            const int count = savedata.getquestvalue(kind);
            // With 7 stored of a target of 5 the title shows 5; kind 0 with 12 of 10 shows 12.
            const int shown = kind == 0 ? count : std::min(count, quest.target);
            title = TextFormat::fill(manager->getLanguageString(quest.titleKey), {shown, quest.target});
        }
    } else {
        // Both texts stay empty, and the labels below are still made from them.
        engine::log("!!!! MainCell: no quest of kind %d", kind);
    }

    engine::Label* titleLabel = fitted(title, 24.f, 410.f);
    // Anchored at its top left, and the reward at its bottom left, so a shrunken text keeps its
    // left edge and its distance from the frame's edge.
    titleLabel->setAnchorPoint(Vec2(0.f, 1.f));
    titleLabel->setPosition(111.f, 86.f);
    titleLabel->enableShadow(kShadow, engine::Size(2.f, -2.f));
    titleLabel->enableOutline(kShadow, 2);
    frame->addChild(titleLabel, 3);

    engine::Label* rewardLabel = fitted(reward, 23.f, 410.f);
    rewardLabel->setAnchorPoint(Vec2(0.f, 0.f));
    rewardLabel->setPosition(111.f, 15.f);
    rewardLabel->enableShadow(kShadow, engine::Size(2.f, -2.f));
    rewardLabel->setTextColor(Color4B(0, 255, 0, 255));
    rewardLabel->enableOutline(kShadow, 1);
    frame->addChild(rewardLabel, 3);
}

void MainCell::changeLabelColor(engine::Color4B color) {
    if (highlightLabel) highlightLabel->setTextColor(color);
}

void MainCell::combackLabelColor() {
    if (highlightLabel) highlightLabel->setTextColor(savedLabelColor);
}
