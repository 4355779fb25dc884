/*
 * Shows a help topic, a given title and text, or pages of numbered crystal pictures in a popup.
 * The topic number travels through the save data: it is written before a popup is created, and
 * init() reads it back through whatpopupFunction, which fills the labels and has layoutFunction
 * size the scroll area. Touches are tested against fixed rectangles instead of the sprites, with
 * pressedTarget carrying the pressed one from began to ended. A link opens the next topic as a
 * child popup on top of this one.
 */
#include "lobby/InformationPopup.h"

#include <algorithm>
#include <utility>

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/HelpTopic.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupDimmer.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;

namespace {

constexpr float kViewWidth = 626.f;
constexpr float kViewHeight = 318.f;
constexpr float kBodyWidth = 600.f;
constexpr float kBodyFontSize = 24.f;
constexpr float kTitleFontSize = 26.f;
constexpr float kGivenTitleFontSize = 28.f;
constexpr float kTitleWidth = 560.f;
constexpr float kLinkFontSize = 23.f;
constexpr float kLinkWidth = 105.f;
// The fitting loops stop here, so that a title too long for any size still reads.
constexpr float kSmallestFitSize = 12.f;
// The three numbers belong together: 25 cells at 10 a page fill pages 0 to 2, the last with five
// cells.
constexpr int kCells = 25;
constexpr int kCellsPerPage = 10;
constexpr int kLastPage = 2;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kPressed(130, 130, 130);
const engine::Color3B kLinkCaption(235, 235, 235);
const engine::Color4B kBodyColour(169, 196, 239, 255);
const engine::Color4B kStepColour(255, 255, 0, 255);

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

bool chinese(int language) { return language == 1 || language == 20; }

// The text is set before shrinking, because the width is measured on the label's current string.
void fitLink(engine::Label* label, const std::string& text) {
    label->setString(text);
    ScreenWidgets::shrinkToWidth(label, kLinkFontSize, kLinkWidth, kSmallestFitSize);
}

}  // namespace

InformationPopup* InformationPopup::create() { return engine::createNode<InformationPopup>(); }

// Opens the popup for a topic number, or returns null without a parent. The number must be stored
// before create(), since init() already chooses the texts from it.
InformationPopup* InformationPopup::openOn(engine::Node* parent, int topic, bool parentShifted) {
    if (!parent) return nullptr;
    SaveData().setwhatpopupcnt(topic);
    InformationPopup* popup = create();
    if (!popup) return nullptr;
    // A parent that is already shifted by the window offset must not have it added a second time.
    const int x = parentShifted ? 0 : GameManager::getInstance()->winWidthOffset;
    popup->setAnchorPoint(Vec2(0.f, 0.f));
    popup->setPosition(Vec2(static_cast<float>(x), 0.f));
    parent->addChild(popup, kPopupZ);
    return popup;
}

// Topic 0 has no row, so the popup starts empty and without a link, and setText then fills it.
InformationPopup* InformationPopup::openTextOn(engine::Node* parent, const std::string& title, const std::string& body,
                                               bool parentShifted) {
    InformationPopup* popup = openOn(parent, 0, parentShifted);
    if (popup) popup->setText(title, body);
    return popup;
}

InformationPopup::InformationPopup() = default;
InformationPopup::~InformationPopup() = default;

