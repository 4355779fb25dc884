#pragma once

#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "pvp/DefenceRecordTable.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
enum class KeyCode;
namespace extension {
class ScrollView;
}
}  // namespace engine

// The defence record: the last attacks on the player's stored defence as DefenceRecordTable
// holds them, in one of three lists chosen once in init: the guild-versus list
// (GameManager::guildVsMode set), the cross-server list (lobby mode 1) or the arena list. The
// cross-server and guild lists carry a revenge button on each row that asks for confirmation;
// the screen beneath takes the fight's reply. The openers add it at (0, 0) after their record
// request.
class VsRecordPopup : public engine::Layer {
public:
    enum class Variant { Arena, World, Guild };

    static VsRecordPopup* create();
    // The same made over frames on a parent: its records and title read and its frame made now,
    // its list, its rows a few at a time and their values on the frames after while the screen
    // beneath stands still; added at (0, 0), z 99999, with the last.
    static void openOverFramesOn(engine::Node* parent);
    ~VsRecordPopup() override;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void serverFunction();
    void valueFunction();
    void numbercommaFunction(int value);
    void onClickButton(engine::Ref* sender);
    void scheduleFunction(float dt);

    Variant variant = Variant::Arena;
    // The rows shown, in stored order: those whose column 0 is not 0.
    std::vector<int> shownRows;
    int rowCount = 0;
    std::string attackerNames[DefenceRecordTable::kRows];
    int recordResults[DefenceRecordTable::kRows] = {};
    int recordLevels[DefenceRecordTable::kRows] = {};
    int recordRanks[DefenceRecordTable::kRows] = {};
    int recordFaces[DefenceRecordTable::kRows] = {};
    int recordStates[DefenceRecordTable::kRows] = {};
    int attackerUsers[DefenceRecordTable::kRows] = {};
    int recordFightIndexes[DefenceRecordTable::kRows] = {};
    int attackerGuilds[DefenceRecordTable::kRows] = {};
    int baseX = 297;
    int baseY = 37;
    int closePressed = 0;
    std::string numberText;

    engine::Sprite* background = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    engine::Layer* listLayer = nullptr;
    // Per shown row, in shown order.
    std::vector<engine::Sprite*> rowFrames;
    std::vector<engine::Sprite*> resultIcons;
    std::vector<engine::Sprite*> faceSprites;
    std::vector<engine::Sprite*> newMarks;
    std::vector<engine::Sprite*> revengeLocks;
    std::vector<engine::Label*> nameLabels;
    std::vector<engine::Label*> levelLabels;
    std::vector<engine::Label*> rankLabels;
    std::vector<engine::Label*> resultLabels;
    std::vector<engine::Node*> revengeButtons;

protected:
    // The pure arena's own edition: always the arena list, with its own title.
    bool pureEdition = false;

private:
    friend class PopupPlacement;  // makes it over frames from its parts

    static constexpr int kRowsPerPart = 4;
    static constexpr int kValuesPerPart = 5;
    enum class Stage { List, Rows, Values, Done };

    bool makeFirstPart();
    bool makeNextPart();
    void makeList();
    void valueRow(int shown);
    bool crossOrGuild() const { return variant != Variant::Arena; }
    bool inClose(float x, float y) const;
    void buildRow(int shown, int row);
    void worldRevenge(int row);
    void guildRevenge(int row);
    // The confirmation of the kind (conformcnt); the guild's stands at the x-offset.
    void openConformPopup(int kind);

    SaveData saveData;
    Sound sound;
    const char* titleKey = "globalstr1119";
    Stage stage = Stage::List;
    int rowsBuilt = 0;
    int rowsValued = 0;
};
