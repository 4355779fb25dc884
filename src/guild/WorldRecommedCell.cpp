/*
 * Builds one row's button and name from the values given. Each call adds new children, so a cell
 * used before must be emptied by the caller first.
 */
#include "guild/WorldRecommedCell.h"

#include "guild/WorldWarKit.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

using engine::Vec2;

WorldRecommedCell::~WorldRecommedCell() { callback = nullptr; }

void WorldRecommedCell::initWithCellSize(const engine::Size& size, int64_t index, const Callback& given, int number,
                                         const std::string& name) {
    setIdx(index);
    setContentSize(size);
    // Lets a fade or tint of the cell reach its button and texts as well.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback = given;

    RQMenu* menu = RQMenu::create();
    menu->setPosition(Vec2(0.f, 0.f));
    addChild(menu);
    RQMenuItem* move = RQMenuItem::create("Button/movebutton.png", "Button/movebutton2.png", callback);
    // The tag is how the callback can tell which row was pressed.
    move->setTag(number);
    move->setAnchorPoint(Vec2(0.f, 0.f));
    move->setPosition(Vec2(525.f, 15.f));
    menu->addChild(move, kButtonZ);
    engine::Label* label = WorldWarKit::label(std::to_string(number), 24.f, 0, true);
    label->setTextColor(engine::Color4B(235, 235, 235, 255));
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(Vec2(76.f, 36.f));
    move->addChild(label, 1);

    engine::Label* guild = WorldWarKit::label(name, 24.f, 1, false);
    guild->setAnchorPoint(Vec2(0.f, 0.5f));
    // Centred by the row's height: 90 puts the name at 45.
    guild->setPosition(Vec2(60.f, size.height * 0.5f));
    addChild(guild);
}
