#pragma once

#include <string>

namespace engine {
class Director;
}  // namespace engine

// The picture of the frame in which an explored run breached, written beside its replay script
// (the script's path with ".png" for its extension).
class BreachScreenshot final {
public:
    // The path the picture of a replay script goes to.
    static std::string pathFor(const std::string& replayScript);
    // Draws the last frame into a PNG at the path (the design size); false, with a log line, when
    // it cannot be written.
    static bool write(engine::Director& director, const std::string& path);
};
