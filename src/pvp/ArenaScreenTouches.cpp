// The arena screen's touch rectangles, the back key, the actions and the entry action area.
#include <cstdint>
#include <cstdio>

#include "battle/ResultCardRules.h"
#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "pvp/ArenaOpponentTable.h"
#include "pvp/ArenaScreen.h"

namespace {

using engine::Vec2;

const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
// The record caption rests at this light grey and not at white, so hidePress() and onTouchEnded()
// must put back this colour, while the buttons they tinted go back to kWhite.
const engine::Color3B kCaptionText(235, 235, 235);
// The value of getvspurebackbuttononoff() under which the arena lies on top of another scene and
// leaves by popping itself. With other values leaving goes through request 55. The frame tick has
// its own copy of this constant, and the two must stay equal.
constexpr int kPushedByTown = 1;
// The local sheet's content code of contentsuse7.
constexpr int kSheetCode = 6;

std::string text(const char* key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// Both ends count as inside, so two areas that shared an edge would both match there.
bool within(float v, float low, float high) { return v >= low && v <= high; }

// One sprite serves as the pressed look of many buttons, so texture, anchor and position are all
// set again on each use. Leaving one out would keep the value of the button pressed before.
void setCover(engine::Sprite* cover, const char* file, float x, float y, const Vec2& anchor = Vec2(0.f, 0.f)) {
    cover->setVisible(true);
    cover->setTexture(file);
    cover->setAnchorPoint(anchor);
    cover->setPosition(Vec2(x, y));
}

void outlined(engine::Label* label) {
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}

}  // namespace

// ----- rectangles -----------------------------------------------------------------------------

bool ArenaScreen::inRect(int code, float x, float y) const {
    // Coordinates are in the screen's own layout: callers take offset() off the touch's x first. A
    // code without a rectangle answers false, which is how opponent minis other than opponent 0's
    // fall through to opponentMiniAt().
    switch (code) {
        case BACK: return within(x, 0.f, 160.f) && within(y, 620.f, 720.f);
        case HELP: {
            // The help button follows the title, whose width depends on its text. A title 200 wide
            // puts the area at x 333 to 453.
            const float w = titleLabel->getContentSize().width;
            return within(x, w + 133.f, w + 253.f) && within(y, 630.f, 720.f);
        }
        case GOLD: return within(x, 777.f, 1045.f) && within(y, 630.f, 720.f);
        case DIAMONDS: return within(x, 1069.f, 1270.f) && within(y, 630.f, 720.f);
        case RANKING: return within(x, 604.f, 765.f) && within(y, 23.f, 98.f);
        case ENTRY_ACTION: return within(x, 774.f, 1084.f) && within(y, 23.f, 98.f);
        case FIGHT_FIRST:
        case FIGHT_FIRST + 1:
        case FIGHT_FIRST + 2: {
            // The three fight buttons stand 180 apart from the top down: opponent 0 from y 481,
            // opponent 1 from 301, opponent 2 from 121, each 72 high. showPress() repeats this
            // formula for the cover, so change both together.
            const float bottom = 481.f - 180.f * static_cast<float>(code - FIGHT_FIRST);
            return within(x, 1058.f, 1246.f) && within(y, bottom, bottom + 72.f);
        }
        case RECORDS: return within(x, 577.f, 735.f) && y >= 650.f;
        case MY_SIXTH:
            // The sixth slot has no fixed place, so the area is worked out from petSlotX and
            // petSlotY at the time of the touch. showPress() sets the cover 6 units in from the
            // same corner.
            return within(x, static_cast<float>(petSlotX), static_cast<float>(petSlotX + 118)) &&
                   within(y, static_cast<float>(petSlotY), static_cast<float>(petSlotY + 118));
        // The sheet codes climb from the bottom card to the top one, against the order of the
        // opponents: this lowest rectangle belongs to opponent 2. sheetOpponent() turns the order
        // round.
        case SHEET_LAST: return within(x, 650.f, 800.f) && within(y, 170.f, 250.f);
        case SHEET_LAST + 10: return within(x, 650.f, 800.f) && within(y, 374.f, 450.f);
        case SHEET_LAST + 20: return within(x, 650.f, 800.f) && within(y, 550.f, 620.f);
        default:
            // The player's own slots 1 to 5; opponent 0's minis share these codes.
            if (code >= MINI_FIRST && code < MINI_FIRST + 5) {
                // Slots are 106 wide and 113 apart, which leaves a gap of 7 where nothing is hit.
                // Slot 2 runs from x 242 to 348.
                const float left = 16.f + 113.f * static_cast<float>(code - MINI_FIRST);
                return within(x, left, left + 106.f) && within(y, 150.f, 256.f);
            }
            return false;
    }
}

// The area is taller than it is wide: for a mini at (300, 400) it covers x 300 to 360 and y 390 to
// 500. It does not look at whether the place is filled, so callers test opponentRanks first.
bool ArenaScreen::opponentMiniAt(int i, int j, float x, float y) const {
    const float left = static_cast<float>(opponentMiniX[i][j]);
    const float bottom = static_cast<float>(opponentMiniY[i][j]);
    return within(x, left, left + 60.f) && within(y, bottom - 10.f, bottom + 100.f);
}

namespace {

// The first five slots of the opponents are numbered in one run and the sixth slots in a run of
// their own. Opponent 1's slot 3 is MINI_FIRST + 8, and its slot 5 is OPPONENT_SIXTH + 1. miniOf()
// undoes this and must change with it.
int miniCode(int i, int j) { return j < 5 ? ArenaScreen::MINI_FIRST + 5 * i + j : ArenaScreen::OPPONENT_SIXTH + i; }

// The opponent and slot of a mini code, or false for a code that is no opponent's mini.
bool miniOf(int code, int& i, int& j) {
    if (code >= ArenaScreen::OPPONENT_SIXTH && code < ArenaScreen::OPPONENT_SIXTH + 3) {
        i = code - ArenaScreen::OPPONENT_SIXTH;
        j = 5;
        return true;
    }
    if (code >= ArenaScreen::MINI_FIRST && code < ArenaScreen::MINI_FIRST + 15) {
        // For MINI_FIRST + 8 this gives opponent 8 / 5 = 1 and slot 8 % 5 = 3. The codes
        // MINI_FIRST to MINI_FIRST + 4 also come out as opponent 0, though they may mean the
        // player's own slots, so the caller has to check the position as well.
        i = (code - ArenaScreen::MINI_FIRST) / 5;
        j = (code - ArenaScreen::MINI_FIRST) % 5;
        return true;
    }
    return false;
}

// SHEET_LAST + 20 gives 2 - 2 = 0, the top card, and SHEET_LAST itself gives 2. The result is a
// valid opponent only for codes that pass isSheet().
int sheetOpponent(int code) { return 2 - (code - ArenaScreen::SHEET_LAST) / 10; }

bool isSheet(int code) {
    return code == ArenaScreen::SHEET_LAST || code == ArenaScreen::SHEET_LAST + 10 || code == ArenaScreen::SHEET_LAST + 20;
}

}  // namespace

// ----- press, drag, release ------------------------------------------------------------------

void ArenaScreen::showPress(int code) {
    // Sheet codes match no case here, so a pressed card shows no cover. Calling this again for the
    // same code does no harm, and onTouchMoved() relies on that while the finger stays on the
    // button.
    switch (code) {
        case BACK: setCover(pressCover, "ButtonCover/backbuttoncover.png", 10.f, 716.f, Vec2(0.f, 1.f)); break;
        case HELP: helpButton->setColor(kPressTint); break;
        case GOLD: setCover(pressCover, "ButtonCover/valueframecover3.png", 161.f, 607.f); break;
        case DIAMONDS: setCover(pressCover, "ButtonCover/valueframecover4.png", 161.f, 607.f); break;
        case RANKING: setCover(pressCover, "ButtonCover/rankingbuttoncover.png", 604.f, 23.f); break;
        case ENTRY_ACTION: setCover(pressCover, "ButtonCover/enhancecover.png", 774.f, 23.f); break;
        case FIGHT_FIRST:
        case FIGHT_FIRST + 1:
        case FIGHT_FIRST + 2:
            setCover(pressCover, "ButtonCover/okcover.png", 1058.f, 481.f - 180.f * static_cast<float>(code - FIGHT_FIRST));
            break;
        case RECORDS:
            recordButton->setColor(kPressTint);
            recordCaption->setColor(kPressTint);
            break;
        case MY_SIXTH:
            setCover(pressCover, "ButtonCover/minigearframecover.png", static_cast<float>(petSlotX + 6),
                     static_cast<float>(petSlotY + 6));
            break;
        default:
            if (code >= MINI_FIRST && code < MINI_FIRST + 5) {
                setCover(pressCover, "ButtonCover/minigearframecover.png",
                         16.f + 113.f * static_cast<float>(code - MINI_FIRST), 150.f);
            }
            break;
    }
}

// Covers are shared and simply hidden, but help and records are tinted in place, so their own
// colours have to be restored by code.
void ArenaScreen::hidePress(int code) {
    pressCover->setVisible(false);
    miniPressCover->setVisible(false);
    if (code == HELP) helpButton->setColor(kWhite);
    if (code == RECORDS) {
        recordButton->setColor(kWhite);
        recordCaption->setColor(kCaptionText);
    }
}

bool ArenaScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The cards are still being made under the entry cover: nothing there to press yet.
    if (!isBuilt()) {
        // With NONE set, the moves and the release of this touch do nothing, even if the cards are
        // finished before the finger lifts.
        touchedButton = NONE;
        return true;
    }
    const Vec2 point = touch->getLocation();
    const float x = point.x - offset();
    const float y = point.y;
    // This pass stops at the lowest matching code. The checks after it may replace its choice, so
    // their order is the order of priority: opponent minis, then records, then the player's sixth
    // slot, then the cards.
    for (int code = BACK; code < MINI_FIRST + 5; ++code) {
        // A rank below 1 marks an empty place, whose fight button must not react.
        const bool fightOfEmpty = code >= FIGHT_FIRST && code <= FIGHT_FIRST + 2 && opponentRanks[code - FIGHT_FIRST] < 1;
        if (fightOfEmpty || !inRect(code, x, y)) continue;
        touchedButton = code;
        showPress(code);
        break;
    }
    for (int i = 0; i < kOpponents; ++i) {
        if (opponentRanks[i] < 1) continue;
        // The scan does not stop at a hit, so where two minis overlap the later one is kept, and
        // the cover moves to it along with the code.
        for (int j = 0; j < kSlots; ++j) {
            if (!opponentMiniAt(i, j, x, y)) continue;
            touchedButton = miniCode(i, j);
            miniPressCover->setAnchorPoint(Vec2(0.f, 0.f));
            miniPressCover->setPosition(
                Vec2(static_cast<float>(opponentMiniX[i][j]), static_cast<float>(opponentMiniY[i][j])));
            miniPressCover->setVisible(true);
        }
    }
    // Tested after the minis so that it wins over them, and only while the button is visible.
    if (recordButton->isVisible() && inRect(RECORDS, x, y)) {
        touchedButton = RECORDS;
        showPress(RECORDS);
    }
    if (inRect(MY_SIXTH, x, y)) {
        touchedButton = MY_SIXTH;
        showPress(MY_SIXTH);
    }
    // A card wins over the minis it overlaps; an empty place's card still asks for the sheet of
    // the user index its row holds.
    for (const int code : {int{SHEET_LAST}, SHEET_LAST + 10, SHEET_LAST + 20}) {
        if (inRect(code, x, y)) {
            touchedButton = code;
            return true;
        }
    }
    return true;
}

