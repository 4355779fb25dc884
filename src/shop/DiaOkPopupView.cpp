// What the purchase popup shows for its product: the panel with its two captions, the title,
// the product's picture, description and lines, and the two covers the purchase uses later.
#include <string>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/DiaOkPopup.h"
#include "shop/IapCatalogue.h"
#include "ui/ScreenWidgets.h"

namespace {

using engine::Vec2;

const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kLineColour(235, 235, 235, 255);
const engine::Color4B kNoticeColour(255, 30, 30, 255);
const engine::Color4B kNoteColour(169, 196, 240, 255);
// Widest a line of the panel may be: shrinkToWidth gets this limit for the amount, the note, the
// notices and the super pass line.
constexpr float kLineWidth = 610.f;
constexpr float kSubscriptionWidth = 250.f;
// The language value that picks the Korean super pass picture; each other language gets the
// English one.
constexpr int kKorean = 8;

GameManager* manager() { return GameManager::getInstance(); }

std::string text(const std::string& key) { return manager()->getLanguageString(key); }

std::string numberedKey(int number) { return "globalstr" + std::to_string(number); }

void shadow(engine::Label* label) { label->enableShadow(kBlack, engine::Size(2.f, -2.f), 0); }

// These three share a branch in buildProduct and get the extra red line of addSubscriptionBlock,
// which also moves the description and the note.
bool isSubscription(int index) {
    return index == IAP_MONTHLY_DIAMONDS || index == IAP_MONTH_TICKET || index == IAP_MONTHLY_GOLD;
}

// The description of the video diamonds and the diamond tiers; empty for a bought-before value
// that is neither 0 nor 1.
std::string diamondDescriptionKey(int index, int boughtBefore) {
    // Tested before the bought-before value, because the video product's text depends only on
    // whether video rewards are enabled.
    if (index == IAP_VIDEO_DIAMONDS) return manager()->videoRewardsEnabled ? "globalstr476" : "globalstr477";
    if (boughtBefore != 0 && boughtBefore != 1) return {};
    // Each tier owns two neighbouring keys, first purchase and repeat: the first tier gives 478 or
    // 479, the one after it 480 or 481. The tier indices therefore have to stay consecutive and in
    // the order of the texts.
    return numberedKey(478 + 2 * (index - IAP_DIAMOND_TIER_FIRST) + boughtBefore);
}

}  // namespace

// Gives back a centre-anchored label that has no parent yet, so the caller adds it to the panel or
// the popup. Callers that line text up by its foot change the anchor afterwards.
engine::Label* DiaOkPopup::makeLabel(const std::string& content, float size) const {
    engine::Label* label = engine::Label::createWithTTF(content, manager()->getLanguageString3(), size);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    return label;
}

// A shadowed line of the panel at z-order 3.
engine::Label* DiaOkPopup::addPanelLine(const std::string& content, float x, float y, float size) {
    // The position is in the panel's own coordinates, so baseX and baseY are not added, and the
    // panel has to exist before the first call.
    engine::Label* line = makeLabel(content, size);
    shadow(line);
    line->setPosition(x, y);
    panel->addChild(line, 3);
    return line;
}

// The product index comes from savedata, so whoever opens the popup stores it before this runs.
// The shared nodes are made first, buildProduct then fills them for the product, and the steps
// after it adjust what it left.
void DiaOkPopup::initPopup() {
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    engine::log("iapTag DiaOkPopup1");
    manager()->blackSpriteCreate(this, 150);
    // Creates panel, titleLabel and descLabel, which the lines below and buildProduct use without
    // a check.
    buildFixedNodes();

    const int index = savedata.getpopuptouchcnt();
    // Picture and badge start without an image. buildProduct gives them one where the product
    // needs it, and only gear packs use the badge.
    engine::Sprite* picture = engine::Sprite::create();
    picture->setPosition(5.f, 0.f);
    panel->addChild(picture, 3);
    engine::Sprite* badge = engine::Sprite::create();
    badge->setPosition(5.f, 0.f);
    panel->addChild(badge, 3);

    // Stays hidden until scheduleFunction finds videoDone set. Its z-order puts it over everything
    // else this popup adds, pressCover at 100 included.
    dimCover = engine::Sprite::create("Popup/popupblackcover.png");
    dimCover->setAnchorPoint(Vec2(0.f, 0.f));
    dimCover->setPosition(-300.f, 0.f);
    dimCover->setOpacity(60);
    dimCover->setScale(2.f);
    dimCover->setVisible(false);
    addChild(dimCover, 1000000);
    engine::log("iapTag DiaOkPopup5");

    engine::Label* amount = makeLabel("", 22.f);
    amount->setTextColor(kLineColour);
    shadow(amount);
    panel->addChild(amount, 3);

    buildProduct(index, picture, badge, amount);

    engine::log("iapTag DiaOkPopup6_4");
    // Set after the branches, for each product alike: the positions chosen in buildProduct are
    // those of the picture's lower-left corner, not its middle.
    picture->setAnchorPoint(Vec2(0.f, 0.f));
    // Has to follow buildProduct, which writes the gear pack's text into this label; measured
    // earlier, it would still be empty.
    ScreenWidgets::shrinkToWidth(amount, 22.f, kLineWidth);
    engine::log("iapTag DiaOkPopup6_5");
    engine::Label* note = addPanelLine(text("globalstr1234"), 318.f, 163.f, 20.f);
    note->setTextColor(kNoteColour);
    ScreenWidgets::shrinkToWidth(note, 20.f, kLineWidth);
    engine::log("iapTag DiaOkPopup8");
    // Comes last so that its positions replace the ones given to the description and the note
    // above.
    if (isSubscription(index)) addSubscriptionBlock(note);
    engine::log("iapTag DiaOkPopup9");
}

