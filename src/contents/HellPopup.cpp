/*
 * Takes the player from the hell hub into the hell battle in steps that meet through SaveData.
 * enter() stores the content code and starts the entry request, and ownAnswers() books the verdict
 * and opens the loading popup. Once the loading count reads 1, a later pass fades out and
 * goToHellScene() replaces the scene.
 */
#include "contents/HellPopup.h"

#include <limits>

#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "battle/ResultLinks.h"
#include "core/GameManager.h"
#include "core/NumberComma.h"
#include "core/TextFormat.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "net/ServerWait.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kEntry = 5;
constexpr int kRefused = 10000;

}  // namespace

const HubTwin HellPopup::kTwin = {
    "HellPopup", CONTENTS_HELL, 8, 9, false,
    "Popup/hellpopup.png", "Popup/hellpopup.png",
    "globalstr167", "globalstr167",
    "globalstr1300", "globalstr1300",
    "globalstr1283", "globalstr1283",
    5, 6, 8, 23.f, 191.f, true,
};

HellPopup* HellPopup::create() { return engine::createNode<HellPopup>(); }

void HellPopup::numbercommaFunction(int value) { textBuffer = NumberComma::text(value); }

std::string HellPopup::bestText() {
    const int64_t best = bestRecord;
    // numbercommaFunction() takes an int, so the 64-bit record is clamped first: a best of
    // 3,000,000,000 shows as 2,147,483,647 instead of a wrapped number.
    numbercommaFunction(best > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                        : best < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                                 : static_cast<int>(best));
    return TextFormat::fill(GameManager::getInstance()->getLanguageString("globalstr172"), {textBuffer});
}

void HellPopup::enter() {
    savedata.setsendvalue1(CONTENTS_HELL);
    startRequest(kEntry);
}

void HellPopup::ownAnswers() {
    if (ScreenRequests::isDone(kEntry)) {
        ServerWait::clear();
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == 1) {
            // An entry is taken off only on verdict 1, from the hub's own count and from the
            // stored one, so both stay equally far down.
            --entriesLeft;
            savedata.settodaycontentsuse(CONTENTS_HELL, savedata.gettodaycontentsuse(CONTENTS_HELL) - 1);
            ResultLinks::addLoadingPopup(this, engine::Vec2(0.f, 0.f));
        } else {
            showAlarm(verdict == kRefused ? 191 : 70);
        }
    }
    if (savedata.getloadingcnt() == 1) {
        // Reset before the fade, so that later passes do not start it again.
        savedata.setloadingcnt(0);
        LoadingPopup::fadeToBattle(this, [this] { goToHellScene(); });
    }
}

void HellPopup::goToHellScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_HELL);
}
