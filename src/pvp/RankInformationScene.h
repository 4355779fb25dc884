#pragma once

#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
enum class KeyCode;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

// The read-only character sheet of another player, picked in a ranking list or an arena: the
// title row (content, rank, nickname, record), the dressed character, the six gear slots and
// five crystals, the gear values with their bonus percentages and the gear and skill power. It
// fetches nothing: the opener leaves the fetched build and the hand-off ("savrankinfor",
// rankvalue, tempranklv, whatrankcnt, GameManager::rankSelectedKey and worldTargetServer) and
// pushes it; the sheet pops itself. Like the arenas it stands at the x-offset.
class RankInformationScene : public engine::Scene {
public:
    static RankInformationScene* createScene();
    ~RankInformationScene() override;

    bool init() override;
    void servervalueFunction();
    void whatnameFunction(int kind);
    void gearvaluenumberFunction();
    void specialFunction();
    void whathelpnameFunction(int kind);
    void persentsaveFunction();
    void miniitemposition();
    void onClickButton(engine::Ref* sender);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void scheduleFunction(float dt);
    // The sheet is made over its first frames under the black cover; true once every part is.
    bool isBuilt() const { return builtParts >= kBuildParts; }

    // Touch targets.
    enum Target : int { NONE = 0, BACK = 1, PERCENT = 2, SLOT_FIRST = 3, PET = 8 };

    std::string nameText;
    int skillLevel[5] = {};
    int rune[5][6] = {};
    int pressedTarget = NONE;
    std::string helpName;
    std::string contentTitle;
    int panelX = 345;
    int headerLayout = 0;
    int gearValue[5] = {};
    float bonusFactor[3] = {};
    int specialpersent[5] = {};
    int bojopersent[5] = {};
    int passivepersent[5] = {};
    int coverOpacity = 255;
    int gearPlus[6] = {};
    int petSlotX = 426;
    int petSlotY = 455;
    int headerOffsetY = 40;
    std::vector<int> gearCodes;

    engine::Label* statLabels[5] = {};
    engine::Label* statLabels2[3] = {};
    engine::Label* powerValueLabel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* recordLabel = nullptr;
    engine::Label* skillPowerValueLabel = nullptr;
    engine::Label* persentButtonLabel = nullptr;
    engine::Label* powerNameLabel = nullptr;
    engine::Label* skillPowerNameLabel = nullptr;
    skeleton::SkeletonAnimation* fighter = nullptr;
    engine::Sprite* slotFrame[6] = {};
    engine::Sprite* backButton = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* persentButton = nullptr;
    engine::Sprite* powerFrame = nullptr;
    engine::Sprite* slotStar[6] = {};
    engine::Sprite* slotItem[6] = {};
    engine::Sprite* blackCover = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* slotPlus[6] = {};
    engine::Node* crystalButtons[5] = {};

    // The crystal bonus C(n), n 1 to 5, of the fetched build.
    static int crystalBonus(int n);
    // A value raised by its percentage: trunc(V + (F / 10) x (V / 10)), in single precision.
    static int raisedValue(int value, float percent);
    // The percentage beside a value: "(+F%)", F rounded to the nearest (a half to the even one).
    static std::string percentText(float percent);

private:
    static constexpr int kBuildParts = 4;

    void buildNextPart();
    int targetAt(float x, float y) const;
    void showPress(int target, bool shown);
    void act(int target);
    void buildComposition();
    void buildCaptions();
    void buildGearRow();
    void buildCrystals();
    void openBookGearInformationPopup2();
    void openPersentInformationPopup();

    int builtParts = 0;
    ValueData valueData;
    SaveData saveData;
    Sound sound;
};