void ArenaScreen::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const int code = touchedButton;
    if (code == NONE) return;
    const Vec2 point = touch->getLocation();
    const float x = point.x - offset();
    const float y = point.y;
    if (isSheet(code)) {
        // A card is given up for good once the finger leaves it. Other buttons keep their code, so
        // sliding back onto them presses them again.
        if (!inRect(code, x, y)) touchedButton = NONE;
        return;
    }
    int i = 0;
    int j = 0;
    // The position settles the shared codes: MINI_FIRST + 2 counts as opponent 0's mini only while
    // the finger is over that mini. Otherwise the player's own slot is tried through inRect().
    const bool opponentMini = miniOf(code, i, j) && opponentRanks[i] >= 1 && opponentMiniAt(i, j, x, y);
    const bool ownRect = code != RECORDS || recordButton->isVisible() ? inRect(code, x, y) : false;
    if (opponentMini) {
        miniPressCover->setPosition(Vec2(static_cast<float>(opponentMiniX[i][j]), static_cast<float>(opponentMiniY[i][j])));
        miniPressCover->setVisible(true);
        pressCover->setVisible(false);
    } else if (ownRect) {
        miniPressCover->setVisible(false);
        showPress(code);
    } else {
        hidePress(code);
    }
}

void ArenaScreen::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 point = touch->getLocation();
    const float x = point.x - offset();
    const float y = point.y;
    pressCover->setVisible(false);
    miniPressCover->setVisible(false);
    recordCaption->setColor(kCaptionText);
    const int code = touchedButton;
    // The code is copied and touchedButton cleared before anything is opened, so no press is left
    // over when an action pushes or pops a scene. The tints are restored here because hidePress()
    // is not called on release.
    if (code == HELP) helpButton->setColor(kWhite);
    if (code == RECORDS) recordButton->setColor(kWhite);
    touchedButton = NONE;
    if (code == NONE) return;
    int i = 0;
    int j = 0;
    // A press counts only if the finger lifts inside the area of the button it began on. The mini
    // test comes first because opponent 0's minis share their codes with the player's own slots.
    if (miniOf(code, i, j) && opponentRanks[i] >= 1 && opponentMiniAt(i, j, x, y)) {
        opponentGearPress(i, j);
    } else if (inRect(code, x, y)) {
        pressAction(code);
    }
}

