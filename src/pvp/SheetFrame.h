#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

// The frame that the read-only player sheets (the ranking lists' and the guild's) build alike:
// the backdrop from the window's left edge, the top cover and the sheet panel, the fading black
// cover, the dressed figure on its ground shadow, the back button and its press cover, the gear
// and skill power rows with their frame, and the percentage button. `shift` moves the character
// part (panel, figure, percentage button) to the left; the rest keeps its place.
class SheetFrame final {
public:
    struct Parts {
        engine::Sprite* panel = nullptr;
        engine::Sprite* blackCover = nullptr;
        skeleton::SkeletonAnimation* figure = nullptr;
        engine::Sprite* backButton = nullptr;
        engine::Sprite* pressCover = nullptr;
        engine::Label* gearPowerCaption = nullptr;
        engine::Label* gearPowerLabel = nullptr;
        engine::Label* skillPowerCaption = nullptr;
        engine::Label* skillPowerLabel = nullptr;
        engine::Sprite* powerFrame = nullptr;
        engine::Sprite* infoButton = nullptr;
        engine::Label* infoButtonCaption = nullptr;
    };

    // The backdrop, top cover and panel (at (352 - shift, 2)).
    static engine::Sprite* backdrop(engine::Node* sheet, int shift);
    // The cover (opacity 255), the figure at (715 - shift, 290), the shadow, the back button and
    // its hidden press cover, the power rows and the percentage button at (672 - shift, 25).
    static void build(engine::Node* sheet, int shift, Parts& parts);
    // The two halves of build, for a sheet made over the frames its cover hides: the cover with
    // the back button and its press cover (what the first frame needs), then the rest.
    static void buildCover(engine::Node* sheet, Parts& parts);
    static void buildBody(engine::Node* sheet, int shift, Parts& parts);
    // A text in the language font made at a size and made again one point smaller while wider
    // than the width; the label's anchor stays.
    static void fit(engine::Label* label, const std::string& words, float size, float width);

    // A picture (an empty sprite for null) and a label, placed at a point with an anchor: what
    // the sheets are built of.
    static engine::Sprite* picture(const char* file, float x, float y, const engine::Vec2& anchor);
    static engine::Label* label(const std::string& words, const std::string& face, float size, float x, float y,
                                const engine::Vec2& anchor);

    SheetFrame() = delete;
};
