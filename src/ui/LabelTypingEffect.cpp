/*
 * Reveals a label's text letter by letter from a timer on the label itself. The short overloads
 * fill in the defaults and end in the last typeMessage, which makes the letters transparent, notes
 * the next index in one map shared by all labels and schedules the ticks. An entry is erased when
 * its reveal ends, and isTyping just looks for one.
 */
#include "ui/LabelTypingEffect.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kKey = "typeMessage";
constexpr float kDefaultInterval = 0.05f;

// Each label's next letter to show.
std::map<const engine::Label*, int>& progressMap() {
    static std::map<const engine::Label*, int> progress;
    return progress;
}

void noCallback() {}

}  // namespace

void LabelTypingEffect::typeMessage(engine::Label* label, const std::string& text) {
    typeMessage(label, text, kDefaultInterval, engine::Color3B::WHITE, noCallback);
}

void LabelTypingEffect::typeMessage(engine::Label* label, const std::string& text, const engine::Color3B& color) {
    typeMessage(label, text, kDefaultInterval, color, noCallback);
}

void LabelTypingEffect::typeMessage(engine::Label* label, const std::string& text, float interval) {
    typeMessage(label, text, interval, engine::Color3B::WHITE, noCallback);
}

void LabelTypingEffect::typeMessage(engine::Label* label, const std::string& text, float interval,
                                    const engine::Color3B& color) {
    typeMessage(label, text, interval, color, noCallback);
}

void LabelTypingEffect::typeMessage(engine::Label* label, const std::string& text, float interval,
                                    const Callback& callback) {
    typeMessage(label, text, interval, engine::Color3B::WHITE, callback);
}

void LabelTypingEffect::typeMessage(engine::Label* label, const std::string& text, float interval,
                                    const engine::Color3B& color, const Callback& callback) {
    // Without a label the callback is not run either.
    if (!label) return;
    // Hidden while the text changes, so that it cannot be seen whole before its letters are made
    // transparent.
    label->setVisible(false);
    label->unschedule(kKey);
    label->setString(text);

    std::map<const engine::Label*, int>& progress = progressMap();
    auto found = progress.find(label);
    if (found != progress.end()) {
        found->second = 0;
    } else {
        const bool inserted = progress.emplace(label, 0).second;
        if (!inserted) engine::log("std::map insert failed");
        if (progress.find(label) == progress.end()) engine::log("oops, we have some problem");
    }

    // The last letter is left alone: in "Hi " letters 0 and 1 turn transparent and the space,
    // letter 2, does not.
    const int letters = label->getStringLength();
    for (int i = 0; i + 1 < letters; ++i)
        if (engine::Sprite* letter = label->getLetter(i)) letter->setOpacity(0);
    label->setVisible(true);

    // Calling an empty std::function throws, so an empty callback becomes one that does nothing.
    const Callback done = callback ? callback : Callback(noCallback);
    // Split off because one letter would give typed 0, and typed - 1 would wrap to a huge unsigned
    // repeat count.
    if (letters < 2) {
        // Nothing to type: the text shows as it is, and the reveal ends after one tick.
        label->scheduleOnce(
            [label, done](float) {
                progressMap().erase(label);
                done();
            },
            interval, kKey);
        return;
    }
    const int typed = letters - 1;
    label->schedule(
        [label, typed, color, done](float) {
            auto entry = progressMap().find(label);
            if (entry == progressMap().end()) return;
            const int next = entry->second;
            // A letter without a sprite still uses up its tick.
            if (engine::Sprite* letter = label->getLetter(next)) {
                letter->setOpacity(255);
                letter->setColor(color);
            }
            entry->second = next + 1;
            if (entry->second >= typed) {
                label->unschedule(kKey);
                // The entry goes before the callback, which may start a new reveal on this label;
                // erasing afterwards would drop the new one's progress.
                progressMap().erase(label);
                done();
            }
        },
        interval, static_cast<unsigned>(typed - 1), 0.f, kKey);
}

bool LabelTypingEffect::isTyping(const engine::Label* label) { return progressMap().contains(label); }
