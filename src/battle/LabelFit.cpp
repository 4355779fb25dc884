#include "battle/LabelFit.h"

#include "engine/scene/Label.h"

namespace {

// More one-point steps than any screen's text could need; a search with no floor ends here.
constexpr int kMostSteps = 4096;

}  // namespace

// A label made from a text, a font and a size has no wrap width, so its width never shrinks as
// the size grows: the first size, counting down one point at a time, whose width fits can be
// found by doubling the step and then halving it, which lays the text out a few times instead
// of once for every point of the way. The label is left made at the size answered.
float LabelFit::fitToWidth(engine::Label* label, const std::string& text, const std::string& font, float size,
                           float width, float smallest) {
    if (!label) return size;
    int last = 0;  // the steps the label is made at now
    const auto fitsAt = [&](int steps) {
        last = steps;
        label->initWithTTF(text, font, size - static_cast<float>(steps));
        return label->getContentSize().width <= width;
    };
    if (fitsAt(0)) return size;
    // The steps that stay at or above the smallest size.
    int most = 0;
    while (most < kMostSteps && size - static_cast<float>(most + 1) >= smallest) ++most;
    if (most == 0) return size;

    int tooWide = 0;  // the most steps known too wide
    int fitting = -1;  // the fewest steps known to fit
    for (int probe = 1;; probe *= 2) {
        const int steps = probe < most ? probe : most;
        if (fitsAt(steps)) {
            fitting = steps;
            break;
        }
        tooWide = steps;
        if (steps == most) break;
    }
    if (fitting < 0) return size - static_cast<float>(most);
    while (fitting - tooWide > 1) {
        const int middle = tooWide + (fitting - tooWide) / 2;
        if (fitsAt(middle))
            fitting = middle;
        else
            tooWide = middle;
    }
    if (last != fitting) fitsAt(fitting);
    return size - static_cast<float>(fitting);
}
