#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Saturate.h"
#include "core/REWARD_KIND.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/director/GoneAtOnce.h"
#include "engine/scene/Scene.h"

class ObjBattleMonsterInfo;
class ObjRewardInfo;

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

// The infinite tower: the floor the player fights next (MuhanStage) and the two above it, each
// with a preview of its first opponent and up to three reward frames, the player's dressed
// fighter with gear power, skill power, best and last cleared floor, and the buttons for back,
// help, the two tower rankings, entering the floor (one ticket), the auto-repeat checkbox and the
// sweep of a floor already reached.
//
// The town pushes it (with GameManager::towerSceneOpen set); the tower result replaces itself
// with a new one. Entering replaces it with the tower battle, a granted sweep with the tower
// result; back reloads the account and pops it. Every visit reads the monster and reward tables
// again. The scene stands at (x-offset, window centre y - 360): children take 1280 x 720 design
// positions, touches are tested with the x-offset taken off.
class MuhanTopScene final : public engine::Scene {
public:
    static constexpr int kRows = 3;
    static constexpr int kFramesPerRow = 3;
    static constexpr float kRowGap = 180.f;

    // Node tags other code looks up.
    static constexpr int kCheckboxTag = 777;
    static constexpr int kCheckImageTag = 100;
    static constexpr int kBannerTag = 888;
    static constexpr int kTopFloorLabelTag = 105;  // 106 middle, 107 bottom
    static constexpr int kPreviewTag = 1000;       // + row
    static constexpr int kMiddleLockTag = 1100;
    static constexpr int kTopLockTag = 1101;
    static constexpr int kRewardMenuTag = 999;
    static constexpr int kFirstFrameTag = 10000;   // + 3 x row + column
    static constexpr int kSweepMenuTag = 555;
    static constexpr int kFixedLabelTag = 100;     // + index of the twelve fixed labels
    // The fixed labels and the entry's ticket stand over the buttons they name (z 2).
    static constexpr int kFixedLabelZ = 3;
    // The title's left end, past the back button's right edge (160), and the help button's gap
    // after the title's end.
    static constexpr float kTitleLeft = 164.f;
    static constexpr float kHelpGap = 5.f;
    // Names of the four stat values.
    static constexpr const char* kLastFloorName = "lastFloorValue";
    static constexpr const char* kBestFloorName = "bestFloorValue";
    static constexpr const char* kGearPowerName = "gearPowerValue";
    static constexpr const char* kSkillPowerName = "skillPowerValue";

    // Rectangle ids of the touch table.
    enum Button : int {
        NONE = 0,
        BACK = 1,
        HELP = 2,
        FIRST_RANKING = 5,
        SECOND_RANKING = 6,
        TOP_ROW = 7,
        MIDDLE_ROW = 8,
        ENTER = 9,
        CHECKBOX = 11,
    };

    // A new scene, or null when it cannot be built.
    static MuhanTopScene* createScene();

    MuhanTopScene() = default;
    ~MuhanTopScene() override;
    MuhanTopScene(const MuhanTopScene&) = delete;
    MuhanTopScene& operator=(const MuhanTopScene&) = delete;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void reloadxmlData();
    void serverFunction();
    void serversangdeFunction();
    void createSangdeUI();
    void createMonster(int row);
    void hostilewearFunction(int row);
    void numbervalueFunction();
    void createSotangButton();
    void onClickSotang(engine::Ref* sender);
    void onClickReward(engine::Ref* sender);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void scheduleFunction(float dt);

    // The icon of a reward kind: a new sprite (kinds 1 and 5 at scale 0.4), a sprite without a
    // picture for a kind it does not know. The second argument is not read.
    static engine::Sprite* getItemString(REWARD_KIND kind, int unused);
    // The star a gear reward's item index stands for: 1..35 by fives, 1001..1007 less 1000, else 0.
    static int gearStar(int itemIndex);
    // The banner text of a reward row: its kind's text filled with the row's values (nMin the
    // amount); empty for a kind without a text.
    static std::string rewardText(const ObjRewardInfo& row);
    // The floor text ("globalstr1743" filled with the floor).
    static std::string floorText(int floor);

    int floorShown() const { return shownFloor; }
    // The floor `rows` above the one shown first, saturated: a stored floor at the end of the int
    // range shows its floors above as that last floor.
    int floorAbove(int rows) const { return Saturate::add(shownFloor, rows); }
    const std::vector<ObjBattleMonsterInfo*>& opponents() const { return opponentList; }
    const std::vector<ObjRewardInfo*>& rewards() const { return rewardList; }

private:
    void buildView();
    void buildFixedLabels();
    void buildCheckbox();
    void buildEmptyRowPanels();
    void buildRewardFrames(int opponents);
    void placeRewards();
    void releaseLists();
    void goneFunction();
    engine::Node* rewardFrame(int index) const;

    int buttonAt(float x, float y) const;
    bool inside(int button, float x, float y) const;
    void showPressed(int button, bool pressed);
    void releaseButton(int button);

    bool answered(int code) const;
    void startRequest(int code, bool atWindowEdge);
    // A numbered message; with `tagged` it replaces the banner under tag 888.
    void showMessage(int kind, bool tagged);
    void removeBanner();

    SaveData savedata;
    Sound sound;
    ValueData valuedata;

    // ---- view nodes (the scene graph owns them)
    skeleton::SkeletonAnimation* playerPreview = nullptr;
    engine::Sprite* leftPanel = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* helpButton = nullptr;
    engine::Sprite* fadeCover = nullptr;
    std::array<engine::Sprite*, kRows> emptyRowPanels{};
    engine::Label* titleLabel = nullptr;
    std::array<engine::Label*, 4> statLabels{};  // last cleared, best, gear power, skill power
    std::array<engine::Label*, kRows> emptyRowLabels{};

    // ---- values
    std::array<int, 5> skillLevels{};
    std::array<int, 5> skillRuneCounts{};
    std::array<int, kRows> rowEnterable{};
    int pressedButton = NONE;
    int fadeAlpha = 255;
    std::vector<int> gearCodes;
    int shownFloor = 1;
    // Rows of the table managers, each retained once while listed here.
    std::vector<ObjBattleMonsterInfo*> opponentList;
    std::vector<ObjRewardInfo*> rewardList;
    // What its going does for others (the tower's open mark, the rows given back) comes in the
    // frame the scene goes; the rest is memory, freed over the frames after.
    engine::GoneAtOnce goneAtOnce{this, [this] { goneFunction(); }};
};
