/*
 * Places nodes relative to a parent's content size or to the window size in winWidth and
 * winHeight, and also tests points against nodes, colours children and draws debug rectangles. The
 * placement calls set position and anchor, and the addChild ones then attach the child as well.
 * Where a placement call returns a base point, that point leaves out dx and dy; some addChild
 * calls return a zero vector instead. Node pointers are used unchecked in placement, so callers
 * must pass live nodes.
 */
#include "core/GameManager.h"

#include <cmath>

#include "engine/scene/DrawNode.h"

// Placement helpers on the 1280-wide design window shifted by winWidthOffset. They do a fixed
// amount of work and allocate nothing (the message banner re-centres itself every frame).

namespace {
// The division is done on ints, so an odd size loses its half pixel: 721 gives 360.
float half(int value) { return static_cast<float>(value / 2); }

// Minus the sum of the x positions (cut toward zero) of `start` and up to eight of its
// ancestors: a child placed with it sits at its window position when those ancestors are only
// shifted.
float ancestorShift(const engine::Node* start) {
    // A null start leaves the shift at 0, so a node without a parent needs no special case.
    // Positions 100.7 and -30.2 are cut to 100 and -30 and give -70.
    float shift = 0.f;
    int count = 0;
    for (const engine::Node* node = start; node && count < 9; node = node->getParent(), ++count) {
        shift -= static_cast<float>(static_cast<int>(node->getPositionX()));
    }
    return shift;
}
}  // namespace

// A parent of 400 by 200 with dx 10 and dy -20 puts the node at (210, 80) and returns (200, 100).
// The node is not attached here.
engine::Vec2 GameManager::setPosition_LayerCenterOffset(engine::Node* parent, engine::Node* node, int dx, int dy,
                                                        float ax, float ay) {
    const engine::Size& size = parent->getContentSize();
    node->setPosition(size.width * 0.5f + dx, size.height * 0.5f + dy);
    node->setAnchorPoint(engine::Vec2(ax, ay));
    return engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

// dy counts from the top edge, so a negative value moves the node down into the parent: height 200
// and dy -30 give y 170.
engine::Vec2 GameManager::setPosition_LayerTopOffset(engine::Node* parent, engine::Node* node, int dx, int dy, float ax,
                                                     float ay) {
    const engine::Size& size = parent->getContentSize();
    node->setPosition(size.width * 0.5f + dx, size.height + dy);
    node->setAnchorPoint(engine::Vec2(ax, ay));
    return engine::Vec2(size.width * 0.5f, size.height);
}

engine::Vec2 GameManager::setPosition_LayerBottomOffset(engine::Node* parent, engine::Node* node, int dx, int dy,
                                                        float ax, float ay) {
    const engine::Size& size = parent->getContentSize();
    // The bottom edge is y 0 in the parent's own coordinates, so dy is the whole y.
    node->setPosition(size.width * 0.5f + dx, static_cast<float>(dy));
    node->setAnchorPoint(engine::Vec2(ax, ay));
    return engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

// The position is read in the coordinates of the node's parent, so it is the window's centre only
// while that parent sits at the window's origin.
engine::Vec2 GameManager::setPosition_WindowCenterOffset(engine::Node* node, int dx, int dy, float ax, float ay) {
    node->setPosition(half(winWidth) + dx, half(winHeight) + dy);
    node->setAnchorPoint(engine::Vec2(ax, ay));
    return engine::Vec2(half(winWidth), half(winHeight));
}

// dx counts from the right edge and dy from mid-height: winWidth 1280 and dx -40 give x 1240.
engine::Vec2 GameManager::setPosition_WindowRightOffset(engine::Node* node, int dx, int dy, float ax, float ay) {
    node->setPosition(static_cast<float>(winWidth + dx), half(winHeight) + dy);
    node->setAnchorPoint(engine::Vec2(ax, ay));
    return engine::Vec2(static_cast<float>(winWidth), half(winHeight));
}

engine::Vec2 GameManager::setPosition_parentWindowCenterOffset(engine::Node* reference, engine::Node* node, int,
                                                               int dx, int dy) {
    // The walk starts above `reference`, so the x of `reference` itself is not cancelled. Only x
    // is corrected; y is taken as it is.
    const float shift = ancestorShift(reference->getParent());
    node->setPosition(half(winWidth) + dx + shift, half(winHeight) + dy);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return engine::Vec2(half(winWidth), half(winHeight));
}

engine::Vec2 GameManager::addChild_LayerCenterOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy) {
    const engine::Size& size = parent->getContentSize();
    child->setPosition(size.width * 0.5f + dx, size.height * 0.5f + dy);
    child->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    parent->addChild(child, z);
    return engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

// dx counts from the parent's left edge, dy from its mid-height.
engine::Vec2 GameManager::addChild_LayerLeftOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy,
                                                   float ax, float ay) {
    const engine::Size& size = parent->getContentSize();
    child->setPosition(static_cast<float>(dx), size.height * 0.5f + dy);
    child->setAnchorPoint(engine::Vec2(ax, ay));
    parent->addChild(child, z);
    return engine::Vec2();
}

engine::Vec2 GameManager::addChild_LayerRightOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy,
                                                    float ax, float ay) {
    const engine::Size& size = parent->getContentSize();
    child->setPosition(size.width + dx, size.height * 0.5f + dy);
    child->setAnchorPoint(engine::Vec2(ax, ay));
    parent->addChild(child, z);
    return engine::Vec2();
}

