/*
 * Derives the picture's path from the script's by text alone, and leaves the drawing to
 * ScreenShot, logging the outcome either way.
 */
#include "BreachScreenshot.h"

#include "engine/base/Log.h"
#include "shot/ScreenShot.h"

std::string BreachScreenshot::pathFor(const std::string& replayScript) {
    const std::size_t slash = replayScript.find_last_of('/');
    const std::size_t dot = replayScript.find_last_of('.');
    // A dot before the last slash belongs to a directory: "runs.d/script" becomes
    // "runs.d/script.png", while "runs/script.txt" becomes "runs/script.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return replayScript + ".png";
    return replayScript.substr(0, dot) + ".png";
}

bool BreachScreenshot::write(engine::Director& director, const std::string& path) {
    std::string error;
    if (!ScreenShot::writeFrame(director, path, 1.0, error)) {
        engine::log("explore: no picture of the breach's frame: %s", error.c_str());
        return false;
    }
    engine::log("explore: the breach's frame is drawn in %s", path.c_str());
    return true;
}
