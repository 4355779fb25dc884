/*
 * Writes nodes and draw items as plain text in two separate walks that share the small formatters
 * below. One recurses from a given node through its children, the other follows the renderer's
 * draw list in its own order. Both leave out several properties while they hold their usual value,
 * so a missing "opacity" means 255 and a missing "tag" means -1. Nothing is kept between calls.
 */
#include "TreeDump.h"

#include <cstdio>

#include "NodeClassName.h"
#include "engine/director/Director.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// One decimal, with a trailing ".0" dropped: 12.04 becomes "12.0" and then "12", while 12.5 stays
// "12.5". A small negative such as -0.04 prints as "-0.0", which is replaced first so that it ends
// as "0" and not "-0".
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    std::string out = text;
    if (out == "-0.0") out = "0.0";
    if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
    return out;
}

std::string rect(const engine::Rect& r) {
    return "(" + number(r.origin.x) + ", " + number(r.origin.y) + ", " + number(r.size.width) + " x " +
           number(r.size.height) + ")";
}

// Texts as one line: line breaks and quotes escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            // The backslash is escaped as well, so a text holding a backslash and an "n" stays
            // distinct from one holding a line break.
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Appends the node's own line before its children's, each level two spaces further in, so the
// indentation alone gives the parent. The node must not be null; sceneTree checks the root.
void node(const engine::Node* n, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += nodeClassName(n);
    if (!n->getName().empty()) out += " name=" + quoted(n->getName());
    if (n->getTag() != -1) out += " tag=" + std::to_string(n->getTag());
    out += " z=" + std::to_string(n->getLocalZOrder());
    out += " at (" + number(n->getPosition().x) + ", " + number(n->getPosition().y) + ")";
    const engine::Size& size = n->getContentSize();
    if (size.width != 0.f || size.height != 0.f) out += " size " + number(size.width) + " x " + number(size.height);
    // The test takes the exact value and the text the rounded one: a scale of 1.01 by 1 is
    // printed, as "scale 1 1".
    if (n->getScaleX() != 1.f || n->getScaleY() != 1.f) out += " scale " + number(n->getScaleX()) + " " + number(n->getScaleY());
    if (n->getRotation() != 0.f) out += " rotation " + number(n->getRotation());
    if (n->getOpacity() != 255) out += " opacity " + std::to_string(n->getOpacity());
    if (!n->isVisible()) out += " hidden";
    if (const auto* label = dynamic_cast<const engine::Label*>(n)) out += " text " + quoted(label->getString());
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(n); sprite && sprite->getTexture()) {
        out += " picture " + quoted(sprite->getTexture()->getPath());
    }
    out += "\n";
    for (const engine::Node* child : n->getChildren()) node(child, depth + 1, out);
}

const char* kindName(engine::DrawKind kind) {
    switch (kind) {
        case engine::DrawKind::QUAD: return "QUAD";
        case engine::DrawKind::LABEL: return "LABEL";
        case engine::DrawKind::PRIMITIVE: return "PRIMITIVE";
    }
    return "?";
}

}  // namespace

std::string TreeDump::sceneTree(const engine::Node* root) {
    std::string out;
    // Without a root the text is empty, so screen() still prints both headings when no scene is
    // running.
    if (root != nullptr) node(root, 0, out);
    return out;
}

std::string TreeDump::drawList(const engine::Director& director) {
    std::string out;
    for (const engine::DrawItem& item : director.getRenderer()->getDrawList()) {
        out += kindName(item.kind);
        out += " ";
        out += item.typeName;
        if (item.tag != -1) out += " tag=" + std::to_string(item.tag);
        if (item.kind == engine::DrawKind::LABEL) out += " " + quoted(item.text);
        if (item.kind == engine::DrawKind::PRIMITIVE) out += std::string(" ") + item.shape;
        if (item.texture) out += " picture " + quoted(item.texturePath());
        out += " " + rect(item.rect);
        if (item.opacity != 255) out += " opacity " + std::to_string(item.opacity);
        if (item.globalZ != 0.f) out += " global-z " + number(item.globalZ);
        if (item.clipped) out += " clip " + rect(item.clip);
        out += "\n";
    }
    return out;
}

std::string TreeDump::screen(const engine::Director& director) {
    return "# scene tree\n" + sceneTree(director.getRunningScene()) + "# draw list\n" + drawList(director);
}
