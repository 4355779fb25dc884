#include "shot/ScreenShot.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Utf8.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "shot/PictureTone.h"
#include "shot/ShotText.h"

namespace {

// The background: darker than any picture's tone, so that the screen's empty places show.
constexpr double kBackground[3] = {24 / 255.0, 26 / 255.0, 32 / 255.0};
// Pictures' names, in design points, and the least box they are written in.
constexpr double kNameSize = 8.0;
constexpr double kNameMinWidth = 16.0;
constexpr double kNameMinHeight = 10.0;
// A picture that covers this share of the screen over smaller things is a veil (a light, a
// glow): mostly clear in its file, it would hide the screen as a flat tone.
constexpr double kVeilShare = 0.9;
constexpr double kVeilAlpha = 0.3;
// Each line is this many times the font size high in the engine's layout.
constexpr double kLineHeightPerPoint = 1.25;

double unit(std::uint8_t channel) { return channel / 255.0; }

void setColour(cairo_t* cairo, const engine::Color3B& colour, double alpha) {
    cairo_set_source_rgba(cairo, unit(colour.r), unit(colour.g), unit(colour.b), alpha);
}

cairo_matrix_t matrixOf(const engine::AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

// Where a picture's box lies: its own unit square's corners (0, 0) to (width, height) placed in
// the world.
struct PlacedBox {
    engine::AffineTransform toWorld;
    double width = 0;
    double height = 0;
};

// An item holds the box around what it drew; a turned node's box is found again from that and
// its transform: the local size whose turned extent is the item's, about the same middle.
PlacedBox placedBox(const engine::DrawItem& item, const engine::Node* node) {
    const engine::Rect& r = item.rect;
    PlacedBox box{engine::AffineTransform::translation(r.origin.x, r.origin.y), r.size.width, r.size.height};
    if (node == nullptr) return box;
    const engine::AffineTransform& t = node->getLastWorldTransform();
    if (t.b == 0.f && t.c == 0.f) return box;
    const double a = std::fabs(t.a), b = std::fabs(t.b), c = std::fabs(t.c), d = std::fabs(t.d);
    const double wide = r.size.width, high = r.size.height;
    const auto fits = [&](double w, double h) {
        return w > 0 && h > 0 && std::fabs(a * w + c * h - wide) < 0.5 && std::fabs(b * w + d * h - high) < 0.5;
    };
    double w = 0, h = 0;
    if (item.texture && fits(item.textureRect.size.width, item.textureRect.size.height)) {
        w = item.textureRect.size.width, h = item.textureRect.size.height;
    } else if (fits(node->getContentSize().width, node->getContentSize().height)) {
        w = node->getContentSize().width, h = node->getContentSize().height;
    } else {
        // Near a quarter turn's half the extent no longer tells the sides apart.
        const double det = a * d - c * b;
        if (std::fabs(det) < 1e-3 * (a * d + c * b)) return box;
        w = (wide * d - high * c) / det;
        h = (high * a - wide * b) / det;
        if (!(w > 0 && h > 0)) return box;
    }
    const engine::Vec2 middle = t.inverse().apply(engine::Vec2(r.getMidX(), r.getMidY()));
    box.toWorld = t.concat(engine::AffineTransform::translation(static_cast<float>(middle.x - w / 2),
                                                                static_cast<float>(middle.y - h / 2)));
    box.width = w;
    box.height = h;
    return box;
}

std::string_view fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

// A label's drawn line: its text without the spaces that hang at its end, where its letters
// begin and end, and its box's bottom and height, in the label's space.
struct TextLine {
    std::string text;
    double left = 0;
    double right = 0;
    double bottom = 0;
    double height = 0;
    bool any = false;
    std::size_t kept = 0;  // the text's bytes up to its last letter that is not a space
};

// The lines as the engine laid them out, from its letters' boxes: a new line begins at a line
// break and wherever a letter's box lies lower than the one before.
std::vector<TextLine> linesOf(const engine::Label& label, const std::u32string& codePoints) {
    std::vector<TextLine> lines(1);
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        const char32_t cp = codePoints[i];
        if (cp == U'\n') {
            lines.emplace_back();
            continue;
        }
        const engine::Rect box = label.getLetterBox(static_cast<int>(i));
        if (box.size.height <= 0.f) continue;
        TextLine* line = &lines.back();
        if (line->any && std::fabs(box.origin.y - line->bottom) > 0.01) line = &lines.emplace_back();
        if (!line->any) {
            line->any = true;
            line->left = line->right = box.origin.x;
            line->bottom = box.origin.y;
            line->height = box.size.height;
        }
        engine::Utf8::append(cp, line->text);
        if (cp != U' ' && cp != U'\u3000') {
            line->right = box.getMaxX();
            line->kept = line->text.size();
        }
    }
    for (TextLine& line : lines) line.text.resize(line.kept);
    return lines;
}

double alignedLeft(engine::TextHAlignment alignment, double left, double right, double width) {
    if (alignment == engine::TextHAlignment::CENTER) return (left + right) / 2 - width / 2;
    if (alignment == engine::TextHAlignment::RIGHT) return right - width;
    return left;
}

double screenShare(const engine::Rect& r) {
    const double w = std::min<double>(r.getMaxX(), ScreenShot::kDesignWidth) - std::max<double>(r.getMinX(), 0);
    const double h = std::min<double>(r.getMaxY(), ScreenShot::kDesignHeight) - std::max<double>(r.getMinY(), 0);
    if (w <= 0 || h <= 0) return 0;
    return w * h / (static_cast<double>(ScreenShot::kDesignWidth) * ScreenShot::kDesignHeight);
}

void addTree(const engine::Node* node, std::unordered_set<const engine::Node*>& out) {
    if (node == nullptr || !out.insert(node).second) return;
    for (const engine::Node* child : node->getChildren()) addTree(child, out);
}

}  // namespace

