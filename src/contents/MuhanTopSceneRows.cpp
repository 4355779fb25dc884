// The tower scene's three rows: the opponent previews, the reward frames and the stat values.
#include <string>

#include "contents/MuhanTopScene.h"
#include "core/CharacterDresser.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "core/ObjRewardInfo.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "pvp/GearPower.h"
#include "pvp/SkillPower.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

using engine::Vec2;

constexpr float kPreviewX = 676.f;
// Previews lie over the empty-row panels (11), and reward frames one step higher.
constexpr int kPreviewZ = 12;
constexpr int kFrameZ = 13;
constexpr int kChineseLanguage = 1;
const engine::Color3B kPowerColour(255, 35, 35);
const engine::Color3B kFloorColour(30, 255, 30);

// How far a row is raised over the bottom one: 0, 180 or 360.
float rowY(int row) { return MuhanTopScene::kRowGap * static_cast<float>(row); }

// The pet's skin: its number, with the second drawing of 28 and 30 in Chinese.
std::string petSkin(int pet) {
    std::string skin = std::to_string(pet);
    if ((pet == 28 || pet == 30) && GameManager::getInstance()->language == kChineseLanguage) skin += "_2";
    return skin;
}

skeleton::SkeletonAnimation* petSkeleton(int pet) {
    skeleton::SkeletonAnimation* skeleton =
        skeleton::SkeletonAnimation::createWithJsonFile("MainScene/pet.json", "MainScene/pet.atlas", 1.f);
    skeleton->setSkin(petSkin(pet));
    // The animation goes by the bare number even when the skin has the suffix: pet 28 in Chinese
    // wears skin "28_2" and plays "idle28".
    skeleton->setAnimation(0, "idle" + std::to_string(pet), true);
    return skeleton;
}

void styleValue(engine::Label* label, const std::string& words, const engine::Color3B& colour) {
    label->setString(words);
    label->setColor(colour);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}

}  // namespace

std::string MuhanTopScene::floorText(int floor) {
    return TextFormat::fill(GameManager::getInstance()->getLanguageString("globalstr1743"), {floor});
}

// Redraws the three rows from the two lists. What an earlier call added is found by its tag and
// removed, so it can be called again whenever the lists change.
void MuhanTopScene::createSangdeUI() {
    const int n = static_cast<int>(opponentList.size());
    // Clears every row before drawing, because a new list may hold fewer opponents than the last
    // and would leave old previews standing.
    for (int row = 0; row < kRows; ++row) removeChildByTag(kPreviewTag + row);
    for (int row = 0; row < kRows; ++row) {
        const bool opponent = n > row;
        // A row counts as enterable only when the list has an opponent for it; otherwise its empty
        // panel shows instead of a preview.
        rowEnterable[row] = opponent ? 1 : 0;
        emptyRowPanels[row]->setVisible(!opponent);
        if (opponent) createMonster(row);
    }
    for (int row = 0; row < kRows; ++row) {
        // The label tags run from the top row down and the rows from the bottom up: row 0 is tag
        // 107, row 2 is tag 105.
        if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTopFloorLabelTag + 2 - row))) {
            label->setString(floorText(floorAbove(row)));
        }
    }
    removeChildByTag(kMiddleLockTag);
    removeChildByTag(kTopLockTag);
    // Rows 1 and 2 get a lock whether or not they have an opponent; the floor to fight next, row
    // 0, gets none. The locks stand at y 337 and 517, level with the captions of the locked
    // buttons.
    for (int row = 1; row < kRows; ++row) {
        engine::Sprite* lock = engine::Sprite::create("Button/lockIcon.png");
        lock->setPosition(Vec2(1078.f, 157.f + rowY(row)));
        lock->setTag(row == 1 ? kMiddleLockTag : kTopLockTag);
        addChild(lock, 10);
    }
    // The frames have to be there before placeRewards looks them up by tag to hang the icons in.
    buildRewardFrames(n);
    placeRewards();
}

