/*
 * Finds the balance labels in two passes over the draw list and supplies the figures to hold
 * against them. The first pass maps the buttons drawn with a known frame picture to their balance;
 * the second takes labels whose parent is in that map, or else labels at a known place. The map
 * has to be complete before any label is looked up, so the result does not depend on whether a
 * frame is drawn before its label. Shown and stored figures are both doubles and compare directly.
 */
#include "BalanceLabels.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/SaveData.h"
#include "engine/director/Director.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace {

using Balance = BalanceLabels::Balance;

struct Frame {
    const char* picture;
    Balance balance;
};
constexpr Frame kFrames[] = {
    {"MainScene/valueframe_2.png", Balance::Tickets},
    {"MainScene/valueframe_3.png", Balance::Gold},
    {"MainScene/valueframe_4.png", Balance::Diamonds},
};

struct Place {
    float x, y;
    Balance balance;
};
constexpr Place kPlaces[] = {
    {995.f, 684.f, Balance::Gold},
    {1218.f, 684.f, Balance::Diamonds},
};

// The length is compared first, since the subtraction would wrap around for a text shorter than
// the ending.
bool endsWith(const std::string& text, const char* end) {
    const std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

const char* BalanceLabels::nameOf(Balance balance) {
    switch (balance) {
        case Balance::Tickets: return "tickets";
        case Balance::Gold: return "gold";
        case Balance::Diamonds: return "diamonds";
    }
    return "";
}

// Builds the figure digit by digit: "12,345" gives 12345 and "7/9" stops at the slash with 7. An
// empty text, a slash before any digit, a minus sign or a letter gives -1.
double BalanceLabels::figureOf(const std::string& text) {
    double figure = 0;
    bool digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            figure = figure * 10 + (c - '0');
            digits = true;
        } else if (c == '/' && digits) {
            break;  // the tickets' cap follows
        } else if (c != ',') {
            return -1;
        }
    }
    return digits ? figure : -1;
}

double BalanceLabels::storedFigure(Balance balance) {
    const SaveData data;
    switch (balance) {
        case Balance::Tickets: return std::max(data.getmyticketvalue(), 0);
        // The label shows whole gold, so a stored 10.7 counts as 10.
        case Balance::Gold: return std::floor(data.getmygoldvalue());
        case Balance::Diamonds: return data.getmydiavalue();
    }
    return -1;
}

std::vector<BalanceLabels::Shown> BalanceLabels::read(engine::Director& director) {
    const engine::DrawListView items = director.getRenderer()->getDrawList();
    // The frame buttons drawn (a button draws its face through a child of its own).
    std::map<const engine::Node*, Balance> framed;
    for (const engine::DrawItem& item : items) {
        if (item.kind != engine::DrawKind::QUAD || item.texture == nullptr || item.node == nullptr) continue;
        const std::string& path = item.texturePath();
        for (const Frame& frame : kFrames) {
            if (!endsWith(path, frame.picture)) continue;
            const engine::Node* node = item.node;
            // Looks at the drawn node, its parent and its grandparent, and stops at the nearest
            // button.
            for (int up = 0; up < 3 && node != nullptr; ++up, node = node->getParent()) {
                if (dynamic_cast<const engine::ui::Button*>(node) != nullptr) {
                    framed.emplace(node, frame.balance);
                    break;
                }
            }
        }
    }
    std::vector<Shown> out;
    for (const engine::DrawItem& item : items) {
        if (item.kind != engine::DrawKind::LABEL || item.opacity == 0 || item.node == nullptr) continue;
        auto* label = dynamic_cast<engine::Label*>(const_cast<engine::Node*>(item.node));
        if (label == nullptr || label->getParent() == nullptr) continue;
        // Only a direct child of the button counts. A label found here skips the test by place, so
        // it is not listed twice.
        if (const auto frame = framed.find(label->getParent()); frame != framed.end()) {
            out.push_back({frame->second, label, item.text});
            continue;
        }
        const engine::Vec2& at = label->getPosition();
        const engine::Vec2& anchor = label->getAnchorPoint();
        if (anchor.x != 1.f || anchor.y != 0.5f) continue;
        for (const Place& place : kPlaces) {
            // Less than half a unit off on both axes: x = 994.6 still matches 995, x = 994 does
            // not.
            if (std::fabs(at.x - place.x) < 0.5f && std::fabs(at.y - place.y) < 0.5f) {
                out.push_back({place.balance, label, item.text});
            }
        }
    }
    return out;
}
