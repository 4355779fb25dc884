#include "ReadableTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <set>
#include <string_view>
#include <unordered_set>

#include "NodeClassName.h"
#include "engine/base/Utf8.h"
#include "engine/director/Director.h"
#include "engine/extension/ScrollView.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/BoundedFile.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextMetric.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "ui/LabelTTFScroll.h"
#include "ui/RQScrollView.h"

namespace {

constexpr float kScreenWidth = 1280.f;
constexpr float kScreenHeight = 720.f;
// A label fainter than this is not read; a drawing at least this opaque hides what lies under it.
constexpr std::uint8_t kFaint = 40;
constexpr std::uint8_t kCovering = 60;
// A cover of its own screen hides what lies under it only when it is this opaque: a tint over the
// buttons not open lets their texts through.
constexpr std::uint8_t kHidingCover = 230;
// A drawing over nearly the whole screen (a fade's cover) may hide every label under it.
constexpr float kWholeScreenShare = 0.95f;
// A picture of its own screen this large that carries texts of its own is a window opened over
// the screen (the settings' coupon window): what it covers is not in front.
constexpr float kWindowShare = 0.1f;
// How far letters may reach past a frame, and two texts into each other, before a player sees it.
constexpr float kSlack = 1.5f;
constexpr float kCoveredAcross = 4.f;
constexpr float kShavedShare = 1.f / 7.f;
// A line is its font's size high inside the line's height (5/4 of it): the letters stand in the
// middle four fifths.
constexpr float kLetterShare = 0.8f;
// A copy of a text a few points off under it is its shadow.
constexpr float kShadowOffset = 4.f;
constexpr std::size_t kLongestKnownFile = 64 * 1024;

const engine::Rect kScreen(0.f, 0.f, kScreenWidth, kScreenHeight);

// How far `inner` reaches past `outer` on each axis, at most (0 when inside).
float pastX(const engine::Rect& inner, const engine::Rect& outer) {
    return std::max(outer.getMinX() - inner.getMinX(), inner.getMaxX() - outer.getMaxX());
}
float pastY(const engine::Rect& inner, const engine::Rect& outer) {
    return std::max(outer.getMinY() - inner.getMinY(), inner.getMaxY() - outer.getMaxY());
}

float overlapOf(float minA, float maxA, float minB, float maxB) { return std::min(maxA, maxB) - std::max(minA, minB); }

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return overlapOf(a.getMinX(), a.getMaxX(), b.getMinX(), b.getMaxX()) > kSlack &&
           overlapOf(a.getMinY(), a.getMaxY(), b.getMinY(), b.getMaxY()) > kSlack;
}

// The screen a node belongs to: the nearest popup above it, or none for the scene's own (the
// scene's own overlay among them).
const engine::Node* layerOf(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        const std::string& name = nodeClassName(node);
        if (name != kOwnOverlay && isPopupClass(name)) return node;
    }
    return nullptr;
}

// The axes along which a list above the node scrolls it (the engine's lists, the game's own, a
// ticker's box): what a list cuts along them is scrolled into sight.
struct Axes {
    bool x = false;
    bool y = false;
};
Axes scrolledAxes(const engine::Node* node) {
    Axes axes;
    for (; node != nullptr; node = node->getParent()) {
        if (const auto* list = dynamic_cast<const engine::extension::ScrollView*>(node)) {
            using D = engine::extension::ScrollView::Direction;
            axes.x = axes.x || list->getDirection() == D::HORIZONTAL || list->getDirection() == D::BOTH;
            axes.y = axes.y || list->getDirection() == D::VERTICAL || list->getDirection() == D::BOTH;
        } else if (const auto* table = dynamic_cast<const RQScrollView*>(node)) {
            using D = RQScrollView::Direction;
            axes.x = axes.x || table->getDirection() == D::HORIZONTAL || table->getDirection() == D::BOTH;
            axes.y = axes.y || table->getDirection() == D::VERTICAL || table->getDirection() == D::BOTH;
        } else if (dynamic_cast<const LabelTTFScroll*>(node) != nullptr) {
            axes.x = true;  // a ticker: its text runs through its box
        } else if (const auto* view = dynamic_cast<const engine::ui::ScrollView*>(node)) {
            using D = engine::ui::ScrollView::Direction;
            axes.x = axes.x || view->getDirection() == D::HORIZONTAL || view->getDirection() == D::BOTH;
            axes.y = axes.y || view->getDirection() == D::VERTICAL || view->getDirection() == D::BOTH;
        }
    }
    return axes;
}

