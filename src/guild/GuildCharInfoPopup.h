#pragma once

#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Label;
class Node;
class Ref;
class Sprite;
class Touch;
enum class KeyCode;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

// The read-only sheet of a guild member, an applicant or a member of another guild, pushed as
// a scene over the guild screens once request 70 has stored the member's build: the dressed
// figure, six gear squares, the stat figures and powers, and (except for an applicant) the guild
// panel with the member's guild records. A guild master on a member of his own guild gets the
// pass-master and expel buttons; in guild-versus mode the challenge button runs the duel. The
// sheet stands at the x-offset and pops itself.
class GuildCharInfoPopup : public engine::Scene {
public:
    // Where the sheet was opened from (GameManager::guildContext).
    static constexpr int kOwnGuild = 1000;
    static constexpr int kOtherGuild = 1001;
    static constexpr int kApplicants = 1002;
    static constexpr int kSheetRequest = 70;
    static constexpr int kChallengeRequest = 5;
    static constexpr int kChallengeTag = 1213;
    static constexpr int kChallengeButtonTag = 6;

    // Touch targets (touchState).
    enum Target : int { NONE = 0, BACK = 1, INFO = 2, SLOT1 = 3, SLOT6 = 8 };

    // The openers' two halves. askFor: the hand-off values of a row (guildSelectIndex, the
    // context, "savrankinfor", the guild's name and mark, tempranklv) and request 70
    // with its runner on the opener; an applicant's row keeps selectedName and writes mark 0.
    static void askFor(engine::Node* opener, int context, int userIndex, const std::string& memberName, int level,
                       const std::string& guildName, int mark);
    // For the opener's tick: when request 70 of this context has its reply, clears the wait,
    // pushes the sheet and answers true (the reply's "return" is not tested).
    static bool pushWhenAnswered(int context);
    // The push itself, for an opener whose tick has already taken request 70's reply: the sheet
    // reads the reply's stored values now and is made over the next frames, pushed with its last
    // part (the opener stands still meanwhile).
    static void pushFor(int context);

    static GuildCharInfoPopup* createScene();
    ~GuildCharInfoPopup() override;

    const char* getTypeName() const override { return "GuildCharInfoPopup"; }

    bool init() override;
    // init in parts: the first reads and writes the stored values and takes the listeners; each
    // next makes one piece of the frame and answers false after the last.
    bool makeFirstPart();
    bool makeNextPart();
    void servervalueFunction();
    void whatnameFunction(int kind);
    void gearvaluenumberFunction();
    void specialFunction();
    void whathelpnameFunction(int kind);
    void persentsaveFunction();
    void miniitemposition();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onClickGuildPassBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildBanBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickButton(engine::Ref* sender);
    void scheduleFunction(float dt);
    void goToVsScene();
    // The sheet is made over its first frames under the black cover; true once every part is.
    bool isBuilt() const { return builtParts >= kBuildParts; }

    // The server name of the world-guild record lines.
    static std::string serverName();

    std::string memberName;
    int skillLevel[5] = {};
    int skillRune[5][6] = {};
    bool viewerIsMaster = false;
    int panelShift = 0;
    int touchState = NONE;
    std::string kindNameText;
    int sheetX = 345;
    int figuresReady = 0;
    int statValue[3] = {};
    int auxBonus[2] = {};
    float bonusPercent[3] = {};
    int setBonus[5] = {};
    int auxBonusTotal[5] = {};
    int passivePercent[5] = {};
    int coverOpacity = 255;
    int slotPlus[6] = {};
    int petFrameX = 426;
    int petFrameY = 455;
    std::vector<int> gearCodes;

    engine::Label* statValueLabel[5] = {};
    engine::Label* statBonusLabel[3] = {};
    engine::Label* gearPowerLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* skillPowerLabel = nullptr;
    engine::Label* infoButtonCaption = nullptr;
    engine::Label* gearPowerCaption = nullptr;
    engine::Label* skillPowerCaption = nullptr;
    skeleton::SkeletonAnimation* figure = nullptr;
    engine::Sprite* slotFrame[6] = {};
    engine::Sprite* backButton = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* infoButton = nullptr;
    engine::Sprite* powerFrame = nullptr;
    engine::Sprite* slotStar[6] = {};
    engine::Sprite* slotItem[6] = {};
    engine::Sprite* blackCover = nullptr;
    engine::Sprite* slotPlusBadge[6] = {};

    // Built by init where the sheet has them (null otherwise).
    engine::Sprite* sheetPanel = nullptr;
    engine::Node* guildPanel = nullptr;
    engine::Node* passButton = nullptr;
    engine::Node* banButton = nullptr;
    engine::Node* challengeButton = nullptr;
    engine::Label* entriesLabel = nullptr;
    engine::Label* recordLines[6] = {};

private:
    static constexpr int kBuildParts = 3;

    void buildNextPart();
    void buildBackdrop();
    void buildGuildPanel();
    void buildMasterButtons();
    void buildSquares();
    void buildChallengeButton();
    int targetAt(float x, float y, bool edgesOut) const;
    void showPress(int target, bool shown);
    void act(int target);
    void masterButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type, int checkType);
    void challengeReply();

    int builtParts = 0;
    int openingParts = 0;
    int nameKind = 0;
    bool withGuildPanel = false;
    bool withMasterButtons = false;
    bool withChallenge = false;
    ValueData valueData;
    SaveData saveData;
    Sound sound;
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
