/*
 * Builds the reward table in small steps spread over frames and fills it from the stored rewards.
 * init only queues the work, and the order matters: the button and the columns hang on the panel,
 * and showRewards writes into the icons and labels that buildColumns makes. serverFunction later
 * refills those same nodes without building them again. A released OK button and an accepted back
 * key both end in close(), which resets the alarm values and removes the layer.
 */
#include "contents/IllusionRewardPopup.h"

#include <string>

#include "contents/IllusionRewardRules.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

const engine::Color3B kPressTint(130, 130, 130);

GameManager* gm() { return GameManager::getInstance(); }
std::string textOf(const std::string& key) { return gm()->getLanguageString(key); }
std::string font() { return gm()->getLanguageString3(); }

// Shared look of the panel's title and the OK text; the caller places the label and gives it a
// parent.
engine::Label* titled(const std::string& text) {
    engine::Label* label = engine::Label::createWithTTF(text, font(), 28.f);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    return label;
}

}  // namespace

IllusionRewardPopup::~IllusionRewardPopup() = default;

bool IllusionRewardPopup::init() {
    if (!engine::Layer::init()) return false;
    // The panel on the frame after the opening (the trial behind it is a full frame to draw, and
    // the answer's frame a full one to handle), its OK button on the next, then the five columns
    // with their rewards one a frame, and the table shows whole on the eighth, which draws it and
    // makes nothing.
    build.begin(this, {1});
    setName("IllusionRewardPopup");
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    // Read once, before the queued steps run, because buildColumns needs it and a later change of
    // selectedTag should not mix two difficulties in one table.
    shownStep = gm()->selectedTag + 1;
    build.add(this, [this] { makePanel(); });
    build.add(this, [this] { makeOkButton(); });
    for (int i = 0; i < kColumns; ++i) {
        // The step runs after this loop has ended, so i is captured by value. Within a step the
        // column comes first, as its rewards need the new icon and label.
        build.add(this, [this, i] {
            buildColumns(i, i);
            showRewards(i, i);
        });
    }
    build.add(this, [] {});
    schedule(&IllusionRewardPopup::scheduleFunction);
    return true;
}

void IllusionRewardPopup::makePanel() {
    gm()->blackSpriteCreate(this, 200);

    // The inner rectangle marks what stretches: 50 units on the left and 32 on the right (382 - 50
    // - 300) keep their width when the picture is widened to 1200.
    panel = engine::Scale9Sprite::create("Popup/popup2.png", engine::Rect(0.f, 0.f, 382.f, 320.f),
                                         engine::Rect(50.f, 50.f, 300.f, 270.f));
    panel->setPreferredSize(engine::Size(1200.f, 550.f));
    gm()->addChild_WindowCenterOffset(this, panel, 1, 0, 0);
    gm()->addChild_LayerCenterOffset(panel, titled(textOf("globalstr1124")), 103, 0, 243);
}

void IllusionRewardPopup::makeOkButton() {
    engine::ui::Button* ok = engine::ui::Button::create("Button/okbutton.png", "Button/okbutton.png");
    ok->setName("okButton");
    // The button's built-in press effect is switched off; a press shows as a darker tint instead,
    // on the clicked picture here if there is one and on the child nodes in onClickCloseBtn.
    ok->setPressedActionEnabled(false);
    if (engine::Scale9Sprite* pressed = ok->getRendererClicked()) pressed->setColor(kPressTint);
    ok->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickCloseBtn(s, t); });
    gm()->addChild_LayerCenterOffset(panel, ok, 103, 0, -175);
    gm()->addChild_LayerCenterOffset(ok, titled(textOf("globalstr464")), 1, 0, 0);
}

// Makes the nodes of columns first to last, with first and last included. The panel must exist, as
// its height gives the middle line and it becomes the parent.
void IllusionRewardPopup::buildColumns(int first, int last) {
    const float middle = panel->getContentSize().height / 2.f;
    // Places a sprite by its left edge, at x from the panel's left and dy above its middle.
    auto column = [this, middle](engine::Sprite* sprite, float x, float dy, int z) {
        sprite->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        sprite->setPosition(engine::Vec2(x, middle + dy));
        panel->addChild(sprite, z);
        return sprite;
    };
    for (int i = first; i <= last; ++i) {
        // Columns are 235 apart: the last has dx = 940, so its frame starts at x = 980 on the 1200
        // wide panel.
        const float dx = 235.f * static_cast<float>(i);
        rewardFrames[i] = column(engine::Sprite::create(i < 4 ? "MainScene/rewardFrame1.png" : "MainScene/rewardFrame2.png"),
                                 40.f + dx, 15.f, 10);
        const int stage = IllusionRewardRules::stageNumber(shownStep, i);
        stageNumbers[i] = column(engine::Sprite::create("Popup/romaNumber/" + std::to_string(stage) + ".png"), 82.f + dx,
                                 160.f, 10);
        stageNumbers[i]->setScale(0.6f);
        itemFrames[i] = column(engine::Sprite::create("Gear/gearframe.png"), 50.f + dx, 19.f, 2);
        // Arrows stand between columns, so five columns need four, and the last column gets none.
        // The fourth, leading to the final reward, is the gold one.
        if (i < 4) {
            stepArrows[i] = column(engine::Sprite::create(i < 3 ? "MainScene/arrowSilver.png" : "MainScene/arrowGold.png"),
                                   222.f + dx, 15.f, 11);
        }
        // Icon and label start empty; showRewards gives them their content and can do so again
        // later.
        rewardIcons[i] = engine::Sprite::create();
        gm()->addChild_LayerCenterOffset(itemFrames[i], rewardIcons[i], 4, 0, 5);
        rewardLabels[i] = engine::Label::createWithTTF("", font(), 18.f);
        rewardLabels[i]->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        gm()->addChild_LayerCenterOffset(itemFrames[i], rewardLabels[i], 5, 0, -70);
    }
}

