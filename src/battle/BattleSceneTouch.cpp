// Touches on the battlefield: a finger held on a buff icon opens the buff's information panel
// beside the icon row; lifting it closes the panel. The battle layer claims every touch.
#include "battle/BattleScene.h"
#include "battle/IngameSpecialInformationPopup.h"
#include "core/GameManager.h"
#include "engine/input/Touch.h"

namespace {

constexpr int kPitch = 65;
constexpr float kBandLow = 570.f;
constexpr float kBandHigh = 680.f;

}  // namespace

bool BattleScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch) return true;
    // In the pure arena no icon answers while a skill plays.
    if (battletype != BATTLE_TYPE_PUREARENA || savedata.getskilluseonoff() == 0) TouchBeganData(touch->getLocation());
    return true;
}

void BattleScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void BattleScene::onTouchEnded(engine::Touch*, engine::Event*) {
    if (savedata.getbufftouchcnt() != 0) savedata.setbufftouchcnt(0);
}

void BattleScene::TouchBeganData(engine::Vec2 location) {
    const int x = static_cast<int>(location.x) - GameManager::getInstance()->winWidthOffset;
    const float y = location.y;
    if (y < kBandLow || y > kBandHigh) return;
    // The hero's row runs from the left edge to the right, the enemy's from the right edge back.
    for (int row = 0; row < 2; ++row) {
        for (int j = 0; j < 9; ++j) {
            const int left = row == 0 ? 8 + kPitch * j : 1208 - kPitch * j;
            if (x < left || x > left + 64) continue;
            const int v = bufficonslot[row][j];
            if (v == 0) continue;
            if (battletype == BATTLE_TYPE_ARENA) savedata.setrealbufftouchcnt(skill5step[row]);
            savedata.setbufftouchcnt(v > 1000 ? v - 1000 : v);
            bufficontouchFunction(row + 1, row == 0 ? 75 + kPitch * j : 955 - kPitch * j);
            return;
        }
    }
}

void BattleScene::bufficontouchFunction(int side, int x) {
    if (side != 1 && side != 2) return;
    IngameSpecialInformationPopup* popup = IngameSpecialInformationPopup::create();
    if (!popup) return;  // a panel that cannot be built shows nothing
    popup->setAnchorPoint(side == 1 ? engine::Vec2(0.f, 0.f) : engine::Vec2(1.f, 0.f));
    popup->setPosition(static_cast<float>(x), 0.f);
    addChild(popup, 99999);
}
