// What the diamond shop shows: the nodes made at opening, the VIP header and the cards' marks
// (firstFunction), the two pages (vipseeFunction) and the VIP page of one level
// (vipbuttonseeFunction).
#include <cmath>

#include "core/GameManager.h"
#include "core/NumberComma.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "shop/DiaPopup.h"
#include "shop/ShopLabel.h"
#include "ui/LabelTTFScroll.h"

namespace {

// Size of the window onto the benefit text. benefitFit compares the text's height with
// kBenefitHeight to decide whether the content has to scroll.
constexpr float kBenefitWidth = 602.f;
constexpr float kBenefitHeight = 453.f;
constexpr float kArrowLevelY = 358.f;
const engine::Color3B kPale(169, 196, 239);

int language() { return GameManager::getInstance()->language; }
bool korean() { return language() == 8; }
bool chinese() { return language() == 20 || language() == 1; }
// Nodes hung on the layer itself add this shift to their x. Nodes hung on the frame do not, since
// they move with their parent.
float offsetX() { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }

// Positions inside the frame. Entries 0 to 3 are the upper row and 4 to 7 the lower one, 283
// further down.
struct CardText {
    const char* name;
    float x, nameY, priceY;
};
const CardText kCards[8] = {
    {"globalstr1233", 121.f, 384.f, 342.f}, {"globalstr1235", 331.f, 384.f, 342.f},
    {"globalstr1236", 541.f, 384.f, 342.f}, {"globalstr1237", 751.f, 384.f, 342.f},
    {"globalstr1238", 121.f, 101.f, 59.f},  {"globalstr1239", 331.f, 101.f, 59.f},
    {"globalstr1240", 541.f, 101.f, 59.f},  {"globalstr1241", 751.f, 101.f, 59.f},
};
// One x per column, measured in the layer and not in the frame, so buildCards adds offsetX() to
// it.
const float kBandX[4] = {225.f, 435.f, 644.f, 853.f};

// The mark texts of cards 1 to 8: not bought, bought.
struct MarkKeys {
    const char* fresh;
    const char* bought;
};
const MarkKeys kMarks[8] = {
    {"globalstr506", "globalstr508"}, {"globalstr510", "globalstr511"}, {"globalstr512", "globalstr513"},
    {"globalstr514", "globalstr515"}, {"globalstr516", "globalstr517"}, {"globalstr518", "globalstr519"},
    {"globalstr520", "globalstr521"}, {"globalstr522", "globalstr523"},
};

std::string levelText(const char* key, int level) { return TextFormat::fill(ShopLabel::text(key), {level}); }

// For labels whose text is written later, by firstFunction, setTitle, vipbuttonseeFunction or a
// fit call.
engine::Label* emptyLabel(float size = 0.f) { return ShopLabel::make("", size); }

}  // namespace

// ---- made at opening ------------------------------------------------------------------------

