#include "tools/ToolBanner.h"

#include "engine/scene/Node.h"
#include "ui/AlarmPopup.h"

void ToolBanner::show(engine::Node* parent, const std::string& text, const engine::Color3B& color) {
    if (!parent) return;
    AlarmPopup* banner = AlarmPopup::create();
    if (!banner) return;
    banner->setAnchorPoint(engine::Vec2(0.f, 0.f));
    banner->setPosition(engine::Vec2(0.f, 0.f));
    parent->addChild(banner, kZ);
    banner->setNameLabel(text, color, kFrames);
}