ScreenShot::ScreenShot(double scale)
    : m_scale(std::clamp(scale, kSmallestScale, kLargestScale)),
      m_width(static_cast<int>(std::lround(kDesignWidth * m_scale))),
      m_height(static_cast<int>(std::lround(kDesignHeight * m_scale))),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height)),
      m_cairo(cairo_create(m_surface)),
      m_text(std::make_unique<ShotText>(m_cairo)) {
    clear();
}

ScreenShot::~ScreenShot() {
    m_text.reset();
    cairo_destroy(m_cairo);
    cairo_surface_destroy(m_surface);
}

void ScreenShot::clear() {
    cairo_identity_matrix(m_cairo);
    cairo_reset_clip(m_cairo);
    cairo_set_source_rgb(m_cairo, kBackground[0], kBackground[1], kBackground[2]);
    cairo_paint(m_cairo);
}

void ScreenShot::toWorld() {
    cairo_matrix_t world;
    cairo_matrix_init(&world, m_scale, 0, 0, -m_scale, 0, kDesignHeight * m_scale);
    cairo_set_matrix(m_cairo, &world);
}

void ScreenShot::draw(const engine::Director& director) {
    std::vector<const engine::Node*> roots{director.getRunningScene()};
    if (const engine::TransitionScene* transition = director.getTransition()) {
        roots.push_back(transition);
        roots.push_back(transition->getInScene());
        roots.push_back(transition->getOutScene());
    }
    const engine::DrawListView list = director.getRenderer()->getDrawList();
    draw(list.data(), list.size(), roots);
}

