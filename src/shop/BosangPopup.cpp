/*
 * Grants a posted reward and shows it in a popup. The kind and amount come from SaveData; grant
 * writes what the kind changes there, and dress turns the same two values into a picture, a text
 * and a title. The first part reads and grants, and two more build the nodes, so the grant is done
 * before anything is visible. The popup closes by its ok area or the back key.
 */
#include "shop/BosangPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/NumberComma.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/base/RefPtr.h"
#include "engine/director/NodeBuild.h"
#include "engine/ui/Button.h"
#include "shop/ShopLabel.h"
#include "ui/BackKeyGuard.h"

namespace {

using engine::Vec2;

// Seconds by which the ticket start time moves back for each granted ticket.
constexpr int kTicketSeconds = 600;
// Picture folder for gear categories 1 to 5; the fifth breaks the sequence and uses folder 8.
constexpr int kGearFolders[5] = {1, 2, 3, 4, 8};

GameManager* gm() { return GameManager::getInstance(); }
float xoff() { return static_cast<float>(gm()->winWidthOffset); }

}  // namespace

BosangPopup::~BosangPopup() = default;

bool BosangPopup::init() {
    if (!makeFirstPart()) return false;
    while (makeNextPart()) {
    }
    return true;
}

void BosangPopup::openOverFrames(std::function<void(BosangPopup*)> show) {
    engine::buildNodeOverFrames<BosangPopup>([](BosangPopup* reward) { return reward->makeFirstPart(); },
                                             [](BosangPopup* reward) { return reward->makeNextPart(); },
                                             std::move(show));
}

// What the post gave is read and granted in the opener's frame; the popup's nodes read none of
// what the grant writes.
bool BosangPopup::makeFirstPart() {
    if (!engine::Layer::init()) return false;
    baseY = 140;
    sound.warning2sound();
    kind = savedata.getrealtempvalue17();
    amount = savedata.getbosangvalue();
    grant();
    partsMade = 0;
    return true;
}

bool BosangPopup::makeNextPart() {
    // The first call builds the cover, the panel and the ok button; the second adds the title,
    // icon and amount, fills them and ends the build by returning false.
    if (partsMade++ == 0) {
        LayerListeners::keys(this);
        LayerListeners::touches(this, true);

        auto* cover = engine::ui::Button::create("Popup/popupblackcover.png");
        cover->setOpacity(150);
        cover->setScale(2.f);
        ShopLabel::place(this, cover, -300.f, 0.f, -1, 0.f, 0.f);

        panel = engine::Sprite::create("Popup/bosangpopup.png");
        ShopLabel::place(this, panel, 310.f + xoff(), 140.f, 1, 0.f, 0.f);
        engine::Label* okCaption = ShopLabel::make(ShopLabel::text("globalstr464"), 25.f);
        okCaption->setTextColor(engine::Color4B(235, 235, 235, 255));
        ShopLabel::shadow(okCaption);
        ShopLabel::place(panel, okCaption, 330.f, 64.f, 3);

        okCover = engine::Sprite::create("ButtonCover/okcover.png");
        okCover->setVisible(false);
        ShopLabel::place(this, okCover, 546.f + xoff(), static_cast<float>(baseY + 27), 100, 0.f, 0.f);
        return true;
    }
    titleLabel = ShopLabel::make("", 26.f);
    ShopLabel::place(this, titleLabel, 640.f + xoff(), static_cast<float>(baseY + 370), 3);

    icon = engine::Sprite::create();
    icon->setName("bosangIcon");
    ShopLabel::place(panel, icon, 288.f, 184.f, 4);
    // Starts as the plain amount, which kinds 1, 2 and 15 keep. For kinds 3 to 7 and 10 to 14
    // dress replaces it with a name through nameLine.
    amountLabel = engine::Label::createWithTTF(NumberComma::text(amount), ShopLabel::font(), 18.f);
    amountLabel->setName("bosangAmount");
    ShopLabel::darkEdge(amountLabel);
    ShopLabel::place(panel, amountLabel, 329.f, 182.f, 5, 0.5f, 0.f);

    dress();
    schedule(&BosangPopup::scheduleFunction);
    return false;
}

// Turns the amount label into a name line, moving it from y 182 down to 135.
void BosangPopup::nameLine(const std::string& text) {
    ShopLabel::fit(amountLabel, text, 18.f, 200.f);
    amountLabel->setAnchorPoint(Vec2(0.5f, 0.f));
    amountLabel->setPosition(Vec2(329.f, 135.f));
    ShopLabel::darkEdge(amountLabel);
}

