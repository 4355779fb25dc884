#pragma once

#include <string>

namespace engine {
class Action;
class Label;
}  // namespace engine

// What the hub's street and bar are made of alike: the endless turn and pulse of its gates and
// ways out, and the captions that shrink to their plates.
class GuildTownKit final {
public:
    GuildTownKit() = delete;

    static engine::Action* turning(float degreesPerSecond);
    // Between the two scales, 0.7 s each way, for ever.
    static engine::Action* pulsing(float low, float high);
    // A label of the font (the language's when empty) that shrinks by one point while wider than
    // the limit.
    static engine::Label* fittedLabel(const std::string& text, float size, float widest, const std::string& font = "");
};
