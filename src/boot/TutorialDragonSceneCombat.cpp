// The dragon battle's ordinary combat: the fighter's motion states, the normal hits of both sides,
// the floating numbers and flashes, the captions over the sides and the buff icons.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "boot/BuffInformation.h"
#include "boot/TutorialDragonScene.h"
#include "core/GameManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

// Fighter states.
constexpr int kWaiting = 0;
constexpr int kReady = 1;
constexpr int kDragonDown = 2;
constexpr int kFighterDown = 3;
constexpr int kSetRevival = 5;
constexpr int kSkillRevival = 6;
constexpr int kFighting = 999;
constexpr int kOver = 888;

// Caption texts over a side, by buff kind.
struct Caption {
    int kind;
    const char* key;
    uint8_t r, g, b;
};

constexpr Caption kCaptions[17] = {
    {5, "globalstr1186", 140, 100, 190},  {9, "globalstr1187", 255, 234, 0},   {10, "globalstr1188", 140, 100, 190},
    {17, "globalstr1189", 255, 234, 0},   {24, "globalstr1190", 255, 234, 0},  {25, "globalstr1191", 140, 100, 190},
    {29, "globalstr1192", 80, 255, 255},  {31, "globalstr1193", 255, 234, 0},  {32, "globalstr1187", 220, 0, 0},
    {34, "globalstr1194", 60, 237, 67},   {35, "globalstr1195", 220, 0, 0},    {36, "globalstr1196", 80, 255, 255},
    {37, "globalstr1197", 80, 255, 255},  {38, "globalstr1198", 80, 255, 255}, {39, "globalstr1199", 80, 255, 255},
    {40, "globalstr1200", 60, 237, 67},   {41, "globalstr1685", 60, 237, 67},
};

// The buff kind each effect slot stands for (0 for the others).
constexpr int kSlotKinds[28] = {5, 9, 10, 0, 0, 0, 17, 20, 0, 22, 24, 25, 0, 27,
                                0, 30, 0, 0, 0, 340, 310, 320, 330, 350, 31, 32, 34, 35};

void play(skeleton::SkeletonAnimation* body, const char* animation) {
    if (body) body->setAnimation(0, animation, true);
}

std::string digits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

// Steps 2 to 5 of a hit: the base with its spread, the critical, at least 1, nothing from a
// fallen attacker. `critical` tells the number which pictures to take.
int rollHit(int attackValue, int defenceValue, int critRate, int attackerHp, bool& critical) {
    int base = attackValue - std::max(defenceValue, 0);
    const int coin = std::rand() % 2;
    if (base >= 10) {
        const int tenth = base / 10;
        if (coin == 0) base += std::rand() % tenth;
        else base -= std::rand() % tenth;
    }
    critical = std::rand() % 100 < critRate;
    if (critical) base *= 2;
    int damage = std::max(base, 1);
    if (attackerHp < 1) damage = 0;
    return damage;
}

}  // namespace

// ----- Motion ---------------------------------------------------------------------------------

void TutorialDragonScene::endRunningBuffs() {
    for (int slot = 0; slot < 28; ++slot) {
        if (effectState[slot] != 0) effectElapsed[slot] = 99999;
    }
}

