#pragma once

#include <cstdint>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "shop/GachaHallActions.h"
#include "ui/CoverButtons.h"
#include "ui/RQTableViewDataSource.h"
#include "ui/RQTableViewDelegate.h"

class RQTableView;

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The table-view gacha hall: the six box kinds as six columns of a sideways table (newGachaCell:
// the ten draw below, the single draw above), with the title, the balances and their shops,
// the draw rates, the back button and, during the tutorial, the hand and marker of steps 6 to
// 9. A draw card passes the same gates as the live hall's and opens the draw confirmation.
// Nothing in the game opens it.
class newGachaBoxScene final : public engine::Scene, public RQTableViewDataSource, public RQTableViewDelegate {
public:
    enum Button : int { NONE = 0, BACK = 1, GOLD = 2, DIA = 3, RATES = 13 };
    static constexpr int kColumns = 6;

    ENGINE_CREATE_FUNC(newGachaBoxScene)
    static newGachaBoxScene* createScene() { return create(); }

    newGachaBoxScene() { setName("newGachaBoxScene"); }
    ~newGachaBoxScene() override;
    newGachaBoxScene(const newGachaBoxScene&) = delete;
    newGachaBoxScene& operator=(const newGachaBoxScene&) = delete;

    const char* getTypeName() const override { return "newGachaBoxScene"; }

    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void scheduleFunction(float dt);
    void valueFunction();
    // Writes the number with a comma every three digits (negative numbers plain) into the text.
    void numbercommaFunction(int value);
    void onClickConfirm(engine::Ref* item);

    void scrollViewDidScroll(RQScrollView*) override {}
    void scrollViewDidZoom(RQScrollView*) override {}
    void tableCellTouched(RQTableView*, RQTableViewCell*) override {}
    void scrollViewDidScrollEnd(RQScrollView* view) override;
    void scrollViewDidScrollTencionLeft(RQScrollView* view) override;
    void scrollViewDidScrollTencionRight(RQScrollView* view) override;
    engine::Size cellSizeForTable(RQTableView* table) override;
    RQTableViewCell* tableCellAtIndex(RQTableView* table, int64_t index) override;
    int64_t numberOfCellsInTableView(RQTableView* table) override;

    RQTableView* getTable() const { return m_table; }
    engine::Label* goldText() const { return m_goldLabel; }
    engine::Label* diaText() const { return m_diaLabel; }
    engine::Sprite* tutorialHand() const { return m_hand; }
    engine::Sprite* tutorialMarker() const { return m_marker; }
    float ratesLeft() const { return m_titleWidth + 190.f; }

    std::string textBuffer;

private:
    void buildView();
    void buildTutorial();
    void placeTutorial();
    void act(int button);

    SaveData data;
    ValueData values;
    Sound sound;
    CoverButtons m_buttons;
    RQTableView* m_table = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_goldLabel = nullptr;
    engine::Label* m_diaLabel = nullptr;
    engine::Sprite* m_hand = nullptr;
    engine::Sprite* m_marker = nullptr;
    float m_titleWidth = 0.f;
    float m_markerScale = 0.8f;
    int m_pulsePhase = 0;
    int m_handDx = 0;
    int m_handDy = 0;
    GachaHallActions::Pop m_goldPop;
    GachaHallActions::Pop m_diaPop;
    bool m_leavingForTown = false;
};
