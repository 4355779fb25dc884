#pragma once

#include "engine/base/CreateNode.h"
#include "ui/TwoButtonPopup.h"

namespace engine {
class Label;
}  // namespace engine

// "Repeat this stage?": the stage result screen opens it from its repeat button, with the
// chapter in realtempvalue8, the stage in realtempvalue9 and the difficulty in normalstrongcnt.
// Confirming switches repeating (realtempvalue13, autoreonoff) and auto battle (autoonoff) on;
// the result screen then drives the repetition. Closing changes nothing.
class RepeatOkPopup final : public TwoButtonPopup {
public:
    ENGINE_CREATE_FUNC(RepeatOkPopup)

    RepeatOkPopup() = default;
    ~RepeatOkPopup() override;

    const char* getTypeName() const override { return "RepeatOkPopup"; }
    engine::Label* getNoteLabel() const { return notelabel; }

    // The text key of the body for a difficulty; empty outside 1 to 3.
    static const char* bodyKey(int difficulty);

protected:
    void buildCover() override;
    const char* titleKey() const override { return "globalstr879"; }
    void buildBody() override;
    void confirmAction() override;

private:
    engine::Label* notelabel = nullptr;
};