bool InformationPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("InformationPopup");
    // Panel, title, scroll view and the CLOSE and LINK areas are placed relative to this height.
    // The crystal panel and the page-button areas use fixed coordinates and do not follow it.
    baseHeight = 140;
    pressedTarget = NONE;
    linkFlag = 0;

    LayerListeners::keys(this);

    scrollView = engine::extension::ScrollView::create(engine::Size(kViewWidth, kViewHeight));
    scrollContainer = engine::Layer::create();
    scrollView->setContainer(scrollContainer);
    // The popup's touches come through the body's container and are not swallowed there: the
    // cover beneath takes them after these handlers have seen them.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scrollContainer);
    scrollView->setAnchorPoint(Vec2(0.f, 0.f));
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollView->setBounceable(true);
    addChild(scrollView, 3);

    PopupDimmer::addTo(this, 150);

    panel = engine::Sprite::create("Popup/informationpopup.png");
    panel->setAnchorPoint(Vec2(0.f, 0.f));
    panel->setPosition(Vec2(310.f, static_cast<float>(baseHeight)));
    addChild(panel, 1);

    closeCover = engine::Sprite::create("ButtonCover/xcover.png");
    closeCover->setAnchorPoint(Vec2(0.f, 0.f));
    closeCover->setVisible(false);
    addChild(closeCover, 100);

    linkButton = engine::Sprite::create("Popup/bosanglistbutton.png");
    linkButton->setAnchorPoint(Vec2(0.f, 0.f));
    linkButton->setPosition(Vec2(14.f, 349.f));
    linkButton->setVisible(false);
    panel->addChild(linkButton, 3);

    linkLabel = engine::Label::createWithTTF("", font(), kLinkFontSize);
    linkLabel->setColor(kLinkCaption);
    ScreenWidgets::shadow(linkLabel);
    linkLabel->setPosition(Vec2(59.f, 21.f));
    fitLink(linkLabel, textOf("globalstr1215"));
    linkButton->addChild(linkLabel, 3);

    titleLabel = engine::Label::createWithTTF("", font(), kTitleFontSize);
    addChild(titleLabel, 3);
    bodyLabel = engine::Label::createWithTTF("", font(), kBodyFontSize);
    scrollContainer->addChild(bodyLabel, 3);

    // Comes after the nodes are made, because it writes to the labels, the panel and the scroll
    // view.
    whatpopupFunction();
    scrollView->setPosition(Vec2(326.f, static_cast<float>(baseHeight + 20)));
    schedule(&InformationPopup::scheduleFunction);
    return true;
}

// Chooses between the crystal pages and a text topic by the stored number. A number without a row
// gives empty texts and no link.
void InformationPopup::whatpopupFunction() {
    const int topic = savedata.getwhatpopupcnt();
    const HelpTopic::Texts texts = HelpTopic::textsOf(topic, GameManager::getInstance()->lobbyMode);
    if (topic == HelpTopic::kCrystalPages) {
        titleLabel->setString(texts.title);
        buildCrystalView();
        styleTitle(texts.title, kTitleFontSize, true);
        layoutFunction(true);
        return;
    }
    titleLabel->setPosition(Vec2(640.f, static_cast<float>(baseHeight + 371)));
    styleTitle(texts.title, kTitleFontSize, true);
    styleBody(texts.body);
    if (texts.link != 0) {
        linkFlag = 1;
        // init() has already fitted the caption globalstr1215, so only another caption is set
        // here.
        if (texts.linkCaptionKey != "globalstr1215") fitLink(linkLabel, textOf(texts.linkCaptionKey));
    }
    layoutFunction(false);
}

// Replaces the texts of a popup that init() has built. The title keeps its size whatever its
// width, as no shrinking is asked for.
void InformationPopup::setText(std::string title, std::string body) {
    titleLabel->setPosition(Vec2(640.f, static_cast<float>(baseHeight + 371)));
    styleTitle(title, kGivenTitleFontSize, false);
    styleBody(body);
    layoutFunction(false);
}

// The full font size is set before any shrinking, so a size left by an earlier title does not
// carry over.
void InformationPopup::styleTitle(const std::string& text, float fontSize, bool fit) {
    titleLabel->setString(text);
    titleLabel->setColor(kWhite);
    ScreenWidgets::shadow(titleLabel);
    titleLabel->setTTFConfig(engine::TTFConfig(font(), fontSize));
    if (fit) ScreenWidgets::shrinkToWidth(titleLabel, fontSize, kTitleWidth, kSmallestFitSize);
}

void InformationPopup::styleBody(const std::string& text) {
    bodyLabel->setTTFConfig(engine::TTFConfig(font(), kBodyFontSize));
    bodyLabel->setTextColor(kBodyColour);
    bodyLabel->setString(text);
}

