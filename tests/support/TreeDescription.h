#pragma once

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "skeleton/SkeletonAnimation.h"

// Subtrees written out one line a node: what a player sees of each node and where it stands, so
// that two trees compare as text.
namespace TreeDescription {

// `shownOnly` leaves out hidden nodes with what stands on them.
inline void describe(const engine::Node* node, int depth, std::string& out, bool shownOnly = false) {
    if (shownOnly && !node->isVisible()) return;
    char line[512];
    const engine::Color3B& c = node->getColor();
    std::string picture;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        if (sprite->getTexture()) picture = sprite->getTexture()->getPath();
    }
    std::string text;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        text = label->getString() + "@" + std::to_string(label->getTTFConfig().fontSize);
    }
    float track = -1.f;
    if (const auto* spine = dynamic_cast<const skeleton::SkeletonAnimation*>(node)) {
        if (const skeleton::TrackEntry* entry = spine->getCurrent(0)) track = entry->getTrackTime();
    }
    std::snprintf(line, sizeof line, "%*s%s tag %d z %d at %.2f,%.2f scale %.3f,%.3f turn %.2f %s op %d rgb %d,%d,%d "
                  "actions %zu track %.3f %s %s\n",
                  depth * 2, "", node->getTypeName(), node->getTag(), node->getLocalZOrder(),
                  static_cast<double>(node->getPositionX()), static_cast<double>(node->getPositionY()),
                  static_cast<double>(node->getScaleX()), static_cast<double>(node->getScaleY()),
                  static_cast<double>(node->getRotation()), node->isVisible() ? "shown" : "hidden",
                  node->getOpacity(), c.r, c.g, c.b, node->getNumberOfRunningActions(),
                  static_cast<double>(track), picture.c_str(), text.c_str());
    out += line;
    for (const engine::Node* child : node->getChildren()) describe(child, depth + 1, out, shownOnly);
}

// The whole subtree under `node` (none for a null node).
inline std::string of(const engine::Node* node, bool shownOnly = false) {
    std::string out;
    if (node) describe(node, 0, out, shownOnly);
    return out;
}

}  // namespace TreeDescription