// Each call runs grant again, so this is not a mere redraw. It also needs the icon and labels from
// the last build part, which dress uses unchecked.
void BosangPopup::whatbosangFunction() {
    kind = savedata.getrealtempvalue17();
    amount = savedata.getbosangvalue();
    grant();
    dress();
}

// Kinds other than 1 and 2 write nothing here. For kind 2 with an amount of 3, the ticket count
// rises by 3 and the start time drops by 3 * 600 = 1800 seconds. The product and difference are
// computed wide and then saturated, so a huge amount cannot wrap around.
void BosangPopup::grant() {
    const int v = amount;
    if (kind == 1) {
        savedata.setmainvaluenew(3);
    } else if (kind == 2) {
        savedata.setmainvaluenew(1);
        savedata.setmyticketvalue(Saturate::add(savedata.getmyticketvalue(), v), true);
        savedata.setticketstarttime(
            Saturate::into(Saturate::wideSubtract(savedata.getticketstarttime(), Saturate::wideMultiply(kTicketSeconds, v))));
    }
}

// A kind without a branch keeps the blank icon and the plain amount.
void BosangPopup::dress() {
    const int v = amount;
    if (kind == 1) {
        icon->initWithFile("Popup/postdia.png");
    } else if (kind == 2) {
        icon->initWithFile("Popup/postticket.png");
    } else if (kind >= 3 && kind <= 7) {
        // Kind 5 with amount 2 loads "Item/9/3-2.png" and takes its name from globalstr2014.
        icon->initWithFile("Item/9/" + std::to_string(kind - 2) + "-" + std::to_string(v) + ".png");
        icon->setScale(0.7f);
        icon->setPosition(Vec2(278.f, 180.f));
        nameLine(TextFormat::fill(ShopLabel::text("globalstr" + std::to_string(2009 + kind)), {v}));
    } else if (kind >= 10 && kind <= 14) {
        const int category = kind - 9;
        // The amount is a gear number from 1 to 35, five items to a star. Kind 14 with amount 10
        // gives category 5, star (10 - 1) / 5 + 1 = 2 and item 5, hence "Item/8/5-2.png" and
        // itemname150. Outside that range the star is 0.
        const int star = v >= 1 && v <= 35 ? (v - 1) / 5 + 1 : 0;
        const int item = v % 5 == 0 ? 5 : v % 5;
        icon->initWithFile("Item/" + std::to_string(kGearFolders[category - 1]) + "/" + std::to_string(item) + "-" +
                           std::to_string(star) + ".png");
        icon->setScale(0.7f);
        icon->setPosition(Vec2(278.f, 180.f));
        nameLine(ShopLabel::text("itemname" + std::to_string(Saturate::add(35 * (category - 1), v))));
    } else if (kind == 15) {
        icon->initWithFile("GuildScene/world/guildPointIconIcon.png");
        icon->setPosition(Vec2(298.f, 194.f));
    }
    // Set after the branches because they load new pictures, and the positions above are meant for
    // the lower-left corner.
    icon->setAnchorPoint(Vec2(0.f, 0.f));
    titleLabel->initWithTTF(ShopLabel::text("globalstr453"), ShopLabel::font(), 26.f);
    ShopLabel::darkEdge(titleLabel);
}

void BosangPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
}

bool BosangPopup::inOk(const Vec2& point) const {
    // The ok cover is placed with the window offset added, so the offset is taken out of the touch
    // before comparing. The area is x 546 to 734 and y 167 to 267, edges included.
    const float x = point.x - xoff();
    return x >= 546.f && x <= 734.f && point.y >= static_cast<float>(baseY + 27) &&
           point.y <= static_cast<float>(baseY + 127);
}

bool BosangPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (inOk(touch->getLocation())) {
        okCover->setVisible(true);
        okPressed = 1;
    }
    return true;
}

void BosangPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (okPressed == 1) okCover->setVisible(inOk(touch->getLocation()));
}

void BosangPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    okCover->setVisible(false);
    // Read before okPressed is cleared; the touch must have begun and ended on the ok area.
    const bool close = okPressed == 1 && inOk(touch->getLocation());
    okPressed = 0;
    if (!close) return;
    sound.normalbuttonsound();
    // Holds a reference until the method returns, so that removal from the parent cannot destroy
    // the popup while its own code is running.
    engine::RefPtr<BosangPopup> keep(this);
    removeFromParent();
}

void BosangPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A key the guard does not accept leaves the popup open.
    if (!BackKeyGuard::take(key)) return;
    engine::RefPtr<BosangPopup> keep(this);
    removeFromParent();
}
