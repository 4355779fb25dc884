// The compose screen's touches: press covers, the taps that fly one item between a box and a
// slot, the compose press, the counters' shops and leaving.
#include <algorithm>

#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/GoldMakeLevelManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/EnhanceScene.h"
#include "gear/GearPopupKit.h"
#include "shop/DiaPopup.h"
#include "shop/GoldBuyPopup.h"

namespace {

using Kit = GearPopupKit;

// Low and high edge on each axis. A box whose low edge lies above its high edge contains no point.
struct Box {
    float x0, x1, y0, y1;
};

// The rectangle of a region in design points, edges included.
Box regionBox(int region) {
    using R = EnhanceScene;
    switch (region) {
        case R::kBack: return {0, 160, 620, 720};
        case R::kGoldCounter: return {777, 1045, 660, 720};
        case R::kDiaCounter: return {1069, 1270, 660, 720};
        case R::kAutoFill: return {320, 630, 53, 128};
        case R::kCompose: return {648, 958, 53, 128};
        default: break;
    }
    // Columns are 165 apart and 156 wide, so box index 2 spans 561 to 717. tapBox and tapSlot use
    // the same 231, 165, 381 and 141 for the flight; moving a box here means changing them there.
    if (region >= R::kBox0 && region < R::kBox0 + 5) {
        const float x = 231.f + 165.f * static_cast<float>(region - R::kBox0);
        return {x, x + 156.f, 381, 555};
    }
    if (region >= R::kSlot0 && region < R::kSlot0 + 5) {
        const float x = 231.f + 165.f * static_cast<float>(region - R::kSlot0);
        return {x, x + 156.f, 141, 315};
    }
    // An inside-out box, so inRegion answers false for an unknown region.
    return {1, 0, 1, 0};
}

// The regions a press is tested against. One that is missing here cannot be pressed, even if
// regionBox knows it.
constexpr int kRegions[] = {EnhanceScene::kBack,     EnhanceScene::kGoldCounter, EnhanceScene::kDiaCounter,
                            EnhanceScene::kAutoFill, EnhanceScene::kCompose,     11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

}  // namespace

bool EnhanceScene::inRegion(int region, float x, float y) const {
    const Box b = regionBox(region);
    return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
}

// A box or slot with a count of zero ignores the press. tapBox and tapSlot lower their counts
// without a check of their own, so they rely on this test.
bool EnhanceScene::armed(int region) const {
    if (region >= kBox0 && region < kBox0 + 5) return havecnt[region - kBox0] > 0;
    if (region >= kSlot0 && region < kSlot0 + 5) return selectcnt[region - kSlot0] > 0;
    return true;
}

// One sprite serves as the cover for all regions, so picture, anchor and position are set anew on
// each press. The anchor is the top left or the bottom left corner.
void EnhanceScene::showCover(const std::string& picture, float x, float y, bool topLeft) {
    touchcover->setTexture(picture);
    touchcover->setAnchorPoint(engine::Vec2(0.f, topLeft ? 1.f : 0.f));
    touchcover->setPosition(engine::Vec2(x, y));
    touchcover->setVisible(true);
}

void EnhanceScene::message(int kind, bool resetFirst) {
    if (resetFirst) {
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
    }
    Kit::message(this, kind);
}

void EnhanceScene::startRequest(int code) { Kit::startRequest(this, code); }

bool EnhanceScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const float x = touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = touch->getLocation().y;
    // The loop needs no break because the rectangles do not overlap, so at most one region
    // matches. The horizontal offset was taken off first, since the rectangles are in design
    // points.
    for (int region : kRegions) {
        if (!inRegion(region, x, y) || !armed(region)) continue;
        buttontouchcnt = region;
        if (region == kBack) {
            showCover("ButtonCover/backbuttoncover.png", 10.f, 716.f, true);
        } else if (region == kGoldCounter) {
            showCover("ButtonCover/valueframecover3.png", 161.f, 607.f, false);
        } else if (region == kDiaCounter) {
            showCover("ButtonCover/valueframecover4.png", 161.f, 607.f, false);
        } else if (region == kAutoFill || region == kCompose) {
            showCover("ButtonCover/enhancecover.png", region == kAutoFill ? 320.f : 648.f, 53.f, false);
        } else {
            const Box b = regionBox(region);
            showCover("ButtonCover/gearframecover.png", b.x0, b.y0, false);
        }
    }
    return true;
}

void EnhanceScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (buttontouchcnt == kNone) return;
    const float x = touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    // Sliding off hides the cover but keeps the press, so sliding back shows it again and the
    // release still counts.
    touchcover->setVisible(inRegion(buttontouchcnt, x, touch->getLocation().y));
}

void EnhanceScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchcover->setVisible(false);
    const float x = touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    releaseOn(x, touch->getLocation().y);
    // Cleared after releaseOn, which compares against it.
    buttontouchcnt = kNone;
}

// A region acts only when press and release both fall on it. A single region is held at a time, so
// at most one of these actions runs per release.
void EnhanceScene::releaseOn(float x, float y) {
    const auto released = [&](int region) { return buttontouchcnt == region && inRegion(region, x, y); };
    if (released(kGoldCounter)) {
        sound.normalbuttonsound();
        Kit::dismissMessages();
        GoldBuyPopup::openOn(this);
    }
    if (released(kDiaCounter)) {
        sound.normalbuttonsound();
        savedata.setpopuptouchcnt(0);
        Kit::dismissMessages();
        DiaPopup::openOn(this);
    }
    if (released(kAutoFill)) autoFillFunction();
    if (released(kCompose)) composePress();
    // tapBox raises this when the picked stones already reach the top level. Clearing it before
    // the taps ties message 190 to the present release.
    topRefusedTap = 0;
    for (int i = 0; i < 5; ++i) {
        if (released(kSlot0 + i)) tapSlot(i);
        if (released(kBox0 + i)) tapBox(i);
    }
    if (goldMake && topRefusedTap) message(190);
    if (released(kBack)) {
        sound.normalbuttonsound();
        Kit::dismissMessages();
        popToOpener();
    }
}

// The step tabs overwrite the stored step for crystals, so the one from before the screen opened
// is put back for the screen underneath.
void EnhanceScene::popToOpener() {
    if (CheckCristal()) savedata.setgeartouchcnt(openedstep);
    engine::Director::getInstance()->popScene();
}

void EnhanceScene::pointPreviewAt(int item) {
    previewframe.picture->setTexture(itemPicture(item));
    previewframe.picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
    whatnameFunction(category(), starcnt, item);
    fitName(previewframe.name, namefontsize);
}

// Takes one item from box i, adds it to a slot and starts the flight. The counts change at once,
// while the picture follows when the flight lands.
void EnhanceScene::tapBox(int i) {
    sound.normalbuttonsound();
    if (goldMake) {
        // The stones picked so far, also those still flying to their slot.
        GameManager::getInstance()->goldMakeAddExp = pickedStoneExp();
        const GoldMakeLevelManager* levels = GoldMakeLevelManager::getInstance();
        // Tested on the picks before this stone is added: the stone that reaches the top is still
        // accepted and the next one refused, with its count untouched.
        if (levels->bCheckMaxLevel(levels->getNexLevel(GameManager::getInstance()->goldMakeAddExp))) {
            topRefusedTap = 1;
            return;
        }
    }
    --havecnt[i];
    const int n = i + 1;
    int target = -1;
    for (int j = 0; j < 5; ++j) {
        if (selectitem[j] == n) {
            ++selectcnt[j];
            target = 231 + 165 * j;
            break;
        }
    }
    if (target < 0) {
        // Slots are filled without gaps, so the number of used ones is the index of the first free
        // one. With items 4 and 2 picked, item 5 goes to slot 2 at x 561. An item has at most one
        // slot, so five are enough.
        const int used = static_cast<int>(std::count_if(std::begin(selectitem), std::end(selectitem), [](int s) { return s != 0; }));
        selectitem[used] = n;
        selectcnt[used] = 1;
        target = 231 + 165 * used;
    }
    movex = 231 + 165 * i;
    movey = 381;
    moveonoff = 1;
    movetargetx = target;
    movetargety = 141;
    // Integer division: one column of 165 gives 16 a tick and ends 5 points short after ten ticks.
    // That does not delay the landing, which is decided by movey, and the frame is hidden then.
    movestepx = (movetargetx - movex) / 10;
    movestepy = 24;
    previewframe.frame->setVisible(true);
    pointPreviewAt(n);
}

// The reverse of tapBox. The item number is read before the slots shift, because slot j may hold
// another item afterwards, and the flight ends at the item's own box.
void EnhanceScene::tapSlot(int j) {
    sound.normalbuttonsound();
    const int n = selectitem[j];
    if (n < 1 || n > 5) return;
    ++havecnt[n - 1];
    --selectcnt[j];
    pointPreviewAt(n);
    movetargetx = 231 + 165 * (n - 1);
    if (selectcnt[j] == 0) {
        // Closes the gap that tapBox's search for a free slot relies on not being there. Items 4,
        // 2, 5 with the last 2 taken out become 4, 5, and the final slot is emptied.
        for (int k = j; k < 4; ++k) {
            selectitem[k] = selectitem[k + 1];
            selectcnt[k] = selectcnt[k + 1];
        }
        selectitem[4] = 0;
        selectcnt[4] = 0;
    }
    movex = 231 + 165 * j;
    movey = 141;
    moveonoff = 1;
    movetargety = 381;
    movestepx = (movetargetx - movex) / 10;
    // The tick subtracts this step, so a negative one moves the frame up from 141 to 381, again in
    // ten ticks.
    movestepy = -24;
    previewframe.frame->setVisible(true);
}