// Sizes the body to its text and scrolls to its beginning. It has to run again after each change
// of the text, since the box height and the scroll offset both come from the line count.
void InformationPopup::layoutFunction(bool crystalCloseCover) {
    bodyLabel->setLineSpacing(chinese(GameManager::getInstance()->language) ? -4.f : 8.f);
    // The box is as high as the text's lines, and the view starts at its top.
    bodyLabel->setDimensions(kBodyWidth, 2000.f);
    // Counted while the box is 2000 high, with the final width, so that the wrapping is the one
    // shown. With a line height of 28 and a spacing of 8 the step is 36, and 12 lines give a box
    // of 12 * 36 + 30 = 462.
    const int lines = bodyLabel->getStringNumLines();
    const int step = static_cast<int>(bodyLabel->getLineHeight() + bodyLabel->getLineSpacing());
    bodyLabel->setDimensions(kBodyWidth, static_cast<float>(lines * step + 30));
    const int height = static_cast<int>(bodyLabel->getContentSize().height);

    const int b = baseHeight;
    closeCover->setPosition(crystalCloseCover ? Vec2(957.f, static_cast<float>(b + 418))
                                              : Vec2(922.f, static_cast<float>(b + 354)));
    bodyLabel->setAnchorPoint(Vec2(0.f, 0.f));
    bodyLabel->setPosition(Vec2(10.f, 20.f));
    const engine::Size content(kViewWidth, static_cast<float>(step + height));
    scrollContainer->setContentSize(content);
    scrollView->setContentSize(content);
    // The offset places the content's top edge at the view's top edge. In the same example the
    // content is 36 + 462 = 498 high and the offset is 318 - 498 = -180. Content shorter than the
    // view gets a positive offset and still starts at the top.
    scrollView->setContentOffset(Vec2(0.f, kViewHeight - static_cast<float>(step + height)), false);
    if (linkFlag == 1) {
        linkButton->setVisible(true);
        linkLabel->setVisible(true);
    }
}

// Turns the text popup into the crystal pages by giving the panel another picture and centring it.
// Scrolling is switched off, while the popup's own touch handlers go on working.
void InformationPopup::buildCrystalView() {
    scrollView->setTouchEnabled(false);
    panel->initWithFile("videoRewardPopup/popup.png");
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setPosition(Vec2(640.f, 360.f));
    // Read after the picture is exchanged, since the close mark and the page buttons are placed
    // from the new size.
    const engine::Size size = panel->getContentSize();

    engine::Sprite* closeMark = engine::Sprite::create("Button/xbutton.png");
    closeMark->setAnchorPoint(Vec2(1.f, 1.f));
    closeMark->setPosition(Vec2(size.width - 10.f, size.height - 5.f));
    panel->addChild(closeMark, 100);

    titleLabel->setPosition(Vec2(640.f, static_cast<float>(baseHeight + 430)));
    ScreenWidgets::shadow(titleLabel);

    page = 0;
    showPage();

    const std::pair<int, const char*> buttons[] = {{kPreviousPageTag, "globalstr1790"}, {kNextPageTag, "globalstr1791"}};
    for (const auto& [tag, caption] : buttons) {
        engine::Sprite* button = engine::Sprite::create("Button/okbutton.png");
        button->setAnchorPoint(Vec2(0.5f, 0.f));
        button->setPosition(Vec2(size.width * 0.5f + (tag == kPreviousPageTag ? -130.f : 130.f), 20.f));
        // The tags do more than name the buttons: inside() accepts the page areas only when
        // children with these tags exist, so a text topic has no page buttons to press.
        button->setTag(tag);
        const engine::Size buttonSize = button->getContentSize();
        engine::Sprite* cover = engine::Sprite::create("Button/okbutton_c.png");
        cover->setPosition(Vec2(buttonSize.width * 0.5f, buttonSize.height * 0.5f));
        cover->setVisible(false);
        button->addChild(cover, 10, kPageCoverTag);
        engine::Label* label = engine::Label::createWithTTF(textOf(caption), font(), 24.f, buttonSize,
                                                            engine::TextHAlignment::CENTER,
                                                            engine::TextVAlignment::CENTER);
        ScreenWidgets::shadow(label);
        label->setPosition(Vec2(buttonSize.width * 0.5f, buttonSize.height * 0.5f));
        button->addChild(label, 100);
        panel->addChild(button);
    }
}