void ArenaScreen::pressAction(int code) {
    switch (code) {
        case BACK: leave(); break;
        case HELP:
            sound.normalbuttonsound();
            saveData.setwhatpopupcnt(arena.helpTopic);
            openInformationPopup();
            break;
        case GOLD:
            sound.normalbuttonsound();
            resetMessage();
            openGoldBuyPopup();
            break;
        case DIAMONDS:
            sound.normalbuttonsound();
            saveData.setpopuptouchcnt(0);
            resetMessage();
            openDiaPopup();
            break;
        case RANKING:
            sound.normalbuttonsound();
            saveData.setwhatrankcnt(arena.arena);
            saveData.setsendrankcnt(arena.rankCode);
            // Nothing opens yet: stepRanking() waits for either code and opens the list only if
            // the reply's verdict is 1.
            startRequest(worldMode() ? 132 : 38);
            break;
        case ENTRY_ACTION: entryAction(); break;
        case FIGHT_FIRST:
        case FIGHT_FIRST + 1:
        case FIGHT_FIRST + 2: fight(code - FIGHT_FIRST); break;
        case RECORDS:
            sound.normalbuttonsound();
            if (worldMode()) {
                saveData.setwhatrankcnt(arena.arena);
                startRequest(136);
            } else {
                // Done before the request goes out, and only for arenas whose settings ask for it.
                if (arena.recordRankHandoff) saveData.setrealtempvalue3(currentRank);
                saveData.setvspuretouchcnt(arena.arena);
                startRequest(17);
            }
            break;
        case MY_SIXTH: ownGear(code); break;
        default:
            if (isSheet(code)) {
                openSheet(sheetOpponent(code));
            } else if (code >= MINI_FIRST && code < MINI_FIRST + 5) {
                ownGear(code);
            }
            break;
    }
}

