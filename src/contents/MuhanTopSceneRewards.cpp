// The tower scene's reward frames: the icon of each reward kind and the banner naming a tapped
// reward with its smallest amount.
#include <string>

#include "contents/MuhanTopScene.h"
#include "core/GameManager.h"
#include "core/ObjRewardInfo.h"
#include "core/TextFormat.h"
#include "engine/scene/Sprite.h"
#include "ui/AlarmPopup.h"

namespace {

// Which values of a reward row fill its text, in the order of the text's places: IndexAmount, for
// instance, gives the item index first and the amount second.
enum class Arguments { None, Amount, IndexAmount, StarAmount, MaterialAmount };

// One entry serves both getItemString and rewardText, so a kind's icon and words are changed in
// one place.
struct RewardLook {
    const char* icon;  // null: a sprite without a picture
    bool small;        // scaled 0.4
    const char* text;  // null: the banner stays empty
    Arguments arguments;
};

// Takes a plain int so that a number straight from the reward table can be looked up; one that
// matches no case gets the default, with neither icon nor text.
RewardLook lookOf(int kind) {
    switch (kind) {
        case REWARD_KIND_MATERIAL: return {"MainScene/contens4.png", true, "globalstr1807", Arguments::MaterialAmount};
        case REWARD_KIND_GOLD: return {"Popup/gamegold.png", false, "globalstr1801", Arguments::Amount};
        case REWARD_KIND_DIAMOND: return {"Popup/gamedia.png", false, "globalstr1802", Arguments::Amount};
        case REWARD_KIND_EXP: return {"Popup/gamexp.png", false, "globalstr1803", Arguments::Amount};
        case REWARD_KIND_MATERIAL2: return {"MainScene/contens4.png", true, "globalstr1806", Arguments::IndexAmount};
        case REWARD_KIND_TICKET: return {"Popup/quest3.png", false, "globalstr1804", Arguments::Amount};
        case REWARD_KIND_SWEEP_TICKET: return {"Popup/quest8.png", false, "globalstr1805", Arguments::Amount};
        case REWARD_KIND_GEAR1: return {"Button/gearIcon.png", false, "globalstr1796", Arguments::StarAmount};
        case REWARD_KIND_GEAR3: return {"Button/gearIcon.png", false, "globalstr1797", Arguments::StarAmount};
        case REWARD_KIND_GEAR2: return {"Button/gearIcon.png", false, "globalstr1798", Arguments::StarAmount};
        case REWARD_KIND_GEAR4: return {"Button/gearIcon.png", false, "globalstr1799", Arguments::StarAmount};
        case REWARD_KIND_GEAR5: return {"Button/gearIcon.png", false, "globalstr1800", Arguments::StarAmount};
        case REWARD_KIND_CRISTAL1: return {"Ingame/jewelry.png", false, "globalstr1808", Arguments::IndexAmount};
        case REWARD_KIND_CRISTAL2: return {"Ingame/jewelry.png", false, "globalstr1794", Arguments::IndexAmount};
        case REWARD_KIND_CRISTAL3: return {"Ingame/jewelry.png", false, "globalstr1809", Arguments::IndexAmount};
        // These two kinds have an icon but no text, so a tap on one opens a banner without words.
        case REWARD_KIND_CRISTAL4:
        case REWARD_KIND_CRISTAL5: return {"Ingame/jewelry.png", false, nullptr, Arguments::None};
        case REWARD_KIND_RANDOM_GEAR: return {"Button/gearIcon.png", false, "globalstr1795", Arguments::StarAmount};
        case REWARD_KIND_RANDOM_CRISTAL: return {"Ingame/jewelry.png", false, "globalstr1794", Arguments::IndexAmount};
        default: return {nullptr, false, nullptr, Arguments::None};
    }
}

constexpr int kFloorFrames = MuhanTopScene::kFramesPerRow;

}  // namespace

engine::Sprite* MuhanTopScene::getItemString(REWARD_KIND kind, int /*unused*/) {
    const RewardLook look = lookOf(kind);
    // An unknown kind still yields a sprite, so placeRewards can place the result without a
    // special case.
    engine::Sprite* icon = look.icon ? engine::Sprite::create(look.icon) : engine::Sprite::create();
    if (look.small) icon->setScale(0.4f);
    return icon;
}

int MuhanTopScene::gearStar(int itemIndex) {
    // Indexes 1 to 5 are star 1, 6 to 10 star 2 and so on: 35 gives 34 / 5 + 1 = 7.
    if (itemIndex >= 1 && itemIndex <= 35) return (itemIndex - 1) / 5 + 1;
    if (itemIndex >= 1001 && itemIndex <= 1007) return itemIndex - 1000;
    return 0;
}

std::string MuhanTopScene::rewardText(const ObjRewardInfo& row) {
    const RewardLook look = lookOf(row.nItem);
    if (!look.text) return std::string();
    GameManager* manager = GameManager::getInstance();
    const std::string format = manager->getLanguageString(look.text);
    switch (look.arguments) {
        case Arguments::Amount: return TextFormat::fill(format, {row.nMin});
        case Arguments::IndexAmount: return TextFormat::fill(format, {row.nItemIndex, row.nMin});
        case Arguments::StarAmount: return TextFormat::fill(format, {gearStar(row.nItemIndex), row.nMin});
        case Arguments::MaterialAmount:
            // The material's name is itself a language text, found by its number: index 12 reads
            // "material12".
            return TextFormat::fill(format, {manager->getLanguageString("material" + std::to_string(row.nItemIndex)), row.nMin});
        case Arguments::None: break;
    }
    return std::string();
}

void MuhanTopScene::onClickReward(engine::Ref* sender) {
    const auto* frame = dynamic_cast<engine::Node*>(sender);
    if (!frame) return;
    // The tag is all that tells the frames apart: 10004 gives index 4, which is row 1, position 1,
    // so the second reward of the middle floor.
    const int index = frame->getTag() - kFirstFrameTag;
    // The top floor's frames stay closed boxes.
    if (index < 0 || index >= 2 * kFloorFrames) return;
    const int floor = floorAbove(index / kFloorFrames);
    const int position = index % kFloorFrames;
    const ObjRewardInfo* tapped = nullptr;
    // Counts the floor's rewards in list order, the same way placeRewards hands out frames, so the
    // tap finds the reward whose icon the frame shows. Change the two together. A frame without a
    // reward runs through the list and leaves tapped null.
    int count = 0;
    for (const ObjRewardInfo* row : rewardList) {
        if (row->nStage != floor) continue;
        if (count == position) {
            tapped = row;
            break;
        }
        ++count;
    }
    if (!tapped || tapped->nItem < 1) return;
    const std::string words = rewardText(*tapped);
    // The old banner goes first, so that quick taps don't stack banners under one tag.
    removeBanner();
    if (AlarmPopup* banner = AlarmPopup::create()) {
        banner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        // Cancels the scene's own x-offset: with the scene at x 100 the banner stands at -100
        // within it, which is the window's left edge.
        banner->setPosition(engine::Vec2(static_cast<float>(-GameManager::getInstance()->winWidthOffset), 0.f));
        banner->setNameLabel(words, engine::Color3B(255, 255, 255), 100);
        banner->setTag(kBannerTag);
        addChild(banner, 99999);
    }
}