void ScreenShot::draw(const engine::DrawItem* items, std::size_t count,
                      const std::vector<const engine::Node*>& liveRoots) {
    m_live.clear();
    for (const engine::Node* root : liveRoots) addTree(root, m_live);
    clear();
    m_overSmaller = false;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::DrawItem& item = items[i];
        if (item.opacity == 0) continue;
        const bool wholeScreen = screenShare(item.rect) >= kVeilShare;
        m_veil = wholeScreen && m_overSmaller && item.kind == engine::DrawKind::QUAD && item.texture;
        if (!wholeScreen) m_overSmaller = true;
        cairo_save(m_cairo);
        toWorld();
        if (item.clipped) {
            cairo_rectangle(m_cairo, item.clip.origin.x, item.clip.origin.y, item.clip.size.width, item.clip.size.height);
            cairo_clip(m_cairo);
        }
        drawItem(item);
        cairo_restore(m_cairo);
    }
    m_live.clear();
}

const engine::Node* ScreenShot::liveNode(const engine::DrawItem& item) const {
    return item.node != nullptr && m_live.count(item.node) != 0 ? item.node : nullptr;
}

void ScreenShot::drawItem(const engine::DrawItem& item) {
    const double alpha = unit(item.opacity);
    switch (item.kind) {
        case engine::DrawKind::LABEL:
            drawLabel(item, dynamic_cast<const engine::Label*>(liveNode(item)));
            return;
        case engine::DrawKind::PRIMITIVE:
            // Shapes as their bounds: dots, segments and polygons are marks and bars on screens.
            cairo_rectangle(m_cairo, item.rect.origin.x, item.rect.origin.y, item.rect.size.width, item.rect.size.height);
            setColour(m_cairo, item.color, alpha);
            cairo_fill(m_cairo);
            return;
        case engine::DrawKind::QUAD:
            if (item.texture) {
                drawPicture(item, liveNode(item));
            } else {
                // A colour layer, a layout's background, a fade.
                cairo_rectangle(m_cairo, item.rect.origin.x, item.rect.origin.y, item.rect.size.width,
                                item.rect.size.height);
                setColour(m_cairo, item.color, alpha);
                cairo_fill(m_cairo);
            }
            return;
    }
}

void ScreenShot::drawPicture(const engine::DrawItem& item, const engine::Node* node) {
    const PlacedBox box = placedBox(item, node);
    const double alpha = unit(item.opacity) * (m_veil ? kVeilAlpha : 1.0);
    const engine::Color3B tone = PictureTone::of(item.texturePath());
    const engine::Color3B shown(static_cast<std::uint8_t>(tone.r * item.color.r / 255),
                                static_cast<std::uint8_t>(tone.g * item.color.g / 255),
                                static_cast<std::uint8_t>(tone.b * item.color.b / 255));
    const cairo_matrix_t place = matrixOf(box.toWorld);
    cairo_transform(m_cairo, &place);
    cairo_rectangle(m_cairo, 0, 0, box.width, box.height);
    setColour(m_cairo, shown, alpha);
    cairo_fill_preserve(m_cairo);
    // The outline one pixel wide whatever the scale and turn.
    cairo_save(m_cairo);
    cairo_identity_matrix(m_cairo);
    cairo_set_line_width(m_cairo, 1.0);
    const engine::Color3B edge(static_cast<std::uint8_t>(shown.r / 2), static_cast<std::uint8_t>(shown.g / 2),
                               static_cast<std::uint8_t>(shown.b / 2));
    setColour(m_cairo, edge, alpha);
    cairo_stroke_preserve(m_cairo);
    cairo_restore(m_cairo);
    if (box.width < kNameMinWidth || box.height < kNameMinHeight) {
        cairo_new_path(m_cairo);
        return;
    }
    cairo_clip(m_cairo);
    // Upright from the box's top left, the y axis downwards.
    cairo_translate(m_cairo, 0, box.height);
    cairo_scale(m_cairo, 1, -1);
    m_text->set(fileName(item.texturePath()), kNameSize);
    setColour(m_cairo, PictureTone::inkOver(shown), alpha * 0.85);
    m_text->fill(2, 1);
}

