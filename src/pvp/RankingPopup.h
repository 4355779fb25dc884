#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "pvp/RankingListView.h"
#include "pvp/RankingRows.h"
#include "ui/ScrollRect.h"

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
namespace ui {
class Button;
}
}  // namespace engine

class LabelTTFScroll;

// The ranking list of one ranked content (SaveData whatrankcnt): the player's own row above
// the fifty of the last rank reply, the participants, and for every listed player a tap that
// fetches his build (39, or 130 across servers) and pushes his sheet. The opener adds it at
// (0, 0) after its rank request; for kinds 3 to 5 (openers whose origin is the window's left
// edge) its own children move by the x-offset.
class RankingPopup : public engine::Layer {
public:
    static RankingPopup* create();
    // The same made over frames on a parent: its kind and town read and its frame made now, its
    // list and then its title and controls on the next two frames while the screen beneath stands
    // still, added at (0, 0), z 99999, with the second, and built hidden from there as above.
    static void openOverFramesOn(engine::Node* parent);
    // Provided here so that making one does not first zero its many kilobytes: every member
    // starts as it is declared.
    RankingPopup();
    ~RankingPopup() override;

    bool init() override;
    void serverFunction();
    void whatnameFunction();
    void valueFunction();
    // Colours letters from..to-1 of the label; letters that do not exist are skipped.
    static void labelColorFunction(engine::Label* label, int from, int to, const engine::Color3B& colour);
    static bool collision(const ScrollRect& first, const ScrollRect& second) {
        return ScrollRect::collision(first, second);
    }
    // The characters of a count written with separators (the participants line's colouring).
    static int countDigitsOf(int count);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onClickHelpBtn(engine::Ref* sender, int type);
    void scheduleFunction(float dt);
    // The popup comes hidden; the rows in view are drawn two a frame from its first frame on and
    // it shows on the frame after the last, whole. A touch or the back key meant for it finishes
    // that at once.
    bool isBuilt() const { return buildStage >= kShown; }
    void finishBuild();

    int kind = 0;
    bool world = false;
    int frameX = 247;
    int frameY = 2;
    int shiftX = 0;  // the x-offset for kinds 3 to 5
    RankingRows rows;
    std::string titleText;
    int titleLetters = 0;
    int countDigits = 0;
    ScrollRect touchPoint;
    int touchedRow = 0;
    int closePressed = 0;
    float touchStartX = 0.f;
    float touchStartY = 0.f;

    engine::Sprite* background = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* countLabel = nullptr;
    LabelTTFScroll* countScroll = nullptr;
    engine::ui::Button* helpButton = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    RankingListView list;

private:
    friend class PopupPlacement;  // makes it over frames from its parts

    static constexpr int kRowsHeld = 0;
    static constexpr int kRowsDrawn = 1;
    static constexpr int kShown = 2;
    static constexpr int kRowsDrawnHidden = 2;

    static constexpr int kInitParts = 2;

    bool makeFirstPart();
    bool makeNextPart();
    void makeList();
    void makeControls();
    void buildStep();
    bool inList(float x, float y) const;
    bool inClose(float x, float y) const;
    void buildCount();
    void openSheet(int row);
    void sheetAnswered(bool crossServer);
    void openInformationPopup();

    SaveData saveData;
    Sound sound;
    int buildStage = kRowsHeld;
    bool rowsFilled = false;
    int initParts = 0;
};