void TutorialDragonScene::motionFunction() {
    if (fighterState == kWaiting) {
        approachTimer += 1;
        if (approachTimer >= 150) {
            fighterState = kReady;
            fighterTimer = 0;
        }
    }
    if (fighterState == kReady) {
        fighterTimer += 1;
        if (fighterTimer >= 30) {
            fighterState = kFighting;
            fighterTimer = 0;
            fighter->setTimeScale(attackSpeed[0]);
            play(fighter, "attackset3");
        }
    }
    if (fighterState == kFighterDown) {
        if (fighterTimer == 0) {
            savedata.setskillmovestoponoff(1);
            endRunningBuffs();
            play(fighter, "dead");
            fighter->setTimeScale(1.f);
            play(dragon, "breath_end");
        }
        fighterTimer += 1;
        if (fighterTimer >= 180) {
            fighterState = kOver;
            fighterTimer = 0;
            savedata.setgameovercnt(1);
            savedata.setwhatfightcnt(1001);
            savedata.setdrahellnowvalue(static_cast<double>(100000000 - hp[1]));
        }
    }
    if (fighterState == kSetRevival) {
        if (fighterTimer == 0) {
            endRunningBuffs();
            play(fighter, "dead");
            fighter->setTimeScale(1.f);
        }
        fighterTimer += 1;
        if (fighterTimer == 60) {
            sound.passivehealsound();
            effectState[14] = 1;
            special29On = 0;
            effectElapsed[14] = effectFrameX[14] = effectTick[14] = 0;
            effectSprite[14]->setLocalZOrder(effectZ + 901);
            effectZ += 1;
            effectSprite[14]->initWithFile("Effect/29.png", engine::Rect(0.f, 0.f, 298.f, 191.5f));
            effectSprite[14]->setScale(2.f);
            effectSprite[14]->setVisible(true);
            const int heal = static_cast<int>(static_cast<float>(special29Value) / 100.f * static_cast<float>(maxHp[0]));
            healState[5] = 1;
            healAge[5] = 0;
            healOpacity[5] = 255;
            healScale[5] = 2.5f;
            healLabel[5]->initWithCharMap("Ingame/healnumber.png", 24, 30, '0');
            healLabel[5]->setString(digits(heal));
            healLabel[5]->setAdditionalKerning(-3.f);
            healLabel[5]->setVisible(true);
            healLabel[5]->setScale(2.5f);
            healLabel[5]->setOpacity(255);
            healLabel[5]->setPosition(575.f, 350.f);
            healSign[5]->setPosition(565.f - healLabel[5]->getContentSize().width / 2.f, 350.f);
            healSign[5]->setVisible(true);
            healSign[5]->setOpacity(255);
            hp[0] = heal;
            myhpFunction();
        }
        // The healed fighter gets up a second after the revival and fights on, instead of lying
        // in its fall for good.
        if (fighterTimer >= 120) {
            effectState[14] = 0;
            effectSprite[14]->setVisible(false);
            play(fighter, "idle");
            fighterState = kReady;
            fighterTimer = 0;
        }
    }
    if (fighterState == kSkillRevival && fighterTimer == 0) {
        endRunningBuffs();
        play(fighter, "dead");
        fighter->setTimeScale(1.f);
        fighterTimer = 1;
    }
    if (savedata.getanimationcnt2() == 5) {
        sound.passive26sound();
        play(dragon, "breath");
        savedata.setanimationcnt2(0);
    }
    if (fighterState == kFighting) {
        if (savedata.getfightcnt() != 1) savedata.setfightcnt(1);
        if (savedata.getanimationcnt1() == 1) {
            myattackFunction();
            savedata.setanimationcnt1(0);
        }
        if (savedata.getanimationcnt2() == 1) {
            sangdeattackFunction();
            savedata.setanimationcnt2(0);
        }
    }
}

// ----- Normal hits ----------------------------------------------------------------------------

void TutorialDragonScene::myattackFunction() {
    sound.sword1sound();
    bool critical = false;
    const int damage = rollHit(attack[0], defence[1], critRate[0], hp[0], critical);
    whiteHp[1] = hp[1];
    hp[1] -= damage;
    whiteStep[1] = static_cast<float>(damage) / 20.f;
    if (hp[1] < 1 && fighterState != kOver) {
        fighterTimer = 0;
        hp[1] = 0;
        fighterState = kDragonDown;
    }
    showDamageNumber(1, damage, critical);
    sangdehpFunction();
    startHitFlash();
}

void TutorialDragonScene::sangdeattackFunction() {
    sound.sword2sound();
    bool critical = false;
    const int damage = rollHit(attack[1], defence[0], critRate[1], hp[1], critical);
    whiteHp[0] = hp[0];
    hp[0] -= damage;
    whiteStep[0] = static_cast<float>(damage) / 20.f;
    if (hp[0] <= 0) {
        fighterTimer = 0;
        hp[0] = 0;
        switch (special29On) {
            case 0: fighterState = kFighterDown; break;
            case 1: fighterState = kSetRevival; special29On = 0; break;
            case 2: fighterState = kSkillRevival; special29On = 1; break;
            case 3: fighterState = kSkillRevival; special29On = 0; break;
            default: break;
        }
    }
    showDamageNumber(0, damage, critical);
    myhpFunction();
}

