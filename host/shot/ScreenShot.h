#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <cairo.h>

namespace engine {
class Director;
class Label;
class Node;
struct DrawItem;
}  // namespace engine

class ShotText;

// A frame's draw list as a picture of the design size (1280 x 720 points, times the scale), in
// the list's order: each picture as a box of its own flat tone (PictureTone) with a thin outline
// and its file name in small type, colour quads and shapes in their colour, labels' texts in
// their font size, colour, outline, shadow and alignment, each item inside the clip it was drawn
// in. A picture as large as the screen drawn over smaller things is a veil (a light, a glow) and
// shows through. What the list does not hold (a picture's turn, a label's lines and font) is read from the
// node that drew the item, and only while that node is in one of the director's scenes: a script
// line before the picture may have closed a screen the list still shows.
class ScreenShot final {
public:
    static constexpr int kDesignWidth = 1280;
    static constexpr int kDesignHeight = 720;
    static constexpr double kSmallestScale = 0.125;
    static constexpr double kLargestScale = 4.0;

    // `scale`: pixels per design point, from kSmallestScale to kLargestScale.
    explicit ScreenShot(double scale = 1.0);
    ~ScreenShot();
    ScreenShot(const ScreenShot&) = delete;
    ScreenShot& operator=(const ScreenShot&) = delete;

    // The director's last frame over a clear background.
    void draw(const engine::Director& director);
    // Items over a clear background; the nodes below `liveRoots` may be read.
    void draw(const engine::DrawItem* items, std::size_t count, const std::vector<const engine::Node*>& liveRoots);
    // False with why.
    bool writePng(const std::string& path, std::string& error) const;

    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }

    // The director's last frame drawn and written; false with why.
    static bool writeFrame(const engine::Director& director, const std::string& path, double scale, std::string& error);

private:
    void clear();
    // The world's points (origin bottom left) on the picture's pixels.
    void toWorld();
    void drawItem(const engine::DrawItem& item);
    void drawPicture(const engine::DrawItem& item, const engine::Node* node);
    void drawLabel(const engine::DrawItem& item, const engine::Label* label);
    void drawLooseText(const engine::DrawItem& item, const engine::Label* label);
    // The node behind an item, or null when it is not in a live tree.
    const engine::Node* liveNode(const engine::DrawItem& item) const;

    double m_scale;
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
    std::unique_ptr<ShotText> m_text;
    std::unordered_set<const engine::Node*> m_live;
    bool m_overSmaller = false;  // something smaller than the screen is drawn already
    bool m_veil = false;         // the item drawn now is a veil
};