// How far the nearest list above a node can still move it, along each axis it scrolls (the
// engine's lists; the game's own and a ticker are not moved by the player).
struct Travel {
    const engine::Node* list = nullptr;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};
Travel travelOf(const engine::Node* node) {
    const auto range = [](float view, float content, float at, float& lo, float& hi) {
        if (content <= view) return;
        lo = view - content - at;
        hi = -at;
    };
    for (node = node != nullptr ? node->getParent() : nullptr; node != nullptr; node = node->getParent()) {
        Travel travel;
        if (const auto* view = dynamic_cast<const engine::ui::ScrollView*>(node)) {
            using D = engine::ui::ScrollView::Direction;
            const engine::Vec2& at = view->getInnerContainerPosition();
            const engine::Size& inner = view->getInnerContainerSize();
            if (view->getDirection() != D::VERTICAL) range(view->getContentSize().width, inner.width, at.x, travel.minX, travel.maxX);
            if (view->getDirection() != D::HORIZONTAL) range(view->getContentSize().height, inner.height, at.y, travel.minY, travel.maxY);
        } else if (const auto* list = dynamic_cast<const engine::extension::ScrollView*>(node);
                   list != nullptr && list->getContainer() != nullptr) {
            using D = engine::extension::ScrollView::Direction;
            const engine::Vec2 at = list->getContentOffset();
            const engine::Node* inner = list->getContainer();
            const float width = inner->getContentSize().width * inner->getScaleX();
            const float height = inner->getContentSize().height * inner->getScaleY();
            if (list->getDirection() != D::VERTICAL) range(list->getViewSize().width, width, at.x, travel.minX, travel.maxX);
            if (list->getDirection() != D::HORIZONTAL) range(list->getViewSize().height, height, at.y, travel.minY, travel.maxY);
        } else {
            continue;
        }
        travel.list = node;
        return travel;
    }
    return {};
}

// A field's text: what the player typed, which the platform's field scrolls inside itself.
bool typed(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (dynamic_cast<const engine::ui::EditBox*>(node) != nullptr || dynamic_cast<const engine::ui::TextField*>(node) != nullptr) {
            return true;
        }
    }
    return false;
}

// A picture drawn over what it stands for on purpose: a lock's cover over a locked tab, the tint
// over the tabs not chosen.
bool aCover(const engine::DrawItem& item) {
    const std::string& path = item.texturePath();
    return path.find("cover") != std::string::npos || path.find("Cover") != std::string::npos;
}

// A node's box on the screen, empty for one of no size.
engine::Rect boxOf(const engine::Node* node) {
    if (node == nullptr || node->getContentSize().width <= 0.f || node->getContentSize().height <= 0.f) return engine::Rect();
    return node->getLastWorldTransform().apply(engine::Rect(engine::Vec2(), node->getContentSize()));
}

bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.size.width > 0.f && pastX(inner, outer) <= kSlack && pastY(inner, outer) <= kSlack;
}

// Whether a picture covers enough of a text's letters that a player misses some: a quarter of a
// line's letters high and a few points across (a button's edge touching a title does not).
bool covers(const engine::Rect& picture, const std::vector<engine::Rect>& lines) {
    for (const engine::Rect& line : lines) {
        if (overlapOf(picture.getMinX(), picture.getMaxX(), line.getMinX(), line.getMaxX()) >= kCoveredAcross &&
            overlapOf(picture.getMinY(), picture.getMaxY(), line.getMinY(), line.getMaxY()) >= line.size.height / 4.f)
            return true;
    }
    return false;
}

// A fade over the screen: a colour layer, or a black picture.
bool aFade(const engine::DrawItem& item) {
    return item.texture == nullptr || item.texturePath().find("black") != std::string::npos;
}

bool aButton(const engine::DrawItem& item) { return item.texturePath().rfind("Button/", 0) == 0; }

bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\u3000' || cp == U'\n'; }

