// The per-tick animations of the buff rows and the floating numbers: the timer cover that grows
// over each buff icon as its effect's seconds run out, the buff names rising over the fighters,
// and the passive numbers popping out and fading.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kCover = "ButtonCover/passivebongincover2.png";
constexpr float kCoverSize = 70.f;

// Clamping comes before the narrowing, as a value such as 300 would otherwise wrap round to 44.
uint8_t opacityOf(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Cuts a place's cover to a height; the picture is loaded once per cover.
void setCover(engine::Sprite* cover, float height) {
    // A place without a cover is skipped. The path test tells a cover that already holds the
    // picture from one that doesn't; the first only gets a new cut, which avoids loading the file
    // on each tick.
    if (!cover) return;
    const engine::Rect rect(0.f, 0.f, kCoverSize, height);
    const engine::Texture2D* texture = cover->getTexture();
    if (!texture || texture->getPath() != kCover) {
        cover->initWithFile(kCover, rect);
        // Anchored at the lower left corner, so a change of height moves the top edge only.
        cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        cover->setPosition(0.f, 0.f);
    } else {
        cover->setTextureRect(rect);
    }
    cover->setVisible(true);
}

// Looks through both icon lists, nine places each, and covers every place holding this id, so an
// icon shown in both lists stays in step. The pool is requested first because the covers are used
// right after it.
void coverPlaces(BattleScene& b, int id, float height) {
    b.makePool(BattleScene::POOL_BUFF_ICONS);
    for (int list = 0; list < 2; ++list) {
        for (int j = 0; j < 9; ++j) {
            if (b.bufficonslot[list][j] == id) setCover(b.bufficoncover[list][j], height);
        }
    }
}

}  // namespace

// Works record by record: the seconds give the full time, getskilltimecntFunction the icon, and
// the elapsed share the height. Records without running time or icon are passed over.
void BattleScene::buffdelayFunction() {
    for (int r = 0; r < 28; ++r) {
        // Most records have no effect running: their icon is not looked up.
        const int seconds = mypassivetime[r];
        if (seconds <= 0) continue;
        const int id = getskilltimecntFunction(r);
        if (id == 0) continue;
        const float elapsed = mypassiveelapsed[r];
        // After 10 of 20 seconds the cover is 35 px high, and at 20 it reaches the full 70. Past
        // the end it drops to 0, which bares the icon. The division is sound because records with
        // 0 seconds were skipped above.
        float h = elapsed <= static_cast<float>(seconds) ? elapsed * kCoverSize / static_cast<float>(seconds) : 0.f;
        coverPlaces(*this, id, std::min(h, kCoverSize));
    }

    // The enemy's timers show where its effects can run: against fighters, stage and cave
    // monsters and monster records.
    if (!battlecombat::isOneOf(battletype, {1, 2, 6, 10, 77, 99}) && !monsterinfo) return;
    for (int r = 0; r < 28; ++r) {
        const int seconds = sangdepassivetime[r];
        if (seconds <= 0) continue;
        const int id = getskilltimecntFunction(r);
        if (id == 0) continue;
        const float elapsed = sangdepassiveelapsed[r];
        const int perSecond = 70 / seconds;
        float h = elapsed <= static_cast<float>(seconds) ? elapsed * static_cast<float>(perSecond) : 0.f;
        // Enemy icons carry the same id plus 1000, so icon 9 is looked up as 1009 and the own
        // side's icon is not covered by mistake.
        coverPlaces(*this, 1000 + id, std::min(h, kCoverSize));
    }
}

// Moves the three name slots of each side one step. Fading starts on tick 90; from an opacity of
// 255 a name is gone on tick 102.
void BattleScene::charbuffFunction() {
    const bool texts = isTextLanguage();
    const bool dragon = battlecombat::dragonLayout(*this);
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 3; ++i) {
            if (bufftitleon[side][i] != 1) continue;
            const int before = bufftitletick[side][i];
            bufftitletick[side][i] += 1;
            if (bufftitlescale[side][i] < 1.f) bufftitlescale[side][i] += 0.1f;
            if (before >= 89) bufftitleopacity[side][i] -= 20;
            engine::Node* node = texts ? static_cast<engine::Node*>(bufftitlelabel[side][i])
                                       : static_cast<engine::Node*>(bufftitlesprite[side][i]);
            if (bufftitleopacity[side][i] <= 0) {
                bufftitleopacity[side][i] = 0;
                bufftitleon[side][i] = 0;
                if (node) node->setVisible(false);
            }
            // The stack value shifts a name so that several can stand above each other. With stack
            // 0 it goes from 454 to 530 in 20 ticks. In the dragon layout the own side's height is
            // then overwritten, running from 404 to 480.
            if (bufftitlerise[side][i] < 80) {
                if (node) node->setPositionY(static_cast<float>(bufftitlerise[side][i] + bufftitlestack[side][i] + 454));
                bufftitlerise[side][i] += 4;
                if (dragon && side == 0 && node) {
                    node->setPositionY(static_cast<float>(bufftitlerise[side][i] + bufftitlestack[side][i] + 400));
                }
            }
            if (node) {
                node->setOpacity(opacityOf(bufftitleopacity[side][i]));
                node->setScale(bufftitlescale[side][i]);
            }
        }
    }
}

// Each slot runs through phases: 1 shrinks the number to its normal size, 2 holds and then fades
// it, 0 is idle. A number must be started with a scale above 1, because only the shrinking leads
// on to phase 2.
void BattleScene::passivedamageFunction() {
    for (int i = 0; i < 7; ++i) {
        for (int side = 0; side < 2; ++side) {
            // These are references into the side's own arrays, so the changes below are kept for
            // the next tick.
            int& phase = (side == 0 ? mypassivenumberphase : sangdepassivenumberphase)[i];
            float& scale = (side == 0 ? mypassivenumberscale : sangdepassivenumberscale)[i];
            int& ticks = (side == 0 ? mypassivenumbertick : sangdepassivenumbertick)[i];
            int& opacity = (side == 0 ? mypassivenumberopacity : sangdepassivenumberopacity)[i];
            engine::Label* label = (side == 0 ? mypassivenumberlabel : sangdepassivenumberlabel)[i];
            engine::Sprite* sign = (side == 0 ? mypassivenumbersign : sangdepassivenumbersign)[i];
            if (phase == 1 && scale > 1.f) {
                scale -= 0.2f;
                // Repeated steps of 0.2 rarely land on 1 exactly, so the scale is set to it. The
                // new phase takes effect in this same tick, which already counts as the first of
                // the hold.
                if (scale <= 1.f) {
                    scale = 1.f;
                    phase = 2;
                }
                if (label) label->setScale(scale);
            }
            if (phase != 2) continue;
            const int before = ticks;
            ticks += 1;
            // The fade begins on the 35th tick of phase 2. From 255 it takes 13 steps, so the
            // number and its sign vanish on the 47th.
            if (before >= 34) opacity -= 20;
            if (opacity < 1) {
                opacity = 0;
                phase = 0;
                if (label) label->setVisible(false);
                if (sign) sign->setVisible(false);
            }
            if (label) label->setOpacity(opacityOf(opacity));
            if (sign) sign->setOpacity(opacityOf(opacity));
        }
    }
}
