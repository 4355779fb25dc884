#include "BreachScreenshot.h"

#include "engine/base/Log.h"

std::string BreachScreenshot::pathFor(const std::string& replayScript) {
    const std::size_t slash = replayScript.find_last_of('/');
    const std::size_t dot = replayScript.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return replayScript + ".png";
    return replayScript.substr(0, dot) + ".png";
}

bool BreachScreenshot::write(engine::Director& /*director*/, const std::string& path) {
    // The host draws no pictures of its frames yet: the draw list of the breach is in the log.
    engine::log("explore: no picture of the breach's frame is written (%s): the host draws no frames into pictures",
                path.c_str());
    return false;
}