// Refills the whole table from savedata. All columns must be built by then, because showRewards
// uses their icons and labels directly.
void IllusionRewardPopup::serverFunction() { showRewards(0, kColumns - 1); }

void IllusionRewardPopup::showRewards(int first, int last) {
    for (int i = first; i <= last; ++i) {
        // The column is the second index: row 0 holds the reward's type, row 1 its value, and rows
        // 3 to 5 the markers that raise the top step.
        const int type = savedata.getrecgameover(0, i);
        const int v = savedata.getrecgameover(1, i);
        engine::Sprite* icon = rewardIcons[i];
        std::string text;
        std::string picture;
        switch (type) {
            case IllusionRewardRules::EXPERIENCE:
                picture = "Popup/gamexp.png";
                text = textOf("globalstr548");
                break;
            case IllusionRewardRules::MATERIAL:
                picture = IllusionRewardRules::materialPicture(v);
                text = textOf("material" + std::to_string(v));
                break;
            case IllusionRewardRules::GEAR:
            case IllusionRewardRules::CRYSTAL: {
                // With v = 4 and the second marker set but not the third, top is 6, and a crystal
                // reads "4~6". With no marker top equals v, and the crystal text names one step;
                // the gear text takes both numbers either way.
                const int top = IllusionRewardRules::topStep(v, savedata.getrecgameover(3, i), savedata.getrecgameover(4, i),
                                                             savedata.getrecgameover(5, i));
                if (type == IllusionRewardRules::GEAR) {
                    picture = "Button/gearIcon.png";
                    text = TextFormat::fill(textOf("globalstr1617"), {v, top});
                } else {
                    picture = "Ingame/jewelry.png";
                    text = textOf("globalstr1767") + " " +
                           (top == v ? TextFormat::fill(textOf("globalstr1793"), {v})
                                     : std::to_string(v) + "~" + std::to_string(top));
                }
                break;
            }
            case IllusionRewardRules::GOLD:
                picture = "Popup/gamegold.png";
                text = textOf("globalstr460");
                break;
            // An unknown type skips the rest of the loop body, so the column keeps the picture and
            // text it had.
            default: continue;
        }
        // A material without a picture gives an empty path; the icon then stays as it is, but the
        // text is still written.
        if (!picture.empty()) {
            // Saved and put back so that the icon stays at its place in the frame whatever the
            // load does to it.
            const engine::Vec2 where = icon->getPosition();
            icon->initWithFile(picture);
            icon->setPosition(where);
        }
        if (type == IllusionRewardRules::GEAR) icon->setScale(1.15f);
        rewardLabels[i]->initWithTTF(text, font(), 18.f);
    }
}

void IllusionRewardPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
}

void IllusionRewardPopup::onClickCloseBtn(engine::Ref* sender, TouchEventType type) {
    // Anything but a widget is ignored, since the tint and the touch position need one.
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    switch (type) {
        case TouchEventType::BEGAN: gm()->FindChildNodeSetColor(button, kPressTint); break;
        // Sliding off the button takes the tint away. Sliding back does not restore it, as only
        // BEGAN sets it.
        case TouchEventType::MOVED:
            if (!gm()->containsPointWorld(button, button->getTouchMovePosition(), 0))
                gm()->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            break;
        case TouchEventType::ENDED:
            gm()->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            sound.normalbuttonsound();
            // Comes last because close() may destroy the popup, and the sound just played is one
            // of its members.
            close();
            break;
        default: break;
    }
}

void IllusionRewardPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The guard decides whether this key counts; if it refuses, the popup stays open.
    if (!BackKeyGuard::take(key)) return;
    close();
}

void IllusionRewardPopup::close() {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // Kept at the end: removal can free this object, and savedata goes with it.
    removeFromParent();
}
