#pragma once

#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "ui/TwoButtonPopup.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The numbered yes/no dialog before a paid or irreversible step: the question, its extra line,
// the request its confirm starts and what it does with the answer follow from one ConformKind in
// SaveData conformcnt (see src/ui/README.md for each kind's inputs, opener and tag).
//
// Kinds 1 to 4 and 8 handle their answers here: a skill grade upgrade (57) closes the dialog
// with conformcnt2 99 for the skill screen; a +level (59, 110, 148) reads the gear list again
// (29) and replaces the running scene with a new equipment screen that leaves to the town. Kind
// 5 only writes request 114 into the wait values and closes: the crystal popup that opened it
// hands the request to the equipment screen. Kinds 6, 7, 9, 10 and 11 start their request and
// stay open under the runner until the opener (or the screen beneath) handles the answer and
// removes the dialog by its tag. A refusal leaves the dialog open with its message; the left
// button declines (and frees the level pass's press guard), the back key only closes.
class ConformPopup final : public TwoButtonPopup {
public:
    // The tags openers give it.
    static constexpr int kGanghwaTag = 888;
    static constexpr int kGuildCharInfoTag = 1213;
    static constexpr int kLevelPassTag = 12333;
    static constexpr int kGuildDollTag = 12333;
    // A failure message of an earlier attempt, removed by the next confirm.
    static constexpr int kFailureMessageTag = 888;

    ENGINE_CREATE_FUNC(ConformPopup)

    // How an opener shows it, once the kind's inputs are set: conformcnt = kind, the dialog added
    // to the opener at z 99999 with the tag (none for -1), anchored at (0, 0) and placed at
    // (0, 0) on an opener that already stands at the wide-screen offset, else at (offset, 0).
    // Null when it could not be built.
    static ConformPopup* open(engine::Node* opener, int kind, int tag = -1, bool openerShifted = true);

    // The request a kind's confirm starts; 0 for a kind outside 1 to 11.
    static int requestOf(int kind);

    ConformPopup() = default;
    ~ConformPopup() override;

    const char* getTypeName() const override { return "ConformPopup"; }

    int getKind() const { return kind; }
    engine::Label* getExtraLabel() const { return extralabel; }

protected:
    void buildTitle() override;
    void buildBody() override;
    void confirmAction() override;
    void declineAction() override;
    void frameStep() override;

private:
    // Answers false when the tick ends at once (the back-key countdown is skipped).
    bool serverWaitSteps();
    void startRequest(int code);
    void showMessage(int kind, int tag = -1);
    void reloadGearList();
    void raiseEquippedCristal();
    void finishAllCristals();
    void finishCristal();
    void finishSkillUpgrade();
    bool finishGearPlus();
    void finishGearList();
    engine::Label* makeBox(float size) const;

    ValueData valuedata;
    int kind = 0;
    engine::Label* extralabel = nullptr;
};
