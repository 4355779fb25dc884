#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Director;
class Label;
class Node;
}  // namespace engine

// Whether the texts of the screen in front can be read: no label cut at its frame (its letters
// past the box it is laid out in, a word broken across lines because it is wider than that box,
// its letters past the clip it is drawn in or past the screen's edge, where no list scrolls them
// into sight) and no label drawn over another of the same screen. Looked at once a screen (or a
// reply's change of it) has stood a while, on the labels that stood still between two looks a few
// frames apart: a label moving in, a ticker, a counter rolling is not judged. The screen in front
// is the popup of the front-most drawing (its own labels), or the scene with its own overlay.
//
// A short list of known texts not mended yet is passed over, and counted, so that the check can
// stand while the screens are mended one by one: "SCREEN | TEXT" lines, the screen as named or a
// popup's class over any scene, the text as drawn with '#' for a number and '*' for any run of
// it.
class ReadableTexts final {
public:
    struct Known {
        std::string screen;
        std::string text;
    };
    struct Finding {
        std::string screen;
        std::string text;   // the label's text (the first one of two drawn over each other)
        std::string other;  // the second one's, or empty
        std::string evidence;
    };

    // The known texts of a list file; false with a message when it cannot be read or a line is no
    // "SCREEN | TEXT".
    static bool readKnown(const std::string& path, std::vector<Known>& known, std::string& error);
    static bool parseKnown(const std::string& text, std::vector<Known>& known, std::string& error);
    // A text as a known list's line writes it (a line break as "\n").
    static std::string lineText(const std::string& text);
    void setKnown(std::vector<Known> known) { m_known = std::move(known); }

    // After each frame: `screen` as ExploreControls names the screen in front, `settled` when
    // the player could act, `changed` when a reply was handed over. The first finding not known,
    // once.
    std::optional<Finding> afterFrame(engine::Director& director, long frame, const std::string& screen, bool settled,
                                      bool changed);

    // The findings on the labels in front now (of them only those in `only`, when given), known or
    // not, without the wait for the screen to stand still.
    static std::vector<Finding> judge(engine::Director& director, const std::string& screen,
                                      const std::set<const engine::Label*>* only = nullptr);

    // The labels of the screen in front that are in sight, in the order drawn.
    static std::vector<const engine::Label*> labelsInFront(engine::Director& director);

    // The known texts met so far, each with how often, in the order first met.
    struct Met {
        Known known;
        std::string evidence;  // the first time's
        long times = 0;
    };
    const std::vector<Met>& met() const { return m_met; }
    // The screens judged so far.
    long looks() const { return m_looks; }

    // Frames a screen stands before its labels are looked at, and between the two looks.
    static constexpr long kSettleFrames = 20;
    static constexpr long kStillFrames = 6;

private:
    struct Placed {
        const engine::Label* label = nullptr;
        float x = 0, y = 0, scaleX = 0, scaleY = 0;
        bool operator==(const Placed&) const = default;
    };
    static std::vector<Placed> placed(engine::Director& director);
    const Known* knownFor(const Finding& finding) const;

    std::vector<Known> m_known;
    std::vector<Met> m_met;
    std::string m_screen;
    long m_dueAt = -1;
    long m_secondAt = -1;
    std::vector<Placed> m_first;
    long m_looks = 0;
    bool m_answered = false;
};
