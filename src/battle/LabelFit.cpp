#include "battle/LabelFit.h"

#include <cmath>
#include <unordered_map>

#include "engine/scene/Label.h"

namespace {

// More one-point steps than any screen's text could need; a search with no floor ends here.
constexpr int kMostSteps = 4096;
// Fits remembered before the memory is emptied and filled anew.
constexpr std::size_t kMostRemembered = 4096;

// What a fit's answer depends on: the text, the font, the starting size, the width, the floor
// and the label's letter spacing (the only thing of the label's own that changes a width laid
// out without a wrap width).
std::string fitKey(const engine::Label& label, const std::string& text, const std::string& font, float size,
                   float width, float smallest) {
    const float numbers[] = {size, width, smallest, label.getAdditionalKerning()};
    std::string key;
    key.reserve(text.size() + font.size() + sizeof numbers + 1);
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key.append(font);
    key.push_back('\0');
    key.append(text);
    return key;
}

float searchFit(engine::Label* label, const std::string& text, const std::string& font, float size, float width,
                float smallest);

}  // namespace

// Screens fit the same texts every time they are built: a fit seen before makes the label once,
// at the size found then.
float LabelFit::fitToWidth(engine::Label* label, const std::string& text, const std::string& font, float size,
                           float width, float smallest) {
    if (!label) return size;
    // Its buckets are made for all it holds at once: growing, it would place every fit again
    // within one screen's build.
    thread_local std::unordered_map<std::string, float> remembered = [] {
        std::unordered_map<std::string, float> memory;
        memory.reserve(kMostRemembered);
        return memory;
    }();
    std::string key = fitKey(*label, text, font, size, width, smallest);
    if (auto it = remembered.find(key); it != remembered.end()) {
        label->initWithTTF(text, font, it->second);
        return it->second;
    }
    const float fitted = searchFit(label, text, font, size, width, smallest);
    if (remembered.size() >= kMostRemembered) remembered.clear();
    remembered.emplace(std::move(key), fitted);
    return fitted;
}

namespace {

// A label made from a text, a font and a size has no wrap width, so its width never shrinks as
// the size grows, and it grows about in step with the size. The first size, counting down one
// point at a time, whose width fits is therefore looked for where the width at the starting size
// says it lies, and made sure of by the size one point above it; a guess that misses is mended
// by doubling the step and halving it. The text is laid out a few times instead of once for
// every point of the way, and the label is left made at the size answered.
float searchFit(engine::Label* label, const std::string& text, const std::string& font, float size, float width,
                float smallest) {
    int last = 0;  // the steps the label is made at now
    const auto fitsAt = [&](int steps) {
        last = steps;
        label->initWithTTF(text, font, size - static_cast<float>(steps));
        return label->getContentSize().width <= width;
    };
    if (fitsAt(0)) return size;
    const float startWidth = label->getContentSize().width;
    // The steps that stay at or above the smallest size.
    int most = 0;
    while (most < kMostSteps && size - static_cast<float>(most + 1) >= smallest) ++most;
    if (most == 0) return size;

    int tooWide = 0;   // the most steps known too wide
    int fitting = -1;  // the fewest steps known to fit
    int guess = most;
    if (width > 0.f && startWidth > 0.f) {
        const float guessed = std::ceil(size - size * width / startWidth);
        guess = guessed < 1.f ? 1 : guessed > static_cast<float>(most) ? most : static_cast<int>(guessed);
    }
    if (fitsAt(guess)) {
        fitting = guess;
        if (guess - 1 > tooWide) {
            if (fitsAt(guess - 1))
                fitting = guess - 1;
            else
                tooWide = guess - 1;
        }
    } else {
        tooWide = guess;
        for (int step = 1; tooWide < most; step *= 2) {
            const int steps = tooWide + step < most ? tooWide + step : most;
            if (fitsAt(steps)) {
                fitting = steps;
                break;
            }
            tooWide = steps;
        }
        if (fitting < 0) return size - static_cast<float>(most);
    }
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

}  // namespace