// ----- actions --------------------------------------------------------------------------------

void ArenaScreen::leave() {
    sound.normalbuttonsound();
    resetMessage();
    // stepCurrency() skips 99 as it does 0, so this value stays in place instead of being reset to
    // 0 by the next tick.
    saveData.setmainvaluenew(99);
    if (saveData.getvspurebackbuttononoff() != kPushedByTown) {
        // The scene changes only when stepLeave() sees the reply. A pushed arena needs no new
        // scene and pops at once.
        startRequest(55);
    } else {
        engine::Director::getInstance()->popScene();
    }
}

void ArenaScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The guard is set to 3 below and stepBackGuard() takes one off each frame, so a repeated back
    // key is ignored until it has run down to 0.
    if (key != engine::KeyCode::KEY_BACK || saveData.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    resetMessage();
    saveData.setmainvaluenew(99);
    saveData.setbackbuttoncnt(3);
    if (saveData.getvspurebackbuttononoff() != kPushedByTown) {
        startRequest(55);
    } else if (saveData.getfullloadingcnt() <= 0) {
        engine::Director::getInstance()->popScene();
    }
}

void ArenaScreen::entryAction() {
    const bool world = worldMode();
    // With entries left the button refreshes the opponents, and without them it buys an entry. The
    // first place of a local arena gets message 53 instead of a refresh.
    if (entriesLeft >= 1) {
        if (currentRank == 1 && !world) {
            showMessage(53);
        } else {
            sound.normalbuttonsound();
            if (refreshWaitFrames != 0) {
                showMessage(118);
            } else {
                // The label shows frames / 60 + 1, so 179 starts at 3 where 180 would show 4.
                // stepRefreshWait() redraws as the count drops to 119, 59 and 0, which gives 2,
                // then 1, then the button again. This must be set before priceFunction() draws.
                refreshWaitFrames = 179;
                priceFunction();
                saveData.setvspuretouchcnt(arena.arena);
                // The refresh re-reads the tickets as well: two replies.
                if (world) startRequest(127);
                else startRequest(23, 2);
            }
        }
    }
    if (entriesLeft < 1 && buysMade < buyLimit) {
        if (saveData.getmydiavalue() < entryPrice) {
            showMessage(3);
        } else if (world) {
            saveData.setwhatrankcnt(arena.arena);
            // The reply is handled by stepWorldBuy(), which takes the tickets and the buys left
            // from GameManager and works out the next price.
            startRequest(135);
        } else {
            // Code 8 is shared with the gold purchase popup, and this value says which purchase is
            // meant. On success stepLocalBuy() takes entryPrice off the diamonds on the device.
            saveData.setwhatsendtouchcnt(arena.purchaseCode);
            startRequest(8);
        }
    } else if (static_cast<int64_t>(entriesLeft) == static_cast<int64_t>(buysMade) - buyLimit && !world) {
        sound.normalbuttonsound();
        saveData.setpopuptouchcnt(1);
        resetMessage();
        openDiaPopup();
    }
    priceFunction();
}