// Makes all nine frames anew. Icons are children of their frames, so removing the old menu takes
// them along and placeRewards starts with empty frames.
void MuhanTopScene::buildRewardFrames(int opponents) {
    removeChildByTag(kRewardMenuTag);
    RQMenu* menu = RQMenu::create();
    menu->setPosition(Vec2(0.f, 0.f));
    // The scene already stands at the wide-screen offset: the menu takes no second one.
    menu->setwinWidthOffset(0);
    menu->setTag(kRewardMenuTag);
    addChild(menu, kFrameZ);
    for (int i = 0; i < kRows * kFramesPerRow; ++i) {
        const int row = i / kFramesPerRow;
        const int column = i % kFramesPerRow;
        RQMenuItem* frame = RQMenuItem::create("Gear/gearingframe0.png", "Gear/gearingframe0.png",
                                               [this](engine::Ref* sender) { onClickReward(sender); });
        frame->setAnchorPoint(Vec2(0.f, 0.f));
        // Columns stand at x 755, 855 and 955. With the anchor in the lower left corner the scale
        // of 0.8 leaves that corner in place.
        frame->setPosition(Vec2(755.f + 100.f * static_cast<float>(column), 126.f + rowY(row)));
        frame->setScale(0.8f);
        // onClickReward works out row and column from this tag alone, so the numbering has to stay
        // 3 x row + column.
        frame->setTag(kFirstFrameTag + i);
        // Frames of a row without an opponent are hidden rather than left out, so every index from
        // 0 to 8 has its node.
        frame->setVisible(row < opponents);
        menu->addChild(frame, kFrameZ);
    }
}

engine::Node* MuhanTopScene::rewardFrame(int index) const {
    const engine::Node* menu = getChildByTag(kRewardMenuTag);
    return menu ? menu->getChildByTag(kFirstFrameTag + index) : nullptr;
}

// Each floor fills the frames of its own row, in list order; the top floor's show closed boxes.
// A floor's rewards beyond its three frames are logged and not shown.
void MuhanTopScene::placeRewards() {
    const int s = shownFloor;
    std::array<int, kRows> placed{};
    for (const ObjRewardInfo* reward : rewardList) {
        // With floor 7 shown, a reward of floor 8 goes to row 1. The range check guards the index
        // into placed.
        const int row = reward->nStage - s;
        if (row < 0 || row >= kRows) continue;
        if (placed[row] >= kFramesPerRow) {
            engine::log("!!!! tower floor %d has more than %d rewards: kind %d is not shown", reward->nStage,
                        kFramesPerRow, reward->nItem);
            continue;
        }
        engine::Node* frame = rewardFrame(kFramesPerRow * row + placed[row]);
        // Counted even when no frame is found, so that the later rewards keep the positions
        // onClickReward counts for them.
        ++placed[row];
        if (!frame) continue;
        // The top row shows a box whatever the reward is, and onClickReward ignores taps on that
        // row.
        engine::Sprite* icon = row == kRows - 1 ? engine::Sprite::create("Ingame/box.png")
                                                 : getItemString(static_cast<REWARD_KIND>(reward->nItem), 0);
        const engine::Size size = frame->getContentSize();
        icon->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Centred by the frame's unscaled size; as a child the icon shrinks with the frame's 0.8.
        icon->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
        frame->addChild(icon);
    }
}

// Chooses the picture by the first rule that fits: a named monster, then a pet alone, then a
// dressed fighter, then a dragon. An opponent without a helmet but with a pet is therefore drawn
// as the pet even if it has a dragon type.
void MuhanTopScene::createMonster(int row) {
    if (row < 0 || row >= static_cast<int>(opponentList.size())) return;
    const ObjBattleMonsterInfo& opponent = *opponentList[static_cast<size_t>(row)];
    const float y = rowY(row);
    engine::Node* preview = nullptr;
    if (!opponent.strMonster.empty()) {
        // The table's text completes the file name: "12" loads MainScene/monster12.json and its
        // atlas.
        const std::string base = "MainScene/monster" + opponent.strMonster;
        skeleton::SkeletonAnimation* monster = skeleton::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
        monster->setAnimation(0, "idle", true);
        monster->setScale(0.4f);
        monster->setPosition(Vec2(kPreviewX, 120.f + y));
        preview = monster;
    } else if (opponent.nHelmet == 0 && opponent.nPet > 0) {
        skeleton::SkeletonAnimation* pet = petSkeleton(opponent.nPet);
        pet->setScale(0.8f);
        pet->setPosition(Vec2(kPreviewX, 110.f + y));
        preview = pet;
    } else if (opponent.nDragonType < 1) {
        // That function adds and tags its own node, so the shared ending below is skipped.
        hostilewearFunction(row);
        return;
    } else {
        // Types 1 to 5 have their own picture; a higher one, such as 8, uses picture 1.
        const int type = opponent.nDragonType <= 5 ? opponent.nDragonType : 1;
        engine::Sprite* dragon =
            engine::Sprite::create("MainScene/dragon/dragonIcon/dragonIcon" + std::to_string(type) + ".png");
        dragon->setPosition(Vec2(kPreviewX, 190.f + y));
        preview = dragon;
    }
    // createSangdeUI finds the preview by this tag to remove it on the next redraw.
    preview->setTag(kPreviewTag + row);
    addChild(preview, kPreviewZ);
}

