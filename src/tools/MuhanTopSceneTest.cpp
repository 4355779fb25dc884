#include "tools/MuhanTopSceneTest.h"

#include "battle/BATTLE_TYPE.h"
#include "battle/BattleScene.h"
#include "core/BattleMonsterManager.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "lobby/MainScene.h"
#include "net/ServerWait.h"
#include "tools/MuhanCell.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "ui/RQTableView.h"
#include "ui/ScreenRequests.h"

MuhanTopSceneTest::~MuhanTopSceneTest() = default;

// The stored tower floor changes only with a pick.
bool MuhanTopSceneTest::init() {
    if (!engine::Scene::init()) return false;
    const float offset = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    engine::Sprite* background = engine::Sprite::create("MainScene/mirrorscene.png");
    background->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    background->setPosition(640.f, 0.f);
    addChild(background, -1);
    engine::Sprite* panel = engine::Sprite::create("Popup/questpopup.png");
    panel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    panel->setPosition(offset + 280.f, 2.f);
    addChild(panel, 1);

    const engine::Size panelSize = panel->getContentSize();
    m_table = RQTableView::create(this, engine::Size(panelSize.width, panelSize.height - 80.f));
    m_table->setDelegate(this);
    m_table->setDirection(RQScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(RQTableView::VerticalFillOrder::TOP_DOWN);
    m_table->setAnchorPoint(engine::Vec2(0.f, 0.f));
    m_table->setPosition(engine::Vec2(offset + 280.f, 2.f));
    addChild(m_table, 2);

    RQMenu* menu = RQMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 100);
    RQMenuItem* back = RQMenuItem::create("Button/backbutton.png", "Button/backbutton.png",
                                          [this](engine::Ref* sender) { onClickBack(sender); });
    back->setTag(10);
    back->setAnchorPoint(engine::Vec2(0.f, 0.f));
    back->setPosition(10.f, 10.f);
    menu->addChild(back);
    return true;
}

void MuhanTopSceneTest::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    // A scene that comes on top again does not fetch again.
    if (m_requested) return;
    m_requested = true;
    ScreenRequests::start(this, kRequest, 1);
    schedule(&MuhanTopSceneTest::scheduleFunction);
}

void MuhanTopSceneTest::scheduleFunction(float) {
    if (data.getwhatserverloading() != kRequest) return;
    if (ScreenRequests::retryWhenAsked(this) || ScreenRequests::reloadWhenGivenUp(this)) return;
    if (!ScreenRequests::isDone(kRequest)) return;
    ServerWait::clear();
    m_table->reloadData();
}

engine::Size MuhanTopSceneTest::cellSizeForTable(RQTableView*) { return engine::Size(152.f, 90.f); }

int64_t MuhanTopSceneTest::numberOfCellsInTableView(RQTableView*) {
    return static_cast<int64_t>(BattleMonsterManager::getInstance()->getMonsterArray().size());
}

RQTableViewCell* MuhanTopSceneTest::tableCellAtIndex(RQTableView* table, int64_t index) {
    MuhanCell* cell = dynamic_cast<MuhanCell*>(table->dequeueCell());
    if (cell) {
        cell->removeAllChildrenWithCleanup(true);
    } else {
        cell = MuhanCell::create();
    }
    const auto& monsters = BattleMonsterManager::getInstance()->getMonsterArray();
    if (index < 0 || index >= static_cast<int64_t>(monsters.size())) return cell;
    cell->initWithCellSize(tableCellSizeForIndex(table, index), index,
                           [this](engine::Ref* sender) { onClickConfirm(sender); },
                           monsters[static_cast<std::size_t>(index)]->nStage);
    return cell;
}

void MuhanTopSceneTest::onClickConfirm(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || item->getTag() < 1) return;
    data.setMuhanStage(item->getTag());
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_INFINITETOWER);
}

void MuhanTopSceneTest::onClickBack(engine::Ref*) {
    if (auto* town = dynamic_cast<MainScene*>(GameManager::getInstance()->liveMainScene)) town->valueFunction();
    engine::Director::getInstance()->popScene();
}
