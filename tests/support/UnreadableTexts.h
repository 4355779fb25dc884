#pragma once

#include <string>
#include <vector>

#include "explore/ReadableTexts.h"
#include "testing/Harness.h"

// What of the screen in front a player cannot read, as the explorer judges the last frame drawn:
// a text cut at its box, its clip or the screen's edge, hidden under a button of its screen, or
// drawn over another; one line of evidence each.
inline std::vector<std::string> unreadableTexts(engine::testkit::Harness& harness) {
    std::vector<std::string> out;
    for (const ReadableTexts::Finding& finding : ReadableTexts::judge(harness.director(), "the screen")) {
        out.push_back(finding.evidence);
    }
    return out;
}
