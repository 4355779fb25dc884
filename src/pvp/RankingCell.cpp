/*
 * Builds one tab of a list: a picture button that fills the cell from its lower left corner, with
 * a caption centred on it. create() gives a bare node, and initWithCellSize must follow to add the
 * button and keep the callback. A press passes the button to that callback, which can read the
 * tab's index from its tag.
 */
#include "pvp/RankingCell.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "ui/ScreenWidgets.h"

RankingCell* RankingCell::create() { return engine::createNode<RankingCell>(); }

RankingCell::~RankingCell() = default;

void RankingCell::initWithCellSize(const engine::Size& size, int index, const char* nameKey, Callback callback) {
    setContentSize(size);
    clickCallback = std::move(callback);
    // Lets a fade or tint set on the cell reach the button and caption as well.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    RQMenu* menu = RQMenu::create();
    menu->setPosition(engine::Vec2(0.f, 0.f));
    addChild(menu);
    RQMenuItem* item = RQMenuItem::create("Popup/allrankpopup_button.png", "Popup/allrankpopup_button_c.png",
                                          [this](engine::Ref* sender) {
                                              // The callback may be empty, in which case a press
                                              // does nothing.
                                              if (clickCallback) clickCallback(sender);
                                          });
    item->setTag(index);
    item->setAnchorPoint(engine::Vec2(0.f, 0.f));
    item->setPosition(engine::Vec2(0.f, 0.f));
    menu->addChild(item, 3);
    GameManager* manager = GameManager::getInstance();
    engine::Label* name =
        engine::Label::createWithTTF(nameKey ? manager->getLanguageString(nameKey) : std::string(),
                                     manager->getLanguageString3(), 24.f);
    // Whole on its tab, a few points in from each side.
    ScreenWidgets::shrinkToWidth(name, 24.f, item->getContentSize().width - 16.f);
    name->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
    name->setColor(engine::Color3B(235, 235, 235));
    name->setPosition(engine::Vec2(item->getContentSize().width / 2.f, item->getContentSize().height / 2.f));
    item->addChild(name, 1);
}