void ScreenShot::drawLabel(const engine::DrawItem& item, const engine::Label* label) {
    if (label == nullptr || item.text != label->getRenderedString() || item.text.empty()) {
        drawLooseText(item, label);
        return;
    }
    const std::u32string codePoints = engine::Utf8::decode(item.text);
    if (codePoints.size() != static_cast<std::size_t>(label->getStringLength())) {
        // Letters left out of the drawn text: its places are not the drawn text's.
        drawLooseText(item, label);
        return;
    }
    const double alpha = unit(item.opacity);
    const double fontSize = label->getRenderingFontSize();
    const cairo_matrix_t place = matrixOf(label->getLastWorldTransform());
    cairo_transform(m_cairo, &place);
    const bool outlined = label->isOutlineEnabled();
    const bool shadowed = label->isShadowEnabled();
    for (const TextLine& line : linesOf(*label, codePoints)) {
        if (line.text.empty()) continue;
        m_text->set(line.text, fontSize);
        cairo_save(m_cairo);
        cairo_translate(m_cairo, 0, line.bottom + line.height);
        cairo_scale(m_cairo, 1, -1);
        // Each line as wide as the engine measured it: what fits or is cut in the engine's layout
        // fits or is cut in the picture too.
        const double measured = line.right - line.left;
        double x = alignedLeft(label->getHorizontalAlignment(), line.left, line.right, m_text->width());
        double squeeze = 1;
        if (measured > 0 && m_text->width() > 0) {
            squeeze = measured / m_text->width();
            cairo_translate(m_cairo, line.left, 0);
            cairo_scale(m_cairo, squeeze, 1);
            x = 0;
        }
        const double y = (line.height - m_text->height()) / 2;
        if (shadowed) {
            const engine::Color4B& shadow = label->getShadowColor();
            setColour(m_cairo, engine::Color3B(shadow.r, shadow.g, shadow.b), alpha * unit(shadow.a));
            m_text->fill(x + label->getShadowOffset().width / squeeze, y - label->getShadowOffset().height);
        }
        if (outlined) {
            const engine::Color4B& outline = label->getOutlineColor();
            setColour(m_cairo, engine::Color3B(outline.r, outline.g, outline.b), alpha * unit(outline.a));
            m_text->stroke(x, y, 2.0 * label->getOutlineSize());
        }
        setColour(m_cairo, item.color, alpha);
        m_text->fill(x, y);
        cairo_restore(m_cairo);
    }
}

// A text whose letters' places are not known: its lines from the top left of its box (or as its
// label aligns them), at its label's font size or one the box's height allows.
void ScreenShot::drawLooseText(const engine::DrawItem& item, const engine::Label* label) {
    if (item.text.empty()) return;
    std::vector<std::string_view> lines;
    std::string_view rest = item.text;
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
        lines.push_back(rest.substr(0, end));
    lines.push_back(rest);
    const engine::Rect& r = item.rect;
    const double lineHeight = r.size.height / static_cast<double>(lines.size());
    const double fontSize = label ? label->getRenderingFontSize() : std::max(1.0, lineHeight / kLineHeightPerPoint);
    const engine::TextHAlignment alignment = label ? label->getHorizontalAlignment() : engine::TextHAlignment::LEFT;
    cairo_translate(m_cairo, r.origin.x, r.getMaxY());
    cairo_scale(m_cairo, 1, -1);
    setColour(m_cairo, item.color, unit(item.opacity));
    double top = 0;
    for (std::string_view line : lines) {
        m_text->set(line, fontSize);
        m_text->fill(alignedLeft(alignment, 0, r.size.width, m_text->width()), top + (lineHeight - m_text->height()) / 2);
        top += lineHeight;
    }
}

bool ScreenShot::writePng(const std::string& path, std::string& error) const {
    cairo_surface_flush(m_surface);
    const cairo_status_t status = cairo_surface_write_to_png(m_surface, path.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = std::string("cannot write ") + path + ": " + cairo_status_to_string(status);
    return false;
}

bool ScreenShot::writeFrame(const engine::Director& director, const std::string& path, double scale,
                            std::string& error) {
    ScreenShot shot(scale);
    shot.draw(director);
    return shot.writePng(path, error);
}