// The letters of a label's lines, in its own space: each line from its first letter that is not a
// space to its last, its font's height in the middle of the line's.
struct TextLines {
    std::vector<engine::Rect> lines;
    bool brokenWord = false;  // a word wider than the box went on over a line's end
    engine::Rect all;         // the union
};
TextLines linesOf(const engine::Label& label) {
    TextLines out;
    const std::u32string cps = engine::Utf8::decode(label.getString());
    float lineY = 0.f;
    bool open = false;
    bool lastLetter = false;  // the code point before was a letter of a word (no space, no break)
    int lastLine = -1;
    int line = -1;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const engine::Rect box = label.getLetterBox(static_cast<int>(i));
        if (cps[i] == U'\n') {
            open = false;
            lastLetter = false;
            continue;
        }
        if (box.size.height <= 0.f) continue;
        if (!open || std::fabs(box.origin.y - lineY) > 0.01f) {
            open = true;
            lineY = box.origin.y;
            ++line;
        }
        if (isSpace(cps[i])) {
            lastLetter = false;
            continue;
        }
        const bool wide = engine::TextMetric::isWide(cps[i]);
        if (lastLetter && !wide && line != lastLine) out.brokenWord = true;
        lastLetter = !wide;
        lastLine = line;
        const float inset = box.size.height * (1.f - kLetterShare) / 2.f;
        const engine::Rect letters(box.origin.x, box.origin.y + inset, box.size.width, box.size.height - 2.f * inset);
        if (static_cast<std::size_t>(line) >= out.lines.size()) {
            out.lines.push_back(letters);
        } else {
            engine::Rect& r = out.lines[static_cast<std::size_t>(line)];
            const float minX = std::min(r.getMinX(), letters.getMinX());
            const float maxX = std::max(r.getMaxX(), letters.getMaxX());
            r = engine::Rect(minX, r.origin.y, maxX - minX, r.size.height);
        }
    }
    // Lines with no letter leave an empty room behind.
    out.lines.erase(std::remove_if(out.lines.begin(), out.lines.end(), [](const engine::Rect& r) { return r.size.width <= 0.f; }),
                    out.lines.end());
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        const engine::Rect& r = out.lines[i];
        if (i == 0) {
            out.all = r;
            continue;
        }
        const float minX = std::min(out.all.getMinX(), r.getMinX()), minY = std::min(out.all.getMinY(), r.getMinY());
        const float maxX = std::max(out.all.getMaxX(), r.getMaxX()), maxY = std::max(out.all.getMaxY(), r.getMaxY());
        out.all = engine::Rect(minX, minY, maxX - minX, maxY - minY);
    }
    return out;
}

std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string boxText(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

bool ancestorOf(const engine::Node* up, const engine::Node* node) {
    for (node = node != nullptr ? node->getParent() : nullptr; node != nullptr; node = node->getParent()) {
        if (node == up) return true;
    }
    return false;
}


void addTree(const engine::Node* node, std::unordered_set<const engine::Node*>& out) {
    if (node == nullptr || !out.insert(node).second) return;
    for (const engine::Node* child : node->getChildren()) addTree(child, out);
}

}  // namespace

std::string ReadableTexts::lineText(const std::string& text) { return printable(text); }

bool ReadableTexts::parseKnown(const std::string& text, std::vector<Known>& known, std::string& error) {
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t bar = line.find(" | ");
        if (bar == std::string::npos || bar == 0 || bar + 3 >= line.size()) {
            error = "line " + std::to_string(number) + " is no \"SCREEN | TEXT\"";
            return false;
        }
        Known entry{line.substr(0, bar), line.substr(bar + 3)};
        // A line break of the text is written "\n".
        for (std::size_t n = entry.text.find("\\n"); n != std::string::npos; n = entry.text.find("\\n", n + 1)) {
            entry.text.replace(n, 2, "\n");
        }
        known.push_back(std::move(entry));
    }
    return true;
}

