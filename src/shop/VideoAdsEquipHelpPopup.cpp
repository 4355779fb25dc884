/*
 * Builds the popup in init: the shared frame first, since the divider and the step boxes are added
 * to the `frame` that buildFrame sets, then a row of three boxes, each holding an icon, a step
 * number and a reward range. The texts are not refreshed later; the scheduled tick runs the base's
 * back-button countdown.
 */
#include "shop/VideoAdsEquipHelpPopup.h"

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "ui/ScreenWidgets.h"

namespace {

// The lower and upper end of each step's range.
constexpr int kRanges[VideoAdsEquipHelpPopup::kSteps][2] = {{1, 2}, {1, 2}, {2, 3}};
// A step's box is 130 wide.
constexpr float kRewardWidth = 124.f;

}  // namespace

VideoAdsEquipHelpPopup::~VideoAdsEquipHelpPopup() = default;

bool VideoAdsEquipHelpPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(
        "Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f), engine::Rect(50.f, 50.f, 550.f, 380.f));
    panel->setContentSize(engine::Size(736.f, 482.f));
    // The limit is printed beside the count while the number of steps drives the cycle, so at 3
    // watched the next-step line says 1.
    buildFrame(panel, manager->dailyEquipVideoCount, kDailyLimit, kSteps);
    engine::Sprite* divider = engine::Sprite::create("MainScene/line.png");
    divider->setScale(0.9f);
    manager->addChild_LayerCenterOffset(frame, divider, 1, 0, -115);
    for (int k = 0; k < kSteps; ++k) {
        engine::Sprite* box = engine::Sprite::create("Popup/videobox.png");
        // Centres fall at x 230, 370 and 510, which leaves 10 between boxes 130 wide.
        place(frame, box, 230.f + 140.f * static_cast<float>(k), 275.f, 2, 0.5f, 0.5f);
        manager->addChild_LayerCenterOffset(box, engine::Sprite::create("Button/videobutton.png"), 6, 0, 0);
        stepnumbers[k] = line(TextFormat::fill(manager->getLanguageString("globalstr1420"), {k + 1}), 17.f);
        manager->addChild_LayerCenterOffset(box, stepnumbers[k], 7, -38, 45);
        steprewards[k] =
            line(TextFormat::fill(manager->getLanguageString("globalstr1617"), {kRanges[k][0], kRanges[k][1]}), 17.f);
        // Inside its box, clear of the next box 140 along.
        ScreenWidgets::shrinkToWidth(steprewards[k], 17.f, kRewardWidth);
        manager->addChild_LayerCenterOffset(box, steprewards[k], 8, 0, -42);
    }
    schedule(&VideoAdsEquipHelpPopup::scheduleFunction);
    return true;
}