void DiaOkPopup::buildFixedNodes() {
    panel = engine::Sprite::create("Popup/okpopup.png");
    panel->setAnchorPoint(Vec2(0.f, 0.f));
    panel->setPosition(static_cast<float>(baseX), static_cast<float>(baseY));
    addChild(panel, 1);
    engine::log("iapTag DiaOkPopup2");

    addPanelLine(text("globalstr463"), 198.f, 64.f, 27.f);
    addPanelLine(text("globalstr464"), 438.f, 64.f, 27.f);

    // Has no image and is hidden at first; z-order 100 puts it over the panel at 1 and the title
    // and description at 3.
    pressCover = engine::Sprite::create();
    pressCover->setAnchorPoint(Vec2(0.f, 0.f));
    pressCover->setVisible(false);
    addChild(pressCover, 100);
    engine::log("iapTag DiaOkPopup4");

    const int index = savedata.getpopuptouchcnt();
    titleLabel = makeLabel(text(index == IAP_LEVEL_PASS ? "globalstr2053" : "globalstr475"), 28.f);
    titleLabel->enableOutline(kBlack, 1);
    shadow(titleLabel);
    // Title and description are children of the popup, not of the panel, so baseY is added by hand
    // to keep them level with the panel.
    titleLabel->setPosition(640.f, static_cast<float>(baseY + 452));
    addChild(titleLabel, 3);

    descLabel = makeLabel("", 18.f);
    // The video product's text sits 5 higher than the others. Subscriptions are moved again, to
    // 225, by addSubscriptionBlock.
    descLabel->setPosition(640.f, static_cast<float>(baseY + (index == IAP_VIDEO_DIAMONDS ? 200 : 195)));
    addChild(descLabel, 3);
}