engine::Vec2 GameManager::addChild_WindowCenterOffset(engine::Node* parent, engine::Node* child, int z, int dx,
                                                      int dy) {
    child->setPosition(half(winWidth) + dx, half(winHeight) + dy);
    child->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    parent->addChild(child, z);
    return engine::Vec2(half(winWidth), half(winHeight));
}

// Both offsets count from the lower left corner, where the child's own lower left corner is put;
// the right-hand variant starts dy at mid-height instead.
engine::Vec2 GameManager::addChild_WindowLeftOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy) {
    child->setPosition(static_cast<float>(dx), static_cast<float>(dy));
    child->setAnchorPoint(engine::Vec2(0.f, 0.f));
    parent->addChild(child, z);
    return engine::Vec2();
}

engine::Vec2 GameManager::addChild_WindowRightOffset(engine::Node* parent, engine::Node* child, int z, int dx,
                                                     int dy) {
    child->setPosition(static_cast<float>(winWidth + dx), half(winHeight) + dy);
    // With this anchor the child's lower right corner lands on the point, so a wider child grows
    // to the left.
    child->setAnchorPoint(engine::Vec2(1.f, 0.f));
    parent->addChild(child, z);
    return engine::Vec2();
}

engine::Vec2 GameManager::addChild_parentWindowCenterOffset(engine::Node* parent, engine::Node* child, int z, int dx,
                                                            int dy) {
    // `parent` must already hang under its own parent, or there is nothing to cancel. With
    // winWidth 1280, dx 0 and one ancestor at x 100, the child gets x 540, which the ancestor
    // brings back to 640.
    const float shift = ancestorShift(parent->getParent());
    child->setPosition(half(winWidth) + dx + shift, half(winHeight) + dy);
    child->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    parent->addChild(child, z);
    return engine::Vec2(half(winWidth), half(winHeight));
}

void GameManager::DebugLine(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to) {
    engine::DrawNode* outline = engine::DrawNode::create();
    // `to` is added to `from`, so it is an extent and not an end point: (10, 20) with (100, 50)
    // draws up to (110, 70).
    outline->drawRect(from, from + to, engine::Color4F(1.f, 1.f, 1.f, 1.f));
    node->addChild(outline, 20006);
}

void GameManager::DebugLine(engine::Node* parent, engine::Node* target) {
    const engine::Size& size = target->getContentSize();
    DebugLine(parent, target->getPosition(), engine::Vec2(size.width, size.height));
}

bool GameManager::containsPointWorld(engine::Node* node, const engine::Vec2& point, int margin) {
    return containsPointWorld(node, point, margin, margin);
}

// The margins are totals over both sides: a box 100 wide at world x 200 with marginX 20 accepts x
// from 190 to 310. An odd margin puts its extra unit on the right or top, since the halving is
// done on ints.
bool GameManager::containsPointWorld(engine::Node* node, const engine::Vec2& point, int marginX, int marginY) {
    if (!node || !node->getParent()) {
        return false;
    }
    const engine::Rect box = node->getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent must do the conversion. Only
    // the origin is converted; the size stays in the parent's units.
    const engine::Vec2 origin = node->getParent()->convertToWorldSpace(box.origin);
    const engine::Rect grown(origin.x - static_cast<float>(marginX / 2), origin.y - static_cast<float>(marginY / 2),
                             box.size.width + static_cast<float>(marginX), box.size.height + static_cast<float>(marginY));
    return grown.containsPoint(point);
}

// Reaches exactly two levels: children and grandchildren get the colour, while the node itself and
// anything deeper are not set here.
void GameManager::FindChildNodeSetColor(engine::Node* node, const engine::Color3B& color) {
    if (!node) {
        return;
    }
    // A copy: setting a colour may not change the list, but a child's reaction might.
    std::vector<engine::RefPtr<engine::Node>> children(node->getChildren().begin(), node->getChildren().end());
    for (const auto& child : children) {
        std::vector<engine::RefPtr<engine::Node>> grandchildren(child->getChildren().begin(),
                                                                child->getChildren().end());
        for (const auto& grandchild : grandchildren) {
            grandchild->setColor(color);
        }
        child->setColor(color);
    }
}
