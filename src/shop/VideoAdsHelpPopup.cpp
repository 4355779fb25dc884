/*
 * Lays the ten steps out as two rows of five on the shared frame, taking each step's picture, text
 * and amount from its number alone. buildFrame runs first because it sets the `frame` they are
 * placed on.
 */
#include "shop/VideoAdsHelpPopup.h"

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"

namespace {

// Diamonds and tickets share the table: steps 5 and 10 read their ticket counts, 5 and 8, from it.
constexpr int kAmounts[VideoAdsHelpPopup::kSteps] = {4, 5, 5, 7, 5, 8, 8, 10, 10, 8};

}  // namespace

VideoAdsHelpPopup::~VideoAdsHelpPopup() = default;

// A step outside 1 to 10 gives 0 instead of reading past the table.
int VideoAdsHelpPopup::amountOf(int step) { return (step >= 1 && step <= kSteps) ? kAmounts[step - 1] : 0; }

bool VideoAdsHelpPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    buildFrame(engine::Sprite::create("res/popup.png"), manager->dailyVideoCount, kDailyLimit, kSteps);
    for (int k = 0; k < kSteps; ++k) {
        const int step = k + 1;
        // Step 8 has k 7, so it takes column 2 of the lower row: x 42 + 276 = 318, y 155.
        const float column = 138.f * static_cast<float>(k % 5);
        const float y = k < 5 ? 295.f : 155.f;
        const bool tickets = ticketStep(step);
        place(frame, engine::Sprite::create(tickets ? "res/ticketbutton.png" : "res/diabutton.png"), 42.f + column, y, 2,
              0.f, 0.f);
        stepnumbers[k] = line(TextFormat::fill(manager->getLanguageString("globalstr1420"), {step}), 17.f);
        place(frame, stepnumbers[k], 35.f + column, y + 80.f, 3, 0.f, 0.f);
        const char* key = tickets ? "globalstr1418" : "globalstr1417";
        steprewards[k] = line(TextFormat::fill(manager->getLanguageString(key), {amountOf(step)}), 17.f);
        place(frame, steprewards[k], 85.f + column, y - 5.f, 3, 0.5f, 0.f);
    }
    schedule(&VideoAdsHelpPopup::scheduleFunction);
    return true;
}
