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
    // Writes the last frame drawn; false (and a log line) where the host cannot draw frames into
    // a picture. The one place a breach's picture is made: the frame's PNG goes here.
    static bool write(engine::Director& director, const std::string& path);
};