// One branch runs per product. It places the shared nodes, adds its own lines to the panel and may
// leave a text key in description, which is looked up once at the end. An index that fits no
// branch shows just the common nodes with an empty description.
void DiaOkPopup::buildProduct(int index, engine::Sprite* picture, engine::Sprite* badge, engine::Label* amount) {
    const float width = panel->getContentSize().width;
    const float height = panel->getContentSize().height;
    std::string description;
    auto nameLine = [this](const std::string& content) {
        engine::Label* line = addPanelLine(content, 318.f, 380.f, 24.f);
        line->setTextColor(kLineColour);
    };
    auto noticeLine = [this](const std::string& content) {
        engine::Label* line = addPanelLine(content, 318.f, 196.f, 20.f);
        line->setTextColor(kNoticeColour);
        ScreenWidgets::shrinkToWidth(line, 20.f, kLineWidth);
    };

    // The range test needs the video product and the diamond tiers to be consecutive indices. The
    // index is also the picture's number: index 3 loads diasprite3.png.
    if (index >= IAP_VIDEO_DIAMONDS && index <= IAP_DIAMOND_TIER_LAST) {
        if (index == IAP_DIAMOND_TIER_FIRST) engine::log("iapTag DiaOkPopup6_1");
        picture->setTexture("Popup/diasprite" + std::to_string(index) + ".png");
        description = diamondDescriptionKey(index, savedata.getpopuptouchcnt2());
        // Kept for later: onGrantReply adds this amount to the player's diamonds once the grant is
        // confirmed. It is worked out from the same bought-before value as the description, so
        // that the text and the credit belong to the same case.
        grantDiamonds = IapCatalogue::grantDiamondsOf(index, savedata.getpopuptouchcnt2());
        amount->setPosition(318.f, index == IAP_VIDEO_DIAMONDS ? 235.f : 225.f);
        if (index == IAP_DIAMOND_TIER_FIRST) engine::log("iapTag DiaOkPopup6_2");
    } else if (isSubscription(index)) {
        if (index == IAP_MONTHLY_GOLD) {
            picture->setTexture("Popup/goldpackageIcon.png");
            picture->setScale(0.8f);
            picture->setPosition(255.f, 240.f);
            description = "globalstr1704";
        } else {
            picture->setTexture("Popup/diasprite" + std::to_string(index) + ".png");
            description = index == IAP_MONTHLY_DIAMONDS ? "globalstr490" : "globalstr491";
        }
        amount->setPosition(318.f, 225.f);
    } else if (index >= IAP_TICKET_PACK_FIRST && index <= IAP_TICKET_PACK_LAST) {
        picture->setTexture("Popup/diasprite" + std::to_string(index) + ".png");
        descLabel->setVisible(false);
        amount->setPosition(318.f, 230.f);
        // Name keys run with the pack's place: the first ticket pack reads globalstr1242, the
        // third globalstr1244.
        nameLine(text(numberedKey(1242 + index - IAP_TICKET_PACK_FIRST)));
        noticeLine(text("globalstr1248"));
    } else if (IapCatalogue::isGearPack(index)) {
        const int star = IapCatalogue::gearPackStar(index);
        const int place = IapCatalogue::gearPackPlace(index);
        // Read from the same goods table that addProductGoods credits from, so the number shown is
        // the number added.
        const int diamonds = IapCatalogue::goodsOf(index).diamonds;
        picture->setTexture("Popup/diasprite5.png");
        picture->setScale(0.8f);
        picture->setPosition(-10.f, 55.f);
        badge->setTexture("Popup/gachasprite1-" + std::to_string(place) + ".png");
        badge->setScale(0.5f);
        badge->setPosition(400.f, 270.f);
        descLabel->setVisible(false);
        amount->setPosition(318.f, 230.f);
        // The place picks both the badge and the text: place 2 loads gachasprite1-2.png and reads
        // globalstr1709. The values are handed over as diamonds first, then star.
        amount->setString(TextFormat::fill(text(numberedKey(1707 + place)), {diamonds, star}));
        nameLine(TextFormat::fill(text("globalstr1713"), {star}));
        noticeLine(TextFormat::fill(text("globalstr1705"), {star}));
    } else if (index == IAP_SUPER_PACK) {
        // Three icons with captions stand where the single picture would be.
        picture->setVisible(false);
        nameLine(text("globalstr1827"));
        noticeLine(text("globalstr1828"));
        struct Item {
            float dx;
            const char* icon;
            const char* caption;
        };
        // dx is the distance from the panel's middle. Icon and caption are both anchored at the
        // middle of their foot, so one x lines them up, with the caption's foot 20 below the
        // icon's.
        for (const Item& item : {Item{-180.f, "MainScene/pack_dia.png", "globalstr1826"},
                                 Item{0.f, "MainScene/pack_tiket.png", "globalstr1824"},
                                 Item{180.f, "MainScene/pack_sotang.png", "globalstr1825"}}) {
            engine::Sprite* icon = engine::Sprite::create(item.icon);
            icon->setScale(1.5f);
            icon->setAnchorPoint(Vec2(0.5f, 0.f));
            icon->setPosition(width / 2.f + item.dx, 250.f);
            panel->addChild(icon);
            engine::Label* caption = makeLabel(text(item.caption), 20.f);
            caption->setAnchorPoint(Vec2(0.5f, 0.f));
            caption->setPosition(width / 2.f + item.dx, 230.f);
            panel->addChild(caption);
        }
    } else if (index == IAP_SUPER_PASS) {
        engine::Sprite* pass = engine::Sprite::create(manager()->language == kKorean ? "MainScene/daily_super_kr.png"
                                                                                      : "MainScene/daily_super_en.png");
        pass->setAnchorPoint(Vec2(0.5f, 1.f));
        // Hung from its top edge, 110 below the panel's top, so a picture of another height grows
        // downwards only.
        pass->setPosition(width / 2.f, height - 110.f);
        panel->addChild(pass, 3);
        engine::Label* line = addPanelLine(text("globalstr1884"), 318.f, 230.f, 20.f);
        line->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
        ScreenWidgets::shrinkToWidth(line, 20.f, kLineWidth);
    } else if (index == IAP_LEVEL_PASS) {
        descLabel->setVisible(false);
        engine::Label* block = makeLabel(text("globalstr2061"), 26.f);
        // The fixed width makes long text wrap and leaves 40 free on either side of the panel.
        // With bottom alignment, a short text rests on the block's foot at y 260 instead of
        // floating at its top.
        block->setDimensions(width - 80.f, 100.f);
        block->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
        shadow(block);
        block->setAnchorPoint(Vec2(0.5f, 0.f));
        block->setPosition(width / 2.f, 260.f);
        panel->addChild(block, 3);
    }

    engine::log("iapTag DiaOkPopup6_3");
    // An empty key is not looked up; the label just becomes empty. That covers products without a
    // description and a bought-before value outside 0 and 1.
    descLabel->setString(description.empty() ? std::string() : text(description));
}

// Makes room for one more line: the description goes up from 195 to 225 and the note from 163 to
// 183, which frees y 155 for the red text. That line has the narrower limit of 250.
void DiaOkPopup::addSubscriptionBlock(engine::Label* note) {
    descLabel->setPosition(640.f, static_cast<float>(baseY + 225));
    note->setPosition(318.f, 183.f);
    engine::Label* line = makeLabel(text("globalstr1974"), 20.f);
    line->setTextColor(engine::Color4B(255, 0, 0, 255));
    line->enableOutline(kBlack, 1);
    shadow(line);
    line->setPosition(318.f, 155.f);
    panel->addChild(line, 5);
    ScreenWidgets::shrinkToWidth(line, 20.f, kSubscriptionWidth);
}