void ArenaScreen::fight(int r) {
    if (entriesLeft < 1 || cooldownLeft >= 1) {
        // The label that says why pulses: the entries, else the cool-down.
        pulsePhase = 0;
        // Scale and phase go back to the start, so a press during a running pulse begins a full
        // new one. Target 2 is the entries label and 1 the cool-down label, as stepLabelPulse()
        // reads them.
        pulseScale = 1.f;
        pulseTarget = entriesLeft < 1 ? 2 : 1;
        showMessage(entriesLeft < 1 ? 5 : 25);
        return;
    }
    sound.normalbuttonsound();
    fetchOpponent(r, true);
}

void ArenaScreen::openSheet(int r) {
    // Rank and name are stored before the request, because the reply only leads to the scene being
    // pushed. Neither entries nor the cool-down are checked: looking at a sheet costs nothing.
    saveData.setrankvalue(opponentRanks[r]);
    engine::SettingsStore::getInstance().setString("savrankinfor", opponentNames[r]);
    fetchOpponent(r, false);
}

// Opponent r's build, for a fight (5, across servers 129) or for its sheet (39, 128).
void ArenaScreen::fetchOpponent(int r, bool forFight) {
    // Read from the opponent table at the press, by the same column r that the drawn ranks, names
    // and levels use.
    const int userIndex = ArenaOpponentTable::value(ArenaOpponentTable::kUserIndexRow, r);
    saveData.settempranklv(opponentLevels[r]);
    if (worldMode()) {
        const int server = ArenaOpponentTable::value(ArenaOpponentTable::kServerRow, r);
        if (forFight) saveData.setLoseRecodeIndex(0);
        saveData.setsendvalue1(forFight ? arena.worldFightCode : arena.worldSheetCode);
        // Server and user index must stay untouched until the reply: fightFetched() reads both
        // values back to record the fight as pending.
        saveData.setsendvalue2(server);
        saveData.setsendvalue3(userIndex);
        GameManager::getInstance()->worldTargetServer = server;
        startRequest(forFight ? 129 : 128);
    } else {
        saveData.setsendvalue1(forFight ? arena.localFightCode : kSheetCode);
        // A local fight sends the opponent's rank here, while a sheet sends 0.
        saveData.setsendvalue2(forFight ? opponentRanks[r] : 0);
        saveData.setsendvalue3(userIndex);
        startRequest(forFight ? 5 : 39);
    }
}

