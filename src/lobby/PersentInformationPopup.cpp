/*
 * Works out five percentages from stored values and shows each total with its sources beside it.
 * init calls serverFunction first to fill the part arrays and the totals, then builds the panel
 * and the empty labels, and finally calls whatpopupFunction, which writes the texts with the help
 * of detailOf. Later changes to the saved values don't reach the open popup. Touches go through
 * the CoverButtons member, whose result in onTouchEnded picks the action.
 */
#include "lobby/PersentInformationPopup.h"

#include <cstdio>

#include "battle/LabelFit.h"
#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/InformationPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupDimmer.h"
#include "ui/PopupPlacement.h"
#include "ui/PressCover.h"

namespace {

// Labels that shrink to fit stop here, as on the gear screens.
constexpr float kSmallestFontSize = 8.f;
constexpr int kThePlayer = 9999;
constexpr int kRowFourSpecial = 10;
constexpr int kCloseButton = 1;
constexpr int kHelpButton = 2;

const engine::Color3B kRowTitle(169, 196, 239);
const engine::Color3B kTotal(0, 255, 80);

// Titles, widths, part arrays and labels share one row index, so reordering the rows means
// changing all of them together.
constexpr const char* kRowKeys[PersentInformationPopup::kRows] = {"globalstr297", "globalstr298", "globalstr299",
                                                                  "globalstr450", "globalstr451"};
// The widest a title may get before its font shrinks. A wider title also pushes its row's total
// and detail to the right, since both are placed by its width.
constexpr float kRowTitleWidth[PersentInformationPopup::kRows] = {65.f, 65.f, 65.f, 320.f, 90.f};

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// One part of a row's detail: "<name> <value>%".
std::string part(const char* key, int value) { return textOf(key) + " " + std::to_string(value) + "%"; }

}  // namespace

PersentInformationPopup* PersentInformationPopup::openOn(engine::Node* parent, const engine::Vec2& at) {
    return PopupPlacement::addTo<PersentInformationPopup>(parent, at);
}

PersentInformationPopup::~PersentInformationPopup() = default;

bool PersentInformationPopup::init() {
    if (!engine::Layer::init()) return false;
    serverFunction();
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    PopupDimmer::addTo(this, 150);
    engine::Sprite* panel = engine::Sprite::create("Popup/persentinformationpopup.png");
    panel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    panel->setPosition(static_cast<float>(kPanelX), static_cast<float>(kPanelY));
    panel->setName("panel");
    addChild(panel, 1);
    for (int i = 0; i < kRows; ++i) {
        engine::Label* title = engine::Label::createWithTTF("", font(), 23.f);
        LabelFit::fitToWidth(title, textOf(kRowKeys[i]), font(), 23.f, kRowTitleWidth[i], kSmallestFontSize);
        title->setColor(kRowTitle);
        title->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        title->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        // The anchor is the middle of the left edge, so a title grows only to the right from x 45.
        // Rows go down by 40: row 0 lies at 205, row 4 at 45.
        title->setPosition(45.f, 205.f - 40.f * static_cast<float>(i));
        title->setName("rowTitle" + std::to_string(i));
        panel->addChild(title, 3);
        rowTitles[i] = title;
    }
    buttons.build(panel, 100);
    buttons.cover()->setName("pressCover");
    // The touch area is in design coordinates, but the cover's place is on the panel: (795, 248)
    // plus the panel's (220, 200) gives (1015, 448), inside 980 to 1090 by 430 to 540. Moving the
    // panel means changing the touch areas too.
    buttons.add({kCloseButton, 980.f, 1090.f, 430.f, 540.f, "ButtonCover/xcover.png", {795.f, 248.f}});
    buttons.add({kHelpButton, 160.f, 297.f, 402.f, 580.f, "ButtonCover/mulumcover.png", {14.f, 243.f}});

    engine::Label* title = engine::Label::createWithTTF(textOf("globalstr805"), font(), 28.f);
    title->enableOutline(engine::Color4B::BLACK, 1);
    title->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    title->setPosition(640.f, 465.f);
    title->setName("title");
    addChild(title, 3);
    for (int i = 0; i < kRows; ++i) {
        totalLabels[i] = engine::Label::createWithTTF("", "fonts/nanum.otf", 24.f);
        totalLabels[i]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        totalLabels[i]->setName("total" + std::to_string(i));
        panel->addChild(totalLabels[i], 3);
    }
    for (int i = 0; i < kRows; ++i) {
        detailLabels[i] = engine::Label::createWithTTF("", font(), 20.f);
        detailLabels[i]->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        detailLabels[i]->setName("detail" + std::to_string(i));
        panel->addChild(detailLabels[i], 3);
    }
    // Needs the totals from serverFunction, the fitted titles and both sets of labels, so it comes
    // after them all.
    whatpopupFunction();
    schedule(&PersentInformationPopup::scheduleFunction);
    return true;
}