// Dresses by the player's slot table: only where the codes come from differs, and that the
// fighter is made, placed and tagged here and carries the opponent's pet.
void MuhanTopScene::hostilewearFunction(int row) {
    if (row < 0 || row >= static_cast<int>(opponentList.size())) return;
    const ObjBattleMonsterInfo& opponent = *opponentList[static_cast<size_t>(row)];
    skeleton::SkeletonAnimation* fighter =
        skeleton::SkeletonAnimation::createWithJsonFile("MainScene/fighter.json", "MainScene/fighter.atlas", 1.f);
    fighter->setAnimation(0, "idle", true);
    fighter->setScale(0.5f);
    fighter->setPosition(Vec2(kPreviewX, 100.f + rowY(row)));
    fighter->setTag(kPreviewTag + row);
    addChild(fighter, kPreviewZ);
    const int language = GameManager::getInstance()->language;
    for (const CharacterDresser::Piece& piece :
         CharacterDresser::dress(opponent.nHelmet, opponent.nDress, opponent.nWepon, language)) {
        // Only the slots that the dresser returns are changed; the others stay as the skeleton has
        // them.
        fighter->setAttachment(piece.slot, piece.attachment);
    }
    skeleton::SkeletonAnimation* pet = petSkeleton(opponent.nPet);
    // The negative scale mirrors the pet. It hangs on the fighter, whose scale of 0.5 applies to
    // it too, so its offset of (-120, 120) shows as (-60, 60).
    pet->setScaleX(-0.8f);
    pet->setPosition(Vec2(-120.f, 120.f));
    fighter->addChild(pet);
}

// Works out both powers and fills the four stat labels. It relies on serverFunction for the gear
// and skill arrays and on buildView for the labels.
void MuhanTopScene::numbervalueFunction() {
    GameManager* manager = GameManager::getInstance();
    GearPower::Codes codes{};
    GearPower::Codes plus{};
    for (int slot = 0; slot < GearPower::kSlots; ++slot) {
        // A slot beyond the end of gearCodes counts as code 0, so a short list isn't read past its
        // end.
        codes[slot] = slot < static_cast<int>(gearCodes.size()) ? gearCodes[static_cast<size_t>(slot)] : 0;
        plus[slot] = savedata.getserverganghwa(slot);
    }
    SkillPower::Values tiers{};
    // The tiers are read by a skill number from 0, unlike getskilllv in serverFunction, which
    // counts from 1.
    for (int k = 0; k < SkillPower::kSkills; ++k) tiers[k] = savedata.getserverskillupcnt(k);
    const int gearPower = GearPower::of(codes, plus);
    const int skillPower = SkillPower::of(skillLevels, skillRuneCounts, tiers);

    const int best = savedata.getTopMuhanStage();
    const int floor = savedata.getMuhanStage();
    // The stored floor is the one to fight next, so the last cleared is one less: 12 shows floor
    // 11, and 1 shows "-" because nothing is cleared yet.
    styleValue(statLabels[0], floor < 2 ? "-" : floorText(floor - 1), kFloorColour);
    styleValue(statLabels[1], best < 1 ? "-" : floorText(best), kFloorColour);
    styleValue(statLabels[2], manager->insert_separator(std::to_string(gearPower), ',', 3), kPowerColour);
    styleValue(statLabels[3], manager->insert_separator(std::to_string(skillPower), ',', 3), kPowerColour);
}