void TutorialDragonScene::showDamageNumber(int row, int damage, bool critical) {
    damageSlot[row] = (damageSlot[row] + 1) % 10;
    const int slot = damageSlot[row];
    damageZ[row] += 1;
    engine::Label* label = damageLabel[row][slot];
    engine::Sprite* sign = damageSign[row][slot];
    label->setLocalZOrder(damageZ[row]);
    if (critical) {
        sign->initWithFile("Ingame/cridamageminus.png");
        label->initWithCharMap("Ingame/cridamagenumber.png", 26, 33, '0');
        label->setAdditionalKerning(-4.f);
    } else {
        sign->initWithFile("Ingame/damageminus.png");
        label->initWithCharMap("Ingame/damagenumber.png", 24, 30, '0');
        label->setAdditionalKerning(-3.f);
    }
    label->setString(digits(damage));
    label->setOpacity(static_cast<uint8_t>(damageOpacity[row][slot]));
    label->setVisible(true);
    sign->setVisible(true);
    damageOn[row][slot] = 1;
    damageX[row][slot] = (row == 0 ? 515 : 795) + std::rand() % 30;
    damageY[row][slot] = 400;
}

void TutorialDragonScene::damageFunction() {
    for (int row = 0; row < 2; ++row) {
        for (int slot = 0; slot < 10; ++slot) {
            if (damageOn[row][slot] != 1) continue;
            engine::Label* label = damageLabel[row][slot];
            engine::Sprite* sign = damageSign[row][slot];
            damageAge[row][slot] += 1;
            damageY[row][slot] += 2;
            if (damageScale[row][slot] > 1.f) {
                damageScale[row][slot] =
                    static_cast<float>(std::max(static_cast<double>(damageScale[row][slot]) - 0.2, 1.0));
                label->setScale(damageScale[row][slot]);
            }
            if (damageAge[row][slot] >= 35) {
                damageY[row][slot] += 5;
                damageOpacity[row][slot] = std::max(damageOpacity[row][slot] - 20, 0);
                label->setOpacity(static_cast<uint8_t>(damageOpacity[row][slot]));
                sign->setOpacity(static_cast<uint8_t>(damageOpacity[row][slot]));
            }
            const float x = static_cast<float>(damageX[row][slot] + (row == 1 ? shakeX : 0));
            const float y = static_cast<float>(damageY[row][slot]);
            label->setPosition(x, y);
            sign->setPosition(x - 5.f - label->getContentSize().width / 2.f, y);
            if (damageY[row][slot] >= 500) {
                damageScale[row][slot] = 2.5f;
                damageOpacity[row][slot] = 205;
                damageAge[row][slot] = 0;
                label->setVisible(false);
                sign->setVisible(false);
                damageOn[row][slot] = 0;
            }
        }
    }
}

void TutorialDragonScene::startHitFlash() {
    hitSlot[0] = (hitSlot[0] + 1) % 20;
    const int k = hitSlot[0];
    engine::Sprite* flash = hitEffect[0][k];
    flash->setLocalZOrder(effectZ + 901);
    effectZ += 1;
    flash->initWithFile("Effect/a3.png", engine::Rect(0.f, 0.f, 447.f, 98.f));
    flash->setVisible(true);
    const int x = 795 + std::rand() % 20;
    const int y = 220 + std::rand() % 130;
    flash->setPosition(static_cast<float>(x + shakeX), static_cast<float>(y));
    flash->setRotation(static_cast<float>(std::rand() % 60 - 30));
    hitOn[0][k] = 1;
    hitDelay[0][k] = 0;
    hitFrame[0][k] = 0;
}

void TutorialDragonScene::attackeffectFunction() {
    for (int pool = 0; pool < 2; ++pool) {
        for (int k = 0; k < 20; ++k) {
            if (hitOn[pool][k] != 1) continue;
            const int before = hitDelay[pool][k];
            hitDelay[pool][k] += 1;
            if (before < 5) continue;  // the frame shown stays
            hitFrame[pool][k] += 1;
            hitDelay[pool][k] = 0;
            if (hitFrame[pool][k] >= 4) {
                hitFrame[pool][k] = 0;
                hitOn[pool][k] = 0;
                hitEffect[pool][k]->setVisible(false);
            }
            hitEffect[pool][k]->setTextureRect(
                engine::Rect(447.f * static_cast<float>(hitFrame[pool][k]), 0.f, 447.f, 98.f));
        }
    }
}

