#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// A node and everything under it, one line a node, children by z-order then order of arrival:
// its kind, tag, name, z-order, place, size, scale, opacity, whether it shows, its picture and its
// text. Two nodes made the same way, at once or in parts, give the same text.
inline void nodeTreeLines(const engine::Node* node, int depth, std::ostringstream& out) {
    auto rounded = [](float v) { return std::lround(v * 100.f); };
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node->getTypeName() << ' ' << node->getTag() << ' '
        << node->getName() << " z" << node->getLocalZOrder() << " at " << rounded(node->getPosition().x) << ','
        << rounded(node->getPosition().y) << " size " << rounded(node->getContentSize().width) << ','
        << rounded(node->getContentSize().height) << " scale " << rounded(node->getScale()) << " opacity "
        << int(node->getOpacity()) << (node->isVisible() ? " shown" : " hidden");
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        if (sprite->getTexture()) out << " picture " << sprite->getTexture()->getPath();
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) out << " text " << label->getString();
    out << '\n';
    for (const engine::Node* child : node->getChildren()) nodeTreeLines(child, depth + 1, out);
}

inline std::string nodeTree(const engine::Node* node) {
    std::ostringstream out;
    if (node) nodeTreeLines(node, 0, out);
    return out.str();
}