// Rebuilds the cells of the current page from nothing. It can be called repeatedly, because the
// old cells go first.
void InformationPopup::showPage() {
    // Goes through the tags of all 25 cells, as the page shown before is not recorded. Removing a
    // cell takes its star and number along.
    for (int tag = kFirstCellTag; tag < kFirstCellTag + kCells; ++tag) {
        while (engine::Node* old = panel->getChildByTag(tag)) old->removeFromParent();
    }
    const int category = savedata.getgardeptouchcnt();
    CristalManager* cristals = CristalManager::getInstance();
    // Page 2 starts at 20 and its end is cut from 30 to 25, which leaves steps 21 to 25.
    const int first = page * kCellsPerPage;
    const int last = std::min(first + kCellsPerPage, kCells);
    int column = 0;
    int row = 0;
    for (int i = first; i < last; ++i) {
        const int step = i + 1;
        engine::Sprite* cell = engine::Sprite::create();
        // The bare item picture of the crystal: no +level, name, cover or star of its own.
        if (category >= 6 && category <= 10) {
            cristals->setImageSprite(cell, static_cast<CRISTAL_KIND>(category - 5), step, 0, false, 0, false, false);
        }
        cell->setAnchorPoint(Vec2(0.5f, 0.f));
        // Five columns 143 apart and two rows 130 apart: cell 17 is the eighth on page 1, so
        // column 2 and row 1 put it at (366, 160).
        cell->setPosition(Vec2(80.f + 143.f * static_cast<float>(column), 290.f - 130.f * static_cast<float>(row)));
        panel->addChild(cell, 100, kFirstCellTag + i);

        engine::Sprite* star = engine::Sprite::create("Gear/star1.png");
        star->setAnchorPoint(Vec2(0.5f, 0.f));
        // Numbers of two digits are wider, so the star moves further left to keep the pair near
        // the middle.
        const float shift = step >= 10 ? 20.f : 10.f;
        // Uses the cell's size, so the picture has to be set before the star is placed.
        star->setPosition(Vec2(cell->getContentSize().width * 0.5f - shift, -10.f));
        star->setScale(1.3f);
        cell->addChild(star, 10, kStarTag);

        const engine::Size starSize = star->getContentSize();
        engine::Label* number = engine::Label::createWithTTF(std::to_string(step), font(), 19.f, starSize,
                                                             engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        number->setAnchorPoint(Vec2(0.5f, 0.5f));
        number->setPosition(Vec2(starSize.width + 15.f, 8.f));
        number->setTextColor(kStepColour);
        ScreenWidgets::shadow(number);
        star->addChild(number, 10);

        if (++column == 5) {
            column = 0;
            // Set to 1 and not counted up, which suits ten cells a page; a third row would land on
            // the second.
            row = 1;
        }
    }
}

// Tag 1 steps back; any other tag, and a null sender, steps forward. The page stays within 0 to 2.
void InformationPopup::onClickButton(engine::Node* sender) {
    const int tag = sender ? sender->getTag() : 0;
    page = std::clamp(page + (tag == 1 ? -1 : 1), 0, kLastPage);
    showPage();
}

// Null when the button was not built, as in a text topic, so callers test the result.
engine::Sprite* InformationPopup::pageCover(int buttonTag) const {
    engine::Node* button = panel->getChildByTag(buttonTag);
    return button ? dynamic_cast<engine::Sprite*>(button->getChildByTag(kPageCoverTag)) : nullptr;
}

// Takes coordinates with the window offset already subtracted. With a base height of 140 the CLOSE
// area covers x 872 to 1012 and y 475 to 615. NONE is never hit.
bool InformationPopup::inside(int target, float x, float y) const {
    const float b = static_cast<float>(baseHeight);
    switch (target) {
        case CLOSE: return engine::Rect(872.f, b + 335.f, 140.f, 140.f).containsPoint(Vec2(x, y));
        case LINK:
            return linkFlag == 1 && linkButton->isVisible() &&
                   engine::Rect(300.f, b + 335.f, 150.f, 120.f).containsPoint(Vec2(x, y));
        case PREVIOUS:
            return panel->getChildByTag(kPreviousPageTag) != nullptr &&
                   engine::Rect(400.f, 80.f, 300.f, 140.f).containsPoint(Vec2(x, y));
        case NEXT:
            return panel->getChildByTag(kNextPageTag) != nullptr &&
                   engine::Rect(750.f, 80.f, 250.f, 140.f).containsPoint(Vec2(x, y));
        default: return false;
    }
}

// The first match wins, though the four areas do not overlap at the present base height.
int InformationPopup::targetAt(float x, float y) const {
    for (int target : {CLOSE, LINK, PREVIOUS, NEXT}) {
        if (inside(target, x, y)) return target;
    }
    return NONE;
}

// Releasing gives the button and its caption different colours: white leaves the picture untinted,
// while the caption has a tone of its own.
void InformationPopup::pressLink(bool pressed) {
    linkButton->setColor(pressed ? kPressed : kWhite);
    linkLabel->setColor(pressed ? kPressed : kLinkCaption);
}

// Records and highlights the target under the finger. It returns true even when nothing is hit, so
// the move and end of the touch still come here.
bool InformationPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The areas are given in the popup's own space: with an offset of 100, a touch at x 1000 is
    // tested as 900 and can hit CLOSE.
    const Vec2 at = touch->getLocation() - Vec2(static_cast<float>(GameManager::getInstance()->winWidthOffset), 0.f);
    pressedTarget = targetAt(at.x, at.y);
    switch (pressedTarget) {
        case CLOSE: closeCover->setVisible(true); break;
        case LINK: pressLink(true); break;
        case PREVIOUS:
        case NEXT:
            if (engine::Sprite* cover = pageCover(pressedTarget == PREVIOUS ? kPreviousPageTag : kNextPageTag)) {
                cover->setVisible(true);
            }
            break;
        default: break;
    }
    return true;
}