bool ReadableTexts::readKnown(const std::string& path, std::vector<Known>& known, std::string& error) {
    const engine::BoundedFile::Result read = engine::BoundedFile::read(path, kLongestKnownFile);
    if (!read.ok) {
        error = path + " " + read.error;
        return false;
    }
    if (!parseKnown(read.text, known, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

namespace {

// A known text names a text: as it stands, '#' for a number (digits and the commas between),
// '*' for any run of it.
bool textNamed(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return text.empty();
    if (pattern.front() == '*') {
        for (std::size_t n = 0; n <= text.size(); ++n) {
            if (textNamed(pattern.substr(1), text.substr(n))) return true;
        }
        return false;
    }
    if (pattern.front() == '#') {
        std::size_t digits = 0;
        while (digits < text.size() && ((text[digits] >= '0' && text[digits] <= '9') || (digits > 0 && text[digits] == ','))) ++digits;
        for (std::size_t n = digits; n >= 1; --n) {
            if (text[n - 1] != ',' && textNamed(pattern.substr(1), text.substr(n))) return true;
        }
        return false;
    }
    return !text.empty() && pattern.front() == text.front() && textNamed(pattern.substr(1), text.substr(1));
}

// A known screen names the screen in front, or the popup in front over any scene.
bool screenNamed(const std::string& known, const std::string& screen) {
    if (known == screen) return true;
    const std::size_t slash = screen.rfind('/');
    return known.find('/') == std::string::npos && slash != std::string::npos && screen.compare(slash + 1, std::string::npos, known) == 0;
}

}  // namespace

const ReadableTexts::Known* ReadableTexts::knownFor(const Finding& finding) const {
    for (const Known& known : m_known) {
        if (!screenNamed(known.screen, finding.screen)) continue;
        if (textNamed(known.text, finding.text) || (!finding.other.empty() && textNamed(known.text, finding.other))) return &known;
    }
    return nullptr;
}

std::vector<ReadableTexts::Placed> ReadableTexts::placed(engine::Director& director) {
    std::vector<Placed> out;
    for (const engine::DrawItem& item : director.getRenderer()->getDrawList()) {
        if (item.kind != engine::DrawKind::LABEL || item.node == nullptr || item.opacity < kFaint) continue;
        const auto* label = dynamic_cast<const engine::Label*>(item.node);
        if (label == nullptr) continue;
        const engine::AffineTransform& t = label->getLastWorldTransform();
        out.push_back(Placed{label, t.tx, t.ty, t.a, t.d});
    }
    return out;
}

namespace {

// The labels of the screen in front that are in sight, in the order drawn, each with its letters on
// the screen and the button of its screen drawn over it, if one is.
struct InFront {
    const engine::Label* label = nullptr;
    const engine::DrawItem* item = nullptr;
    TextLines lines;                  // in the label's space
    std::vector<engine::Rect> world;  // its lines on the screen
    std::vector<engine::Rect> seen;   // of them what its clip lets through
    engine::Rect all;
    const engine::DrawItem* under = nullptr;
    Travel travel;
};

// The node a drawing stands for: a widget for the picture it draws (an image view's renderer).
const engine::Node* ownerOf(const engine::Node* drawn) {
    const engine::Node* parent = drawn->getParent();
    return dynamic_cast<const engine::ui::Widget*>(parent) != nullptr ? parent : drawn;
}

bool carriesLabel(const engine::Node* node) {
    for (const engine::Node* child : node->getChildren()) {
        if (dynamic_cast<const engine::Label*>(child) != nullptr || carriesLabel(child)) return true;
    }
    return false;
}

engine::Rect clipped(const engine::Rect& r, const engine::Rect& clip) {
    const float minX = std::max(r.getMinX(), clip.getMinX()), maxX = std::min(r.getMaxX(), clip.getMaxX());
    const float minY = std::max(r.getMinY(), clip.getMinY()), maxY = std::min(r.getMaxY(), clip.getMaxY());
    if (maxX <= minX || maxY <= minY) return engine::Rect();
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

std::vector<engine::Rect> shifted(const std::vector<engine::Rect>& lines, float dx, float dy) {
    std::vector<engine::Rect> out = lines;
    for (engine::Rect& r : out) r.origin = r.origin + engine::Vec2(dx, dy);
    return out;
}

engine::Rect unionOf(const std::vector<engine::Rect>& lines) {
    engine::Rect all;
    for (const engine::Rect& r : lines) {
        if (all.size.width <= 0.f) {
            all = r;
            continue;
        }
        const float minX = std::min(all.getMinX(), r.getMinX()), minY = std::min(all.getMinY(), r.getMinY());
        const float maxX = std::max(all.getMaxX(), r.getMaxX()), maxY = std::max(all.getMaxY(), r.getMaxY());
        all = engine::Rect(minX, minY, maxX - minX, maxY - minY);
    }
    return all;
}

// Whether the player can scroll the text's list to where the text stands whole on the screen
// and clear of `apart` (what does not scroll with it): the shifts tried are the list's two ends,
// and those that bring the text just past each edge of what it lies under or of the screen.
bool scrolledClear(const InFront& one, const engine::Node* other, const engine::Rect& over,
                   const std::function<bool(const std::vector<engine::Rect>&)>& apart) {
    const Travel& t = one.travel;
    if (t.list == nullptr || (other != nullptr && (other == t.list || ancestorOf(t.list, other)))) return false;
    const auto tries = [](float lo, float hi, std::initializer_list<float> more) {
        std::vector<float> out{lo, hi, 0.f};
        for (float m : more) out.push_back(std::clamp(m, lo, hi));
        return out;
    };
    const float reach = 2.f * kSlack;
    const engine::Rect& a = one.all;
    const std::vector<float> xs = tries(t.minX, t.maxX, {-a.getMinX() + reach, kScreenWidth - a.getMaxX() - reach,
                                                         over.getMinX() - a.getMaxX() - reach, over.getMaxX() - a.getMinX() + reach});
    const std::vector<float> ys = tries(t.minY, t.maxY, {-a.getMinY() + reach, kScreenHeight - a.getMaxY() - reach,
                                                         over.getMinY() - a.getMaxY() - reach, over.getMaxY() - a.getMinY() + reach});
    for (float dx : xs) {
        for (float dy : ys) {
            if (dx == 0.f && dy == 0.f) continue;
            const std::vector<engine::Rect> lines = shifted(one.world, dx, dy);
            if (within(unionOf(lines), kScreen) && apart(lines)) return true;
        }
    }
    return false;
}

std::vector<InFront> inFront(engine::Director& director, const std::set<const engine::Label*>* only) {
    const engine::DrawListView items = director.getRenderer()->getDrawList();
    std::unordered_set<const engine::Node*> live;
    addTree(director.getRunningScene(), live);
    // The screen in front: the one of the front-most drawing inside the screen.
    const engine::Node* front = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->opacity == 0 || it->kind == engine::DrawKind::PRIMITIVE || it->node == nullptr || live.count(it->node) == 0) continue;
        if (!kScreen.containsPoint(engine::Vec2(it->rect.getMidX(), it->rect.getMidY()))) continue;
        front = layerOf(it->node);
        break;
    }
    std::vector<InFront> out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::DrawItem& item = items[i];
        if (item.kind != engine::DrawKind::LABEL || item.opacity < kFaint || item.text.empty() || item.node == nullptr ||
            live.count(item.node) == 0)
            continue;
        const auto* label = dynamic_cast<const engine::Label*>(item.node);
        if (label == nullptr || layerOf(label) != front || (only != nullptr && only->count(label) == 0) || typed(label)) continue;
        InFront one{label, &item, linesOf(*label), {}, {}, {}, nullptr, {}};
        if (one.lines.lines.empty()) continue;
        const engine::AffineTransform& toWorld = label->getLastWorldTransform();
        one.all = toWorld.apply(one.lines.all);
        for (const engine::Rect& line : one.lines.lines) one.world.push_back(toWorld.apply(line));
        for (const engine::Rect& line : one.world) {
            const engine::Rect seen = item.clipped ? clipped(line, item.clip) : line;
            if (seen.size.width > 0.f) one.seen.push_back(seen);
        }
        one.travel = travelOf(label);
        // What is drawn over it from another screen (a popup's frame, a fade over the whole screen)
        // or a cover of its own screen hides it: it is not in front. A button of its own screen
        // drawn over it (not its own) hides a text the player should read; other pictures may
        // well let it through (an emblem's art beside a price), and are not judged.
        const engine::Vec2 middle(one.all.getMidX(), one.all.getMidY());
        bool hidden = false;
        for (std::size_t j = i + 1; j < items.size() && !hidden; ++j) {
            const engine::DrawItem& over = items[j];
            if (over.kind != engine::DrawKind::QUAD || over.opacity < kCovering) continue;
            const bool overMiddle = over.rect.containsPoint(middle) && (!over.clipped || over.clip.containsPoint(middle));
            // What of it is drawn: a list's clip cuts a button scrolled past it.
            const engine::Rect overSeen = over.clipped ? clipped(over.rect, over.clip) : over.rect;
            // A button hides what of the text it covers, even a part of it.
            if (!overMiddle && !(over.texture != nullptr && aButton(over) && covers(overSeen, one.world))) continue;
            const float share = std::max(0.f, overlapOf(over.rect.getMinX(), over.rect.getMaxX(), 0.f, kScreenWidth)) *
                                std::max(0.f, overlapOf(over.rect.getMinY(), over.rect.getMaxY(), 0.f, kScreenHeight)) /
                                (kScreenWidth * kScreenHeight);
            // Over the whole screen, a fade hides every text, and so does another screen's picture;
            // a picture of its own screen there is a frame or a seal the texts show through.
            const bool otherScreen = over.node != nullptr && live.count(over.node) != 0 && layerOf(over.node) != front;
            if (share >= kWholeScreenShare) {
                hidden = aFade(over) || otherScreen;
                continue;
            }
            if (over.node == nullptr || live.count(over.node) == 0) continue;
            const engine::Node* owner = ownerOf(over.node);
            const bool window =
                over.texture != nullptr && share >= kWindowShare && !ancestorOf(owner, label) && carriesLabel(owner);
            if (otherScreen || window || (over.texture != nullptr && aCover(over) && over.opacity >= kHidingCover)) {
                hidden = overMiddle;
            } else if (over.texture != nullptr && one.under == nullptr && aButton(over) && !ancestorOf(over.node, label) &&
                       !ancestorOf(label, over.node)) {
                // A button laid over the whole of the one the text is on stands in its place (a
                // refused look over the button it refuses).
                if (within(boxOf(label->getParent()), over.rect)) {
                    hidden = true;
                } else if (!scrolledClear(one, over.node, overSeen,
                                          [&](const std::vector<engine::Rect>& lines) { return !covers(overSeen, lines); })) {
                    one.under = &over;
                }
            }
        }
        // Wholly out of sight (a list's row scrolled away, a page beside the one shown) it is not
        // read at all.
        if (hidden || !one.all.intersectsRect(kScreen) || (item.clipped && !one.all.intersectsRect(item.clip))) continue;
        out.push_back(std::move(one));
    }
    return out;
}

}  // namespace

std::vector<const engine::Label*> ReadableTexts::labelsInFront(engine::Director& director) {
    std::vector<const engine::Label*> out;
    for (const InFront& one : inFront(director, nullptr)) out.push_back(one.label);
    return out;
}

std::vector<ReadableTexts::Finding> ReadableTexts::judge(engine::Director& director, const std::string& screen,
                                                         const std::set<const engine::Label*>* only) {
    std::vector<Finding> findings;
    const std::vector<InFront> judged = inFront(director, only);
    for (const InFront& one : judged) {
        const engine::Label* label = one.label;
        const engine::DrawItem& item = *one.item;
        const std::string text = label->getString();
        const auto cut = [&](const std::string& how) {
            findings.push_back(Finding{screen, text, {}, "\"" + printable(text) + "\" " + boxText(one.all) + " " + how});
        };
        const engine::Size box = label->getDimensions();
        const engine::Rect content(engine::Vec2(), label->getContentSize());
        const bool boxed = (box.width > 0.f || box.height > 0.f) && label->getOverflow() != engine::Label::Overflow::RESIZE_HEIGHT;
        const Axes scrolled = scrolledAxes(label);
        // A letter shaved by a point or two still reads: a cut takes a seventh of its height.
        float lettersHigh = 0.f;
        for (const engine::Rect& line : one.world) lettersHigh = std::max(lettersHigh, line.size.height);
        const float slack = std::max(kSlack, lettersHigh * kShavedShare);
        if (one.under != nullptr) {
            cut("is hidden under the button \"" + one.under->texturePath() + "\" " + boxText(one.under->rect));
        } else if (one.lines.brokenWord && box.width > 0.f) {
            cut("is broken inside a word: the word is wider than the " + std::to_string(static_cast<int>(box.width)) +
                " points of its box");
        } else if (boxed && ((box.width > 0.f && pastX(one.lines.all, content) > slack) ||
                             (box.height > 0.f && pastY(one.lines.all, content) > slack))) {
            cut("runs past the " + std::to_string(static_cast<int>(content.size.width)) + " x " +
                std::to_string(static_cast<int>(content.size.height)) + " box it is laid out in");
        } else if (item.clipped &&
                   ((!scrolled.x && pastX(one.all, item.clip) > slack) || (!scrolled.y && pastY(one.all, item.clip) > slack))) {
            cut("is cut by the clip " + boxText(item.clip) + " it is drawn in");
        } else if ((!scrolled.x && pastX(one.all, kScreen) > slack) || (!scrolled.y && pastY(one.all, kScreen) > slack)) {
            cut("is cut by the screen's edge");
        }
    }
    // Two texts of the screen drawn into each other; a copy a few points off is a shadow.
    for (std::size_t a = 0; a < judged.size(); ++a) {
        for (std::size_t b = a + 1; b < judged.size(); ++b) {
            const InFront& first = judged[a];
            const InFront& second = judged[b];
            if (ancestorOf(first.label, second.label) || ancestorOf(second.label, first.label)) continue;
            if (!first.all.intersectsRect(second.all)) continue;
            if (first.label->getString() == second.label->getString() &&
                std::fabs(first.all.origin.x - second.all.origin.x) <= kShadowOffset &&
                std::fabs(first.all.origin.y - second.all.origin.y) <= kShadowOffset)
                continue;
            // What each clip lets through: a ticker's text past its box is not drawn there.
            const auto into = [](const std::vector<engine::Rect>& a, const std::vector<engine::Rect>& b) {
                for (const engine::Rect& x : a) {
                    for (const engine::Rect& y : b) {
                        if (overlaps(x, y)) return true;
                    }
                }
                return false;
            };
            if (!into(first.seen, second.seen)) continue;
            // A list's row that the player scrolls out from over a text the list does not carry.
            const auto apartFrom = [&](const InFront& other) {
                return [&](const std::vector<engine::Rect>& lines) { return !into(lines, other.world); };
            };
            if (scrolledClear(first, second.label, second.all, apartFrom(second)) ||
                scrolledClear(second, first.label, first.all, apartFrom(first)))
                continue;
            findings.push_back(Finding{screen, first.label->getString(), second.label->getString(),
                                       "\"" + printable(first.label->getString()) + "\" " + boxText(first.all) +
                                           " and \"" + printable(second.label->getString()) + "\" " + boxText(second.all) +
                                           " are drawn over each other"});
        }
    }
    return findings;
}

std::optional<ReadableTexts::Finding> ReadableTexts::afterFrame(engine::Director& director, long frame,
                                                                const std::string& screen, bool settled, bool changed) {
    if (m_answered) return std::nullopt;
    if (screen != m_screen || changed) {
        m_screen = screen;
        m_dueAt = frame + kSettleFrames;
        m_first.clear();
        m_secondAt = -1;
    }
    if (m_dueAt < 0 || frame < m_dueAt) return std::nullopt;
    if (!settled) {
        m_first.clear();
        m_secondAt = -1;
        return std::nullopt;
    }
    if (m_secondAt < 0) {
        m_first = placed(director);
        m_secondAt = frame + kStillFrames;
        return std::nullopt;
    }
    if (frame < m_secondAt) return std::nullopt;
    m_dueAt = -1;
    m_secondAt = -1;
    ++m_looks;
    const std::vector<Placed> second = placed(director);
    std::set<const engine::Label*> still;
    for (const Placed& now : second) {
        if (std::find(m_first.begin(), m_first.end(), now) != m_first.end()) still.insert(now.label);
    }
    m_first.clear();
    for (const Finding& finding : judge(director, screen, &still)) {
        const Known* known = knownFor(finding);
        if (known == nullptr) {
            m_answered = true;
            return finding;
        }
        auto met = std::find_if(m_met.begin(), m_met.end(), [known](const Met& m) {
            return m.known.screen == known->screen && m.known.text == known->text;
        });
        if (met == m_met.end()) met = m_met.insert(m_met.end(), Met{*known, finding.evidence, 0});
        ++met->times;
    }
    return std::nullopt;
}
