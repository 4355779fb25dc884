/*
 * Shows a text banner on a parent node, and closes a tool after resetting the alarm values and
 * raising the back key guard in SaveData.
 */
#include "tools/ToolBanner.h"

#include "core/SaveData.h"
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

void ToolBanner::closeByBackKey(engine::Node* tool) {
    SaveData data;
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    data.setbackbuttoncnt(3);
    // Comes last, because removal can destroy the tool.
    tool->removeFromParent();
}