// ----- Special numbers and captions ------------------------------------------------------------

void TutorialDragonScene::passivedamageFunction() {
    for (int k = 0; k < 7; ++k) {
        if (healState[k] == 1) {
            if (healScale[k] > 1.f) {
                healScale[k] -= 0.2f;
                healLabel[k]->setScale(healScale[k]);
            }
            if (healScale[k] <= 1.f) {
                healScale[k] = 1.f;
                healState[k] = 2;
            }
        } else if (healState[k] == 2) {
            const int before = healAge[k];
            healAge[k] += 1;
            if (before >= 34) {
                healOpacity[k] -= 20;
                if (healOpacity[k] <= 0) {
                    healOpacity[k] = 0;
                    healState[k] = 0;
                    healLabel[k]->setVisible(false);
                    healSign[k]->setVisible(false);
                }
            }
            healLabel[k]->setOpacity(static_cast<uint8_t>(healOpacity[k]));
            healSign[k]->setOpacity(static_cast<uint8_t>(healOpacity[k]));
        }
    }
}

void TutorialDragonScene::charfirstbuffFunction(int side, int kind) {
    if (side < 0 || side > 1) return;
    GameManager* gm = GameManager::getInstance();
    const bool texts = textLanguage(gm->language);
    captionZ[side] += 1;
    const int slot = captionSlot[side];
    engine::Node* node = texts ? static_cast<engine::Node*>(buffText[side][slot])
                               : static_cast<engine::Node*>(buffTextImage[side][slot]);
    captionRise[side][slot] = 0;
    captionOn[side][slot] = 1;
    captionOpacity[side][slot] = 255;
    captionScale[side][slot] = 0.f;
    captionAge[side][slot] = 0;
    captionLift[side][slot] = 0;
    if (texts) {
        const Caption* caption = nullptr;
        for (const Caption& c : kCaptions) {
            if (c.kind == kind) caption = &c;
        }
        if (engine::Label* label = buffText[side][slot]) {
            label->setString(caption ? gm->getLanguageString(caption->key) : std::string());
            if (caption) label->setTextColor(engine::Color4B(caption->r, caption->g, caption->b, 255));
        }
    } else if (engine::Sprite* image = buffTextImage[side][slot]) {
        image->initWithFile(gm->getLanguageString2("Ingame", "char" + std::to_string(kind) + ".png"));
    }
    if (node) {
        node->setLocalZOrder(captionZ[side]);
        node->setScale(0.f);
        node->setVisible(true);
    }
    const int prev = (slot + 2) % 3;
    const int beforePrev = (prev + 2) % 3;
    if (captionOn[side][prev] == 1) {
        if (captionLift[side][prev] == 0 && captionOpacity[side][prev] > 150) {
            captionLift[side][slot] = 37;
        } else if (captionLift[side][prev] == 37 && captionOpacity[side][beforePrev] > 150) {
            captionLift[side][slot] = 74;
        }
    }
    captionSlot[side] = (slot + 1) % 3;
}

void TutorialDragonScene::charbuffFunction() {
    const bool texts = textLanguage(GameManager::getInstance()->language);
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 3; ++slot) {
            if (captionOn[side][slot] != 1) continue;
            engine::Node* node = texts ? static_cast<engine::Node*>(buffText[side][slot])
                                       : static_cast<engine::Node*>(buffTextImage[side][slot]);
            const int age = captionAge[side][slot];
            captionAge[side][slot] += 1;
            if (captionScale[side][slot] < 1.f) {
                captionScale[side][slot] = static_cast<float>(static_cast<double>(captionScale[side][slot]) + 0.1);
            }
            if (age > 88) {
                captionOpacity[side][slot] -= 20;
                if (captionOpacity[side][slot] <= 0) {
                    captionOpacity[side][slot] = 0;
                    captionOn[side][slot] = 0;
                    if (node) node->setVisible(false);
                }
            }
            if (captionRise[side][slot] < 80) {
                const int rise = captionRise[side][slot];
                captionRise[side][slot] += 4;
                if (node) {
                    node->setPositionY(static_cast<float>(rise + captionLift[side][slot] + (side == 0 ? 404 : 454)));
                }
            }
            if (node) {
                node->setOpacity(static_cast<uint8_t>(captionOpacity[side][slot]));
                node->setScale(captionScale[side][slot]);
            }
        }
    }
}