void PersentInformationPopup::serverFunction() {
    special[0] = savedata.getspecialpersent1();
    special[1] = savedata.getspecialpersent2();
    special[2] = savedata.getspecialpersent3();
    special[3] = kRowFourSpecial;
    special[4] = savedata.getspecialpersent5();
    auxiliary[0] = savedata.getbojopersent1();
    auxiliary[1] = savedata.getbojopersent2();
    auxiliary[2] = savedata.getbojopersent3();
    auxiliary[3] = savedata.getbojopersent4();
    auxiliary[4] = savedata.getbojopersent5();
    passive[0] = savedata.getpassivepersent1();
    passive[1] = savedata.getpassivepersent2();
    passive[2] = savedata.getpassivepersent3();
    passive[3] = savedata.getpassivepersent4();
    passive[4] = savedata.getpassivepersent5();
    const int rank = savedata.gettempranklv();
    // Whole-number division: level 100 gives 33, and levels 1 and 2 give 0. The bonus counts in
    // the first three rows only.
    levelBonus = (rank == kThePlayer ? savedata.getmainlv() : rank) / 3;

    GameManager* manager = GameManager::getInstance();
    CristalManager* cristals = CristalManager::getInstance();
    for (int i = 0; i < kRows; ++i) {
        // Stored values may be as large as an int holds: the sum is taken wide.
        double sum = static_cast<double>(special[i]) + auxiliary[i] + passive[i] + (i < 3 ? levelBonus : 0);
        if (i < 3) {
            // Rows 0, 1 and 2 use slots 6, 7 and 8 and crystal kinds 1, 2 and 3.
            const int slot = 6 + i;
            const int code = savedata.getrecsangdegear(slot);
            // A code below 1 means no crystal, and no increase is looked up. The flag is kept
            // apart from the increase so that a worn crystal worth 0 is still listed.
            cristalWorn[i] = code >= 1;
            cristalIncrease[i] = cristalWorn[i] ? cristals->getIncreaseData(static_cast<CRISTAL_KIND>(i + 1), code,
                                                                            savedata.getserversangdeganghwa(slot))
                                                : 0;
            sum += cristalIncrease[i];
            guildBuff[i] = manager->shownGuildBuff[i];
            // The guild buff multiplies the whole sum, so it has to come after the crystal is
            // added. Special 10, auxiliary 5, passive 3, level bonus 10 and crystal 2 make 30, and
            // a buff of 10 turns that into 33.
            sum *= 1.0 + guildBuff[i] / 100.0;
        }
        totals[i] = static_cast<float>(sum);
    }
}

// Writes the sum as a formula, with i counting from 0. The example of 30 with a buff of 10 becomes
// five items joined by "+" in brackets, then "*" and the buff. Parts below 1 are left out, and a
// row with nothing to list gives an empty string without brackets.
std::string PersentInformationPopup::detailOf(int i) const {
    std::string items;
    auto add = [&items](const std::string& item) {
        if (!items.empty()) items += "+";
        items += item;
    };
    if (i < 3) {
        if (levelBonus >= 1) add(part("globalstr811", levelBonus));
        if (special[i] >= 1) add(part("globalstr806", special[i]));
    } else if (i == 3) {
        // Row 3 has a fixed part, so its detail is never empty.
        add(part("globalstr1304", kRowFourSpecial));
    } else if (special[i] >= 1) {
        add(part("globalstr806", special[i]));
    }
    if (auxiliary[i] >= 1) add(part("globalstr807", auxiliary[i]));
    if (passive[i] >= 1) add(part("globalstr809", passive[i]));
    // Joined without the space that part() puts before the number, and listed even when the
    // increase is 0.
    if (i < 3 && cristalWorn[i]) add(textOf("globalstr1767") + std::to_string(cristalIncrease[i]) + "%");

    std::string detail = items.empty() ? std::string() : "(" + items + ")";
    // Stands outside the brackets because it multiplies them. The "*" is written only when there
    // is something before it.
    if (i < 3 && guildBuff[i] >= 1) {
        if (!detail.empty()) detail += "*";
        detail += part("globalstr1531", guildBuff[i]);
    }
    return detail;
}

void PersentInformationPopup::whatpopupFunction() {
    for (int i = 0; i < kRows; ++i) {
        char total[64];
        // Rounded to a whole number for display only: 33 with a buff of 5 is 34.65 and shows as
        // +35%.
        std::snprintf(total, sizeof total, "+%.0f%%", static_cast<double>(totals[i]));
        totalLabels[i]->initWithTTF(total, "fonts/nanum.otf", 24.f);
        totalLabels[i]->setColor(kTotal);
        const float titleWidth = rowTitles[i]->getContentSize().width;
        const float row = 40.f * static_cast<float>(i);
        // A title 60 wide ends at 105 and the total starts at 110. The total hangs from its bottom
        // edge and the detail from its middle, hence 191 and 207 for the same row.
        totalLabels[i]->setPosition(titleWidth + 50.f, 191.f - row);
        LabelFit::fitToWidth(detailLabels[i], detailOf(i), font(), 20.f, 600.f, kSmallestFontSize);
        // The total's width is known only once its text is set, so the detail is placed last: 5 to
        // the right of the total's end.
        detailLabels[i]->setPosition(titleWidth + 55.f + totalLabels[i]->getContentSize().width, 207.f - row);
    }
}

void PersentInformationPopup::scheduleFunction(float) { BackKeyGuard::countDown(); }

bool PersentInformationPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(PressCover::designPoint(touch));
    // The touch is taken even when it hits neither button.
    return true;
}

void PersentInformationPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    buttons.moved(PressCover::designPoint(touch));
}

void PersentInformationPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    switch (buttons.ended(PressCover::designPoint(touch))) {
        case kCloseButton:
            sound.normalbuttonsound();
            removeFromParent();
            break;
        case kHelpButton:
            // The topic is stored first because openInformationPopup reads it back from savedata.
            savedata.setwhatpopupcnt(kHelpTopic);
            openInformationPopup();
            break;
        default: break;
    }
}

void PersentInformationPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key closes without the button sound that the close button plays.
    if (BackKeyGuard::take(key)) removeFromParent();
}

// The help page of whatpopupcnt, at (0, 0) on this popup, z 99999.
void PersentInformationPopup::openInformationPopup() {
    InformationPopup::openOn(this, savedata.getwhatpopupcnt(), true);
}