// CLOSE and LINK follow the finger, and light up again when it returns to them.
void InformationPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 at = touch->getLocation() - Vec2(static_cast<float>(GameManager::getInstance()->winWidthOffset), 0.f);
    const bool in = inside(pressedTarget, at.x, at.y);
    switch (pressedTarget) {
        case CLOSE: closeCover->setVisible(in); break;
        case LINK: pressLink(in); break;
        case PREVIOUS:
        case NEXT:
            if (!in) {
                if (engine::Sprite* cover = pageCover(pressedTarget == PREVIOUS ? kPreviousPageTag : kNextPageTag)) {
                    cover->setVisible(false);
                }
                // A page button is given up for good once the finger leaves it, so coming back and
                // releasing does not turn the page.
                pressedTarget = NONE;
            }
            break;
        default: break;
    }
}

void InformationPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 at = touch->getLocation() - Vec2(static_cast<float>(GameManager::getInstance()->winWidthOffset), 0.f);
    closeCover->setVisible(false);
    // The target is copied and cleared first, so no path below leaves a stale one behind.
    const int pressed = pressedTarget;
    pressedTarget = NONE;
    if (pressed == LINK && inside(LINK, at.x, at.y)) {
        sound.normalbuttonsound();
        const HelpTopic* shown = HelpTopic::find(savedata.getwhatpopupcnt());
        // Stored before create(), as in openOn: pressing the link of topic 11 stores 12, and the
        // new popup reads that number.
        if (shown && shown->link != 0) savedata.setwhatpopupcnt(shown->link);
        if (InformationPopup* next = create()) {
            next->setAnchorPoint(Vec2(0.f, 0.f));
            // The new popup is a child of this one and already shares its shift, so it sits at
            // zero.
            next->setPosition(Vec2(0.f, 0.f));
            addChild(next, kPopupZ);
        }
    }
    // Also reached when the finger was released outside the link, so that its colours are
    // restored.
    if (pressed == LINK) pressLink(false);
    if (pressed == CLOSE && inside(CLOSE, at.x, at.y)) {
        sound.normalbuttonsound();
        removeFromParent();
        // Nothing may follow the removal, since it can release the last reference to this popup.
        return;
    }
    if ((pressed == PREVIOUS || pressed == NEXT) && inside(pressed, at.x, at.y)) {
        if (engine::Sprite* cover = pageCover(pressed == PREVIOUS ? kPreviousPageTag : kNextPageTag)) {
            cover->setVisible(false);
        }
        // At either end the page stays where it is and is simply built again.
        page = pressed == PREVIOUS ? std::max(page - 1, 0) : std::min(page + 1, kLastPage);
        showPage();
    }
}

// The guard decides whether this popup may act on the key; if it declines, the popup stays open.
void InformationPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    removeFromParent();
}

// Counts the stored back-key value down by one a tick and stops at zero, so a value of 5 is gone
// after five ticks.
void InformationPopup::scheduleFunction(float) {
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
}