void ArenaScreen::setOwnSet() {
    saveData.setsetitemgearing1(saveData.getwhatitemgearing1());
    saveData.setsetitemgearing2(saveData.getwhatitemgearing2());
    saveData.setsetitemgearing3(saveData.getwhatitemgearing3());
    // The sixth worn piece goes into set place 5. The auxiliary pieces 4 and 5 are not part of the
    // handed set, and setOpponentSet() keeps to the same layout.
    saveData.setsetitemgearing5(saveData.getwhatitemgearing6());
}

void ArenaScreen::setOpponentSet(int i) {
    saveData.setsetitemgearing1(opponentGearCodes[i][0]);
    saveData.setsetitemgearing2(opponentGearCodes[i][1]);
    saveData.setsetitemgearing3(opponentGearCodes[i][2]);
    saveData.setsetitemgearing5(opponentGearCodes[i][5]);
}

// A gear handed to its viewer: category 4 (auxiliary) to BookGearInformationPopup2, the others
// (their set pieces already handed) to BookGearInformationPopup3.
void ArenaScreen::viewGear(int code, int plus, int category) {
    // Categories 1 to 3 are the first three slots, 4 is either auxiliary slot and 5 is the sixth
    // slot. For any category but 4, call setOwnSet() or setOpponentSet() first, or the viewer is
    // given the set of the gear looked at before.
    saveData.settempganghwacnt(plus);
    sound.normalbuttonsound();
    saveData.setgeartouchcnt(code);
    saveData.settempvalue(category == 4 ? 0 : 1);
    saveData.setgeardeptouchcnt(category);
    if (category == 4) {
        openBookGearInformationPopup2();
    } else {
        openBookGearInformationPopup3();
    }
}

void ArenaScreen::ownGear(int code) {
    const int level = saveData.getmainlv();
    // A slot past the end of the list reads as 0, which the sixth slot below treats as empty.
    auto codeOf = [this](int s) { return s < static_cast<int>(myGearCodes.size()) ? myGearCodes[s] : 0; };
    if (code >= MINI_FIRST && code <= MINI_FIRST + 2) {
        const int s = code - MINI_FIRST;
        setOwnSet();
        viewGear(codeOf(s), saveData.getserverganghwa(s), s + 1);
    } else if (code == MINI_FIRST + 3 || code == MINI_FIRST + 4) {
        const bool fourth = code == MINI_FIRST + 3;
        const int worn = fourth ? saveData.getwhatitemgearing4() : saveData.getwhatitemgearing5();
        if (worn == 0) {
            // An empty slot answers by level: the fourth gives 36 up to level 6 and 38 from level
            // 7, the fifth gives 37 up to level 9 and 39 from level 10.
            if (fourth) showMessage(level <= 6 ? 36 : 38);
            else showMessage(level <= 9 ? 37 : 39);
            return;
        }
        const int s = fourth ? 3 : 4;
        viewGear(codeOf(s), saveData.getserverganghwa(s), 4);
    } else if (code == MY_SIXTH) {
        // The stage is tested before the gear, so up to stage 25 the message is 126 even if a code
        // is present.
        if (saveData.getnowstage() <= 25) {
            showMessage(126);
        } else if (codeOf(5) == 0) {
            showMessage(127);
        } else {
            resetMessage();
            setOwnSet();
            viewGear(codeOf(5), saveData.getserverganghwa(5), 5);
        }
    }
}

void ArenaScreen::opponentGearPress(int i, int k) {
    const int code = opponentGearCodes[i][k];
    // Each opponent has a row of its own, counted from kPlusRow, with the slot as the column.
    const int plus = ArenaOpponentTable::value(ArenaOpponentTable::kPlusRow + i, k);
    if (k == 3 || k == 4) {
        saveData.setgeartouchcnt(code);
        if (code == 0) {
            showMessage(k == 3 ? 38 : 39);
            return;
        }
        viewGear(code, plus, 4);
        return;
    }
    if (k == 5 && code == 0) {
        showMessage(128);
        return;
    }
    setOpponentSet(i);
    // Slots 0 to 2 become categories 1 to 3. Slot 5 becomes category 5, not 6, because both
    // auxiliary slots share category 4.
    viewGear(code, plus, k == 5 ? 5 : k + 1);
}

// ----- the entry action area -------------------------------------------------------------------