// ----- Buff icons -----------------------------------------------------------------------------

int TutorialDragonScene::getskilltimecntFunction(int slot) const {
    if (slot < 0 || slot >= 28) return 0;
    return kSlotKinds[slot];
}

void TutorialDragonScene::bufficonFunction() {
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 9; ++k) {
            engine::Sprite* icon = buffIcon[row][k];
            icon->setVisible(false);
            const int kind = buffIconKind[row][k];
            if (kind <= 0) continue;
            const int picture = kind >= 1000 ? kind - 1000 : kind;
            icon->initWithFile("Item/6/" + std::to_string(picture) + ".png");
            icon->setAnchorPoint(engine::Vec2(static_cast<float>(row), 0.f));
            icon->setVisible(true);
            if (row == 0) icon->setPosition(10.f + 65.f * static_cast<float>(k), 595.f);
        }
    }
}

void TutorialDragonScene::buffdelayFunction() {
    for (int slot = 0; slot < 28; ++slot) {
        if (effectDuration[slot] <= 0) continue;
        const int kind = getskilltimecntFunction(slot);
        const float height = std::min(
            70.f * static_cast<float>(effectElapsed[slot]) / static_cast<float>(effectDuration[slot] * 60), 70.f);
        for (int row = 0; row < 2; ++row) {
            for (int k = 0; k < 9; ++k) {
                if (buffIconKind[row][k] != kind) continue;
                engine::Sprite* cover = buffIconCover[row][k];
                cover->initWithFile("ButtonCover/passivebongincover2.png", engine::Rect(0.f, 0.f, 70.f, height));
                cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
            }
        }
    }
}

void TutorialDragonScene::numbercommaFunction(int value) {
    auto group = [](int part) {
        char text[16];
        if (part >= 100) std::snprintf(text, sizeof text, "%i", part);
        else if (part >= 10) std::snprintf(text, sizeof text, "0%i", part);
        else std::snprintf(text, sizeof text, "00%i", part);
        return std::string(text);
    };
    char text[40];
    if (value <= 999) {
        std::snprintf(text, sizeof text, "%i", value);
    } else if (value <= 999999) {
        std::snprintf(text, sizeof text, "%i,%s", value / 1000, group(value % 1000).c_str());
    } else {
        std::snprintf(text, sizeof text, "%i,%s,%s", value / 1000000, group(value % 1000000 / 1000).c_str(),
                      group(value % 1000).c_str());
    }
    numberText = text;
}

bool TutorialDragonScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    const float x = at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = at.y;
    auto touchIcon = [this](int kind, int which, int popupX) {
        savedata.setbufftouchcnt(kind > 1000 ? kind - 1000 : kind);
        bufficontouchFunction(which, popupX);
    };
    for (int k = 0; k < 9; ++k) {
        const float left = 8.f + 65.f * static_cast<float>(k);
        if (x >= left && x <= left + 64.f && y >= 570.f && y <= 680.f && buffIconKind[0][k] != 0) {
            touchIcon(buffIconKind[0][k], 1, 75 + 65 * k);
        }
    }
    for (int k = 0; k < 9; ++k) {
        const float left = 1208.f - 65.f * static_cast<float>(k);
        if (x >= left && x <= left + 64.f && y >= 570.f && y <= 680.f && buffIconKind[1][k] != 0) {
            touchIcon(buffIconKind[1][k], 2, 955 - 65 * k);
        }
    }
    return true;
}

void TutorialDragonScene::bufficontouchFunction(int which, int x) {
    if (which != 1 && which != 2) return;
    engine::Node* popup = BuffInformation::createPopup();
    if (!popup) return;
    popup->setAnchorPoint(engine::Vec2(which == 1 ? 0.f : 1.f, 0.f));
    popup->setPosition(static_cast<float>(x), 0.f);
    addChild(popup, 99999);
}

void TutorialDragonScene::buffbufficontouchFunction(int, int) {}

void TutorialDragonScene::passiveskillFunction() {}
