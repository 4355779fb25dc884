/*
 * Reads and corrects the tutorial step kept in SaveData, and shows the refusal popup for controls
 * that the step does not allow. Nothing is held here: each call reads or writes SaveData afresh.
 */
#include "boot/TutorialStep.h"

#include "core/SaveData.h"
#include "ui/AlarmPopup.h"

namespace {

constexpr int kDrawnItem = 2;
constexpr int kStartingItem = 1;
constexpr int kBackKeyHold = 3;

}  // namespace

int TutorialStep::current() { return SaveData().gettutorialcnt(); }

bool TutorialStep::running() { return current() < kDone; }

int TutorialStep::resumeFromEquipment() {
    SaveData data;
    int step = data.gettutorialcnt();
    if (step == kDone) return step;
    const int worn[3] = {data.getwhatitemgearing1(), data.getwhatitemgearing2(), data.getwhatitemgearing3()};
    auto wears = [&worn](int a, int b, int c) { return worn[0] == a && worn[1] == b && worn[2] == c; };
    if (wears(kDrawnItem, kStartingItem, kStartingItem)) step = 10;
    if (wears(kDrawnItem, kDrawnItem, kStartingItem)) step = 11;
    // Items 2, 1, 1 give step 10 and 2, 2, 1 give 11. All three drawn give 12, but never pull 13
    // or 14 back. The rune test comes last and overrides them all with 15.
    if (wears(kDrawnItem, kDrawnItem, kDrawnItem) && step <= kStageAgain) step = kStageAgain;
    if (data.getskilllunonoff(1, 0) == 1) step = kLastDialogue;
    if (step != data.gettutorialcnt()) data.settutorialcnt(step);
    return step;
}

bool TutorialStep::guideSpeaksAt(int step) {
    return step == kFirstDialogue || step == kNickname || step == kThirdDialogue || step == kFourthDialogue ||
           step == kLastDialogue;
}

void TutorialStep::refuse(engine::Node* parent) {
    if (!parent) return;
    // Stored before the popup is created, so the kind is there when it is built.
    SaveData().setalarmcnt(kRefusalKind);
    if (AlarmPopup* alarm = AlarmPopup::create()) {
        alarm->setAnchorPoint(engine::Vec2(0.f, 0.f));
        alarm->setPosition(0.f, 0.f);
        parent->addChild(alarm, 99999);
    }
}

void TutorialStep::refuseBackKey(engine::Node* parent) {
    // Set even when parent is null and no popup appears.
    SaveData().setbackbuttoncnt(kBackKeyHold);
    refuse(parent);
}