void ArenaScreen::priceFunction() {
    // Runs before the drawing, so showPrice() works on what it leaves in the fields. Code that
    // changes entries, buys or waits calls priceFunction() to bring the area up to date.
    serverFunction();
    showPrice();
}

void ArenaScreen::showPrice() {
    // Hidden first, because only the branch for a running refresh wait shows it again. The
    // branches below cover entries left, none left but buys remaining, and neither. Each must set
    // the visibility of every part, since the labels keep their state from the last draw.
    refreshWaitLabel->setVisible(false);
    engine::Label* first = actionCaptionLabels[0];
    engine::Label* second = actionCaptionLabels[1];
    if (entriesLeft >= 1) {
        buyPriceLabel->setVisible(false);
        buyCountLabel->setVisible(false);
        second->setVisible(false);
        if (refreshWaitFrames < 1) {
            first->initWithTTF(text("globalstr1340"), font(), 24.f);
            first->setAnchorPoint(Vec2(0.f, 0.5f));
            first->setPosition(Vec2(846.f, 60.f));
            first->setVisible(true);
            entryActionButton->setVisible(true);
            entryActionButton->setTexture("Popup/pvprefresh.png");
            entryActionButton->setAnchorPoint(Vec2(0.f, 0.f));
        } else {
            first->setVisible(false);
            entryActionButton->setVisible(false);
            refreshWaitLabel->initWithTTF(TextFormat::fill(text("globalstr828"), {refreshWaitFrames / 60 + 1}), font(),
                                          24.f);
            refreshWaitLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
            refreshWaitLabel->setVisible(true);
        }
    } else if (buysMade < buyLimit) {
        first->initWithTTF(text("globalstr1338"), font(), 24.f);
        first->setAnchorPoint(Vec2(1.f, 0.5f));
        first->setPosition(Vec2(946.f, 77.f));
        first->setVisible(true);
        second->setVisible(false);
        entryActionButton->setVisible(true);
        entryActionButton->setTexture("Popup/pvpbuydia.png");
        entryActionButton->setAnchorPoint(Vec2(0.f, 0.f));
        buyPriceLabel->setVisible(true);
        char buys[48];
        // Shows the buys that remain, not those made: 2 made of 5 reads "(3 / 5)". Two ints of any
        // size fit the buffer.
        std::snprintf(buys, sizeof buys, "(%i / %i)", buyLimit - buysMade, buyLimit);
        buyCountLabel->setString(buys);
        buyCountLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        buyCountLabel->setColor(kCaptionText);
        buyCountLabel->setVisible(true);
    } else {
        ResultCardRules::fitLabel(first, text("globalstr1389"), font(), 19.f, 300.f);
        ResultCardRules::fitLabel(second, text("globalstr1369"), font(), 20.f, 300.f);
        first->setAnchorPoint(Vec2(0.5f, 0.5f));
        second->setAnchorPoint(Vec2(0.5f, 0.5f));
        first->setPosition(Vec2(931.f, 76.f));
        second->setPosition(Vec2(931.f, 46.f));
        first->setVisible(true);
        second->setVisible(true);
        entryActionButton->setVisible(false);
        buyPriceLabel->setVisible(false);
        buyCountLabel->setVisible(false);
        if (worldMode()) {
            // Across servers only the first line is shown, so it moves from y 76 to the middle of
            // the area.
            first->setPosition(Vec2(931.f, 60.f));
            second->setVisible(false);
        }
    }
    // Done after the branches so that both lines get the same look whichever branch wrote them.
    for (engine::Label* line : actionCaptionLabels) {
        line->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        line->setColor(kCaptionText);
    }
    buyPriceLabel->setString(std::to_string(entryPrice));
    outlined(buyPriceLabel);
    const std::string cooldown =
        cooldownLeft < 1 ? text("globalstr829") : TextFormat::fill(text("globalstr830"), {cooldownLeft});
    ResultCardRules::fitLabel(cooldownLabel, cooldown, font(), arena.cooldownStartSize, 170.f);
    outlined(cooldownLabel);
    char entries[48];
    // The 5 is fixed text and does not follow buyLimit. The count is not capped, so 7 entries read
    // "(7 / 5)".
    std::snprintf(entries, sizeof entries, "(%i / 5)", entriesLeft);
    entriesLabel->setString(entries);
    outlined(entriesLabel);
}