void DiaPopup::buildSideNotice() {
    // The second rectangle is the part that stretches. It leaves fixed borders of 50 on the left
    // and top, 35 on the right and 53 on the bottom, so the 635 x 483 picture can shrink to 200 x
    // 350 with its corners intact.
    auto* notice = engine::Scale9Sprite::create("Popup/serverpopup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                                engine::Rect(50.f, 50.f, 550.f, 380.f));
    notice->setPreferredSize(engine::Size(200.f, 350.f));
    ShopLabel::place(this, notice, 1174.f + offsetX(), 360.f, 1);
    sideNotice = notice;
    engine::Label* title = ShopLabel::make(ShopLabel::text("globalstr1620"), 22.f);
    ShopLabel::place(notice, title, 100.f, 175.f + 146.f, 2);
    const std::string body = ShopLabel::text("globalstr1621");
    auto* text = engine::Label::createWithTTF(body, ShopLabel::font(), 19.f, engine::Size(170.f, 400.f),
                                              engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    text->setColor(engine::Color3B(177, 177, 177));
    const int length = text->getStringLength();
    // The shorter the text, the wider its lines are set: 29 characters get 20, 30 get 15, 40 get
    // 12, and from 50 on the spacing is 1.
    text->setLineSpacing(length < 30 ? 20.f : length < 40 ? 15.f : length < 50 ? 12.f : 1.f);
    // Anchored at the middle of its top edge, so the text grows downwards from y 282. Its width of
    // 170 around x 105 covers 20 to 190 of the 200 wide panel.
    ShopLabel::place(notice, text, 105.f, 350.f - 68.f, 2, 0.5f, 1.f);
}

void DiaPopup::buildCards() {
    for (int i = 0; i < 8; ++i) {
        // The band starts without a picture; firstFunction gives it one from the card's saved
        // flag. Index 5, for example, is card 6: column 1 at x 435, lower row at y 281.
        auto* band = engine::Sprite::create();
        ShopLabel::place(this, band, kBandX[i % 4] + offsetX(), i < 4 ? 561.f : 281.f, 10);
        bands[static_cast<std::size_t>(i)] = band;
        // Each card gets exactly one kind of mark, and the entry in the other array stays null.
        // setMark, markText and vipseeFunction rely on that null to tell which kind is in use.
        if (korean()) {
            engine::Label* mark = emptyLabel();
            ShopLabel::place(band, mark, 100.f, 16.f, 3);
            plainMarks[static_cast<std::size_t>(i)] = mark;
        } else {
            // The "1" is only a first text; setMark replaces it through initLabel.
            LabelTTFScroll* mark = LabelTTFScroll::create("1", ShopLabel::font().c_str(), 17.f, 190.f,
                                                          engine::Color3B::WHITE, true, true);
            if (chinese()) {
                ShopLabel::place(band, mark, 100.f, 14.f, 3);
            } else {
                ShopLabel::place(band, mark, 10.f, 5.f, 3, 0.f, 0.f);
            }
            scrollMarks[static_cast<std::size_t>(i)] = mark;
        }
    }
    // The texts first: the eight names, the video card's price text and the seven store prices.
    std::string names[8];
    // All texts are gathered before any label is built. Price slots run one behind the array: slot
    // 0 goes to prices[1], which is card 2, and slot 6 to prices[7], which is card 8. Card 1 has
    // no slot and takes a fixed text.
    std::string prices[8];
    for (int i = 0; i < 8; ++i) names[i] = ShopLabel::text(kCards[i].name);
    prices[0] = ShopLabel::text("globalstr1387");
    for (int slot = 0; slot <= 6; ++slot) prices[slot + 1] = GameManager::getInstance()->getIAPPrice(slot);
    for (int i = 0; i < 8; ++i) {
        engine::Label* name = emptyLabel();
        ShopLabel::shadow(name);
        name->setTextColor(engine::Color4B(235, 235, 235, 255));
        ShopLabel::fit(name, names[i], 21.f, 200.f);
        ShopLabel::place(frame, name, kCards[i].x, kCards[i].nameY, 7);
        engine::Label* price = emptyLabel();
        ShopLabel::priceLook(price);
        ShopLabel::fit(price, prices[i], 23.f, 170.f);
        // Name and price hang on the frame, which stays visible on both pages and only changes its
        // picture. vipseeFunction therefore has to hide them one by one.
        ShopLabel::place(frame, price, kCards[i].x, kCards[i].priceY, 7);
        nameLabels[static_cast<std::size_t>(i)] = name;
        priceLabels[static_cast<std::size_t>(i)] = price;
    }
}

void DiaPopup::buildHeader() {
    // The frame has to exist before this runs, as nearly everything here is added to it. The title
    // label must also be made before setTitle, which writes into it.
    titleLabel = emptyLabel();
    titleLabel->setTextColor(engine::Color4B(235, 235, 235, 255));
    ShopLabel::shadow(titleLabel);
    ShopLabel::place(frame, titleLabel, 72.f, 620.f, 3);
    setTitle("globalstr1232");

    vipFrame = engine::Sprite::create("Popup/vipframe.png");
    ShopLabel::place(frame, vipFrame, 115.f, 603.f, 1, 0.f, 0.f);
    ShopLabel::place(vipFrame, engine::Sprite::create("Popup/vipdia.png"), 393.f, 17.f, 4);
    // No picture yet: firstFunction sets the texture and cuts it to the width the points call for.
    gauge = engine::Sprite::create();
    ShopLabel::place(frame, gauge, 248.f, 607.f, 2);
    gaugeLabel = emptyLabel();
    ShopLabel::place(frame, gaugeLabel, 364.f, 621.f, 3);
    levelLabel = emptyLabel(21.f);
    ShopLabel::place(frame, levelLabel, 142.f, 620.f, 5, 0.f, 0.5f);
    nextLevelLabel = emptyLabel(21.f);
    nextLevelLabel->setColor(engine::Color3B(0, 255, 0));
    // The x of 0 is provisional. This label follows two texts whose widths are known only once
    // they are written, so firstFunction moves it; the same goes for needTextLabel below.
    ShopLabel::place(frame, nextLevelLabel, 0.f, 620.f, 5, 0.f, 0.5f);
    needLabel = emptyLabel();
    ShopLabel::place(frame, needLabel, 525.f, 620.f, 3, 0.f, 0.5f);
    needTextLabel = ShopLabel::make(ShopLabel::text("globalstr1294"), 20.f);
    needTextLabel->setColor(kPale);
    ShopLabel::shadow(needTextLabel);
    ShopLabel::place(frame, needTextLabel, 0.f, 620.f, 3, 0.f, 0.5f);
    topLevelLabel = emptyLabel(19.f);
    topLevelLabel->setColor(kPale);
    // Stays hidden unless firstFunction finds the top level, where it replaces the rest of the VIP
    // header.
    topLevelLabel->setVisible(false);
    ShopLabel::place(this, topLevelLabel, 663.f + offsetX(), 622.f, 3);
}

void DiaPopup::buildVipPage() {
    vipHeading = emptyLabel();
    vipHeading->setTextColor(engine::Color4B(235, 235, 235, 255));
    ShopLabel::shadow(vipHeading);
    ShopLabel::fit(vipHeading, ShopLabel::text("globalstr1371"), 21.f, 110.f);
    // Heading and arrows start hidden, because the shop page may be the one shown first.
    // vipseeFunction turns the heading on, and vipbuttonseeFunction the arrows.
    vipHeading->setVisible(false);
    ShopLabel::place(frame, vipHeading, 478.f, 535.f, 3);
    centreLevelLabel = emptyLabel();
    centreLevelLabel->setColor(engine::Color3B(0, 222, 252));
    if (chinese()) {
        ShopLabel::place(frame, centreLevelLabel, 380.f, 537.f, 3);
    } else {
        ShopLabel::place(frame, centreLevelLabel, 385.f, 535.f, 3);
    }
    // Each level's name stands just above its arrow, whose top is at 344.
    leftLevelLabel = emptyLabel();
    ShopLabel::place(frame, leftLevelLabel, 70.f, kArrowLevelY, 3);
    rightLevelLabel = emptyLabel();
    ShopLabel::place(frame, rightLevelLabel, 801.f, kArrowLevelY, 3);
    leftArrow = engine::Sprite::create("Button/vipseebutton1.png");
    rightArrow = engine::Sprite::create("Button/vipseebutton2.png");
    ShopLabel::place(this, leftArrow, 238.f + offsetX(), 249.f, 89, 0.f, 0.f);
    ShopLabel::place(this, rightArrow, 969.f + offsetX(), 249.f, 89, 0.f, 0.f);
    leftArrow->setVisible(false);
    rightArrow->setVisible(false);

    benefitContainer = engine::Layer::create();
    // The container is what scrolls, so the benefit label is added to it and not to the view.
    benefitView = engine::extension::ScrollView::create(engine::Size(kBenefitWidth, kBenefitHeight), benefitContainer);
    benefitView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    benefitLabel = emptyLabel();
    // Anchored at its upper left corner, so the labelY of benefitFit is the top edge of the text.
    ShopLabel::place(benefitContainer, benefitLabel, 0.f, 0.f, 5, 0.f, 1.f);
    ShopLabel::place(this, benefitView, 339.f + offsetX(), 37.f, 3, 0.f, 0.f);
}

void DiaPopup::setTitle(const std::string& key) { ShopLabel::fit(titleLabel, ShopLabel::text(key), 21.f, 100.f); }

// ---- the VIP header and the marks -----------------------------------------------------------

float DiaPopup::gaugeWidth(int points, int nextPoints) {
    // The test for nextPoints also keeps the division below from dividing by zero.
    if (points == 0 || nextPoints == 0) return 0.f;
    // With 50 points of 200 this gives 229 / 200 x 50 = 57.25.
    return 229.f / static_cast<float>(nextPoints) * static_cast<float>(points);
}

void DiaPopup::firstFunction() {
    // Works from vipLevel, vipPoints and vipNextPoints as they stand, so serverFunction has to run
    // first when the saved values have changed. Running it again is fine for the marks and the
    // numbers, since each text is written anew.
    needLabel->initWithTTF(NumberComma::text(Saturate::subtract(vipNextPoints, vipPoints)), ShopLabel::font(), 20.f);
    needLabel->setColor(engine::Color3B::WHITE);
    ShopLabel::shadow(needLabel);
    // Measured after the number is written, because the rest of the line is laid out from it with
    // gaps of 7. With a number 60 wide, the text starts at 532 + 60 = 592; if that text is 80
    // wide, the next level starts at 539 + 60 + 80 = 679.
    const float needWidth = needLabel->getContentSize().width;
    needTextLabel->setPosition(engine::Vec2(532.f + needWidth, 620.f));
    levelLabel->initWithTTF(levelText("globalstr504", vipLevel), ShopLabel::font(), 21.f);
    ShopLabel::darkEdge(levelLabel);
    // At level 12 this writes a level 13, which is never seen: the block for the top level hides
    // the label.
    nextLevelLabel->initWithTTF(levelText("globalstr504", vipLevel + 1), ShopLabel::font(), 21.f);
    nextLevelLabel->setPosition(engine::Vec2(539.f + needWidth + needTextLabel->getContentSize().width, 620.f));
    ShopLabel::darkEdge(nextLevelLabel);
    gauge->setTexture("Popup/vipgauge.png");
    // The bar is cropped and not scaled: the rectangle keeps the left part of the picture, and the
    // anchor at the lower left corner holds that end in place while the width changes.
    gauge->setTextureRect(engine::Rect(0.f, 0.f, gaugeWidth(vipPoints, vipNextPoints), 28.f));
    gauge->setAnchorPoint(engine::Vec2(0.f, 0.f));
    gaugeLabel->initWithTTF(NumberComma::text(vipPoints) + " / " + NumberComma::text(vipNextPoints), "fonts/nanum.otf",
                            16.f);
    ShopLabel::darkEdge(gaugeLabel);
    // There is no next level to collect points for, so gauge, numbers and both level names give
    // way to a single text.
    if (vipLevel == kTopLevel) {
        for (engine::Node* node : std::initializer_list<engine::Node*>{levelLabel, nextLevelLabel, gauge, gaugeLabel,
                                                                        vipFrame, needLabel, needTextLabel}) {
            node->setVisible(false);
        }
        topLevelLabel->setVisible(true);
        topLevelLabel->initWithTTF(ShopLabel::text("globalstr505"), ShopLabel::font(), 23.f);
        ShopLabel::darkEdge(topLevelLabel);
    }

    // Changes the wording of card 1 alone: without video rewards it uses globalstr507 and
    // globalstr509 in place of its entry in kMarks.
    const bool videos = GameManager::getInstance()->videoRewardsEnabled == 1;
    for (int card = 1; card <= 8; ++card) {
        const int flag = savedata.getdiabuyonoff(card);
        engine::Sprite* band = bands[static_cast<std::size_t>(card - 1)];
        band->setTexture(flag == 0 ? "Popup/diaddi0.png" : "Popup/diaddi1.png");
        // From here on the position given in buildCards means the band's upper left corner.
        band->setAnchorPoint(engine::Vec2(0.f, 1.f));
        const MarkKeys& keys = kMarks[card - 1];
        if (flag == 0) {
            setMark(card, card == 1 && !videos ? "globalstr507" : keys.fresh, false);
        } else if (card == 8 || flag == 1) {
            // On card 8 every value but 0 counts as bought. On the others only 1 writes the bought
            // text; a further value would change the band and leave the mark's text as it was.
            setMark(card, card == 1 && !videos ? "globalstr509" : keys.bought, true);
        }
    }
}

void DiaPopup::setMark(int card, const std::string& key, bool bought) {
    // The edge matches the band's picture: blue tones for a bought card, brown ones for a card not
    // bought yet.
    const engine::Color4B outline = bought ? engine::Color4B(16, 60, 114, 255) : engine::Color4B(99, 86, 36, 255);
    const engine::Color4B shadow = bought ? engine::Color4B(0, 0, 0, 255) : engine::Color4B(20, 13, 7, 255);
    const std::string text = ShopLabel::text(key);
    const std::size_t i = static_cast<std::size_t>(card - 1);
    // Whichever label buildCards made for this card is written; the other pointer is null. Both
    // branches end in the same outline and shadow, so the marks look alike in every language.
    if (engine::Label* plain = plainMarks[i]) {
        plain->initWithTTF(text, ShopLabel::font(), 17.f);
        plain->enableOutline(outline, 2);
        plain->enableShadow(shadow, engine::Size(2.f, -2.f), 0);
    } else if (LabelTTFScroll* scroll = scrollMarks[i]) {
        scroll->initLabel(text, ShopLabel::font(), 17.f, engine::Color3B::WHITE, engine::Color4B::BLACK, 1,
                          engine::Color4B::BLACK);
        scroll->enableOutline(outline, 2);
        scroll->enableShadow(shadow, engine::Size(2.f, -2.f), 0);
    }
}

std::string DiaPopup::markText(int card) const {
    const std::size_t i = static_cast<std::size_t>(card - 1);
    if (plainMarks[i]) return plainMarks[i]->getString();
    if (scrollMarks[i] && scrollMarks[i]->getLabel()) return scrollMarks[i]->getLabel()->getString();
    // Reached when the card has no mark label yet, so a caller gets an empty text and not a null
    // access.
    return std::string();
}

// ---- the pages ------------------------------------------------------------------------------

void DiaPopup::vipseeFunction() {
    // Hidden for both pages first; vipbuttonseeFunction, called last, shows it again for the VIP
    // page.
    benefitView->setVisible(false);
    const bool vip = pageMode == 1;
    if (vip) {
        // Entering the VIP page starts at the player's own level, whatever level was looked at
        // before.
        shownVipLevel = vipLevel;
        if (savedata.getrealtempvalue5() == 2) {
            shownVipLevel = 1;
            // Cleared once used, so that the next call shows the player's own level and not level
            // 1 again.
            savedata.setrealtempvalue5(0);
        }
    }
    // Both pages share one frame sprite. Swapping its picture keeps its children, which is why the
    // loop below switches the shop page's nodes by hand.
    frame->setTexture(vip ? "Popup/vipseepopup.png" : "Popup/diapopup.png");
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    vipHeading->setVisible(vip);
    for (std::size_t i = 0; i < 8; ++i) {
        nameLabels[i]->setVisible(!vip);
        priceLabels[i]->setVisible(!vip);
        bands[i]->setVisible(!vip);
        if (plainMarks[i]) plainMarks[i]->setVisible(!vip);
        if (scrollMarks[i]) scrollMarks[i]->setVisible(!vip);
    }
    benefitLabel->setVisible(vip);
    setTitle(vip ? "globalstr1372" : "globalstr1232");
    for (engine::Label* label : {centreLevelLabel, leftLevelLabel, rightLevelLabel}) label->setVisible(vip);
    // Has to come after the labels are switched on, because it hides the left or right one again
    // at the ends of the level range.
    if (vip) vipbuttonseeFunction();
}

// The keys are not continuous: 494 + 10 would be globalstr504, which the header uses for its level
// text. So level 9 gives 503, while level 10 gives 1547 and level 12 gives 1549.
int DiaPopup::benefitKeyNumber(int level) { return level <= 9 ? 494 + level : 1537 + level; }

DiaPopup::BenefitFit DiaPopup::benefitFit(int height) {
    // A text that fits needs no scrolling: the content is as high as the view, and the text starts
    // 10 below its top edge.
    if (height <= static_cast<int>(kBenefitHeight)) return BenefitFit{kBenefitHeight, 0.f, 443.f};
    const float h = static_cast<float>(height);
    // For a height of 600 the content is 620 high and the offset is -167, which is 453 - 620. That
    // lines the content's top up with the view's top, so reading starts at the first line; the
    // text's top at 610 leaves a margin of 10.
    return BenefitFit{h + 20.f, 433.f - h, h + 10.f};
}

void DiaPopup::vipbuttonseeFunction() {
    // Expects a level from 0 to 12. It can be called again for each step of the selector, as it
    // sets arrows, names, text and scroll position afresh.
    const int s = shownVipLevel;
    benefitView->setVisible(true);
    ShopLabel::fit(centreLevelLabel, levelText("globalstr493", s), 21.f, 80.f);
    ShopLabel::darkEdge(centreLevelLabel);
    ShopLabel::darkEdge(leftLevelLabel);
    ShopLabel::darkEdge(rightLevelLabel);
    // The neighbour's name is written only where there is a neighbour. Level 0 has none on the
    // left and level 12 none on the right; the two tests further down hide those sides, which an
    // earlier level may have shown.
    if (s > 0) {
        leftArrow->setVisible(true);
        leftLevelLabel->setVisible(true);
        leftLevelLabel->initWithTTF(levelText("globalstr493", s - 1), ShopLabel::font(), 18.f);
    }
    if (s <= kTopLevel - 1) {
        rightArrow->setVisible(true);
        rightLevelLabel->setVisible(true);
        rightLevelLabel->initWithTTF(levelText("globalstr493", s + 1), ShopLabel::font(), 18.f);
    }
    if (s == 0) {
        leftArrow->setVisible(false);
        leftLevelLabel->setVisible(false);
    }
    if (s == kTopLevel) {
        rightArrow->setVisible(false);
        rightLevelLabel->setVisible(false);
    }
    const std::string key = "globalstr" + std::to_string(benefitKeyNumber(s));
    benefitLabel->initWithTTF(ShopLabel::text(key), ShopLabel::font(), language() == 0 ? 21.f : 22.f);
    benefitLabel->setColor(kPale);
    benefitLabel->setLineSpacing(chinese() ? 0.f : 8.f);
    ShopLabel::darkEdge(benefitLabel);

    // Measured only after font size, line spacing and edge are set, since these can change how
    // high the text is.
    const int height = static_cast<int>(benefitLabel->getContentSize().height);
    const BenefitFit fit = benefitFit(height);
    // Moves without animation, so a new level's text appears at its beginning even if the last one
    // was scrolled down.
    benefitView->setContentOffset(engine::Vec2(0.f, fit.offsetY), false);
    benefitContainer->setContentSize(engine::Size(kBenefitWidth, fit.containerHeight));
    // The view is told the container's new size, so that its scroll range matches the text now
    // shown.
    benefitView->setContentSize(benefitContainer->getContentSize());
    benefitLabel->setPosition(engine::Vec2(10.f, fit.labelY));
}