// The order of the paths matters: crystals return first, then categories below 100, then gold
// mode, and the rest depends on composeready. Values for the server are stored before startRequest
// is called.
void EnhanceScene::composePress() {
    const int m = multiple();
    const int sum = total();
    GameManager* manager = GameManager::getInstance();
    // Slots are in the order of picking, the counts in the order of items: 2 of item 4 followed by
    // 3 of item 1 become 3, 0, 0, 2, 0. Zeroing first keeps counts of an earlier request out.
    const auto fillCounts = [&](int* counts) {
        for (int k = 0; k < 5; ++k) counts[k] = 0;
        for (int j = 0; j < 5; ++j) {
            if (selectcnt[j] > 0 && selectitem[j] >= 1 && selectitem[j] <= 5) counts[selectitem[j] - 1] = selectcnt[j];
        }
    };
    if (CheckCristal()) {
        if (sum == 0) {
            message(180);
            return;
        }
        fillCounts(manager->composeBoxCounts);
        startRequest(kSeparateCode);
        return;
    }
    if (category() < 100) {
        if (sum == 0) {
            message(73);
            return;
        }
        if (sum % m != 0) {
            // With m at 5 and 13 picked, 2 are missing and 3 left over. Both numbers are stored
            // before message 93 is raised.
            savedata.setenhancejeryu1(m - sum % m);
            savedata.setenhancejeryu2(sum % m);
            message(93);
            return;
        }
        sound.normalbuttonsound();
        if (overlimit == 1) {
            message(72);
            return;
        }
        // Items without a slot are not written by the next loop, so their old counts have to be
        // cleared here.
        for (int k = 0; k < 5; ++k) savedata.setrecenhanceweapon(k, 0);
        for (int j = 0; j < 5; ++j) {
            if (selectitem[j] >= 1 && selectitem[j] <= 5) savedata.setrecenhanceweapon(selectitem[j] - 1, selectcnt[j]);
        }
        savedata.setrealtempvalue3(sum / m);
        savedata.setrealtempvalue4(starcnt + 1);
        // A price of 0 means no diamonds are needed, and a balance equal to the price is enough.
        if (enhanceprice >= 1 && savedata.getmydiavalue() < enhanceprice) {
            message(3);
            return;
        }
        startRequest(kComposeCode);
        return;
    }
    if (goldMake) {
        sound.normalbuttonsound();
        if (GoldMakeLevelManager::getInstance()->bCheckMaxLevel()) {
            manager->goldMakeLevelRaised = 0;
            message(179, true);
            return;
        }
        if (sum > 0) {
            fillCounts(manager->goldMakeStones);
            // Reckoned again with the stones sent: a stone still flying to its slot is counted in
            // them but not yet in the experience the last redraw left.
            manager->goldMakeAddExp = pickedStoneExp();
            savedata.setrealtempvalue4(starcnt + 1);
            startRequest(kGoldMakeCode);
        }
        return;
    }
    if (sum < 1) {
        message(73);
        return;
    }
    // Set by the last redraw; in material mode outside gold mode it takes five equal, non-empty
    // slots. Any other pick ends at message 160.
    if (composeready == 1) {
        for (int j = 0; j < 5; ++j) {
            if (selectitem[j] >= 1 && selectitem[j] <= 5) savedata.setrecenhanceweapon(selectitem[j] - 1, selectcnt[j]);
        }
        sound.normalbuttonsound();
        savedata.setrealtempvalue4(starcnt + 1);
        startRequest(kComposeCode);
        return;
    }
    message(160);
}

void EnhanceScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Ignored while backbuttoncnt is running. Setting it to 3 below blocks a further back key
    // until it has counted down.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    Kit::dismissMessages();
    savedata.setmainvaluenew(99);
    savedata.setbackbuttoncnt(3);
    popToOpener();
}

// The tabs carry tags from 0, so tag 2 selects step 3. A crystal step up to 6 waits for the
// server's reply, and scheduleFunction returns to shownstep if that fails; other steps are shown
// at once.
void EnhanceScene::onClickBtn(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int s = node->getTag() + 1;
    if (s == starcnt) return;
    sound.normalbuttonsound();
    starcnt = s;
    if (CheckCristal() && s <= 6) {
        savedata.setgeartouchcnt(s);
        startRequest(kStepCode);
        return;
    }
    savedata.setenhancestartouchcnt(s);
    // The experience belonged to stones of the step just left, and stone ids depend on the step.
    GameManager::getInstance()->goldMakeAddExp = 0;
    valueFunction();
}
