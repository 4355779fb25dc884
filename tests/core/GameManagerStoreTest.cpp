/*
 * Checks the two ways a price text reaches GameManager: asked from the host activity by slot
 * number, or stored under a product key. A recording activity stands in for the host, so the tests
 * can script its answers and read back the calls made.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTestFixture.h"
#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "testing/RecordingActivity.h"

namespace {

class GameManagerStoreTest : public CoreTestFixture {
protected:
    engine::testkit::RecordingActivity activity{HostActivity::kClassName};
};

TEST_F(GameManagerStoreTest, PricesComeFromTheActivityForAnySlot) {
    // The signature means one int in and a string out; the answer contains the slot number, so
    // each price proves which slot was asked for.
    activity.answerWith("getPriceList", "(I)Ljava/lang/String;", [](const host::JavaArgs& args) {
        return host::JavaValue("US$" + std::to_string(args[0].asInt()) + ".99");
    });
    GameManager* manager = GameManager::getInstance();
    EXPECT_EQ(manager->getIAPPrice(0), "US$0.99");
    EXPECT_EQ(manager->getIAPPrice(33), "US$33.99");
    EXPECT_EQ(manager->getIAPPrice(11), "US$11.99");  // asked all the same
    EXPECT_EQ(activity.callLines(), (std::vector<std::string>{"getPriceList(0)", "getPriceList(33)", "getPriceList(11)"}));
}

TEST_F(GameManagerStoreTest, WithoutTheActivityThePriceIsEmpty) {
    EXPECT_EQ(GameManager::getInstance()->getIAPPrice(4), "");
}

TEST_F(GameManagerStoreTest, StoredPricesLandInTheirProductsSlot) {
    GameManager* manager = GameManager::getInstance();
    // Starting from an empty list shows that setIAPPriceList brings it to kPriceSlots entries
    // before writing.
    manager->priceTexts.clear();
    manager->setIAPPriceList("$9.99", "Month");
    ASSERT_EQ(manager->priceTexts.size(), static_cast<std::size_t>(GameManager::kPriceSlots));
    EXPECT_EQ(manager->priceTexts[6], "$9.99");

    struct Case {
        const char* key;
        int slot;  // -1: no slot changes
    };
    // Keys are matched exactly and by case: "Month" is slot 6, "month" is none. A slot of -1
    // equals no index, so every entry must stay empty.
    const Case cases[] = {
        {"120", 0},          {"4000", 5},          {"Month", 6},       {"month", -1}, {"monthticket", 10},
        {"monthgold", 15},   {"pack_6star_h", 16}, {"pack_5star_p", 25}, {"pack_4star_w", 28},
        {"pack_super", 31},  {"superpass", 32},    {"level_pass", 33}, {"", -1},      {"pack4", -1},
    };
    for (const Case& c : cases) {
        manager->priceTexts.assign(GameManager::kPriceSlots, std::string());
        manager->setIAPPriceList("₩1,100", c.key);
        for (int slot = 0; slot < GameManager::kPriceSlots; ++slot) {
            EXPECT_EQ(manager->priceTexts[slot], slot == c.slot ? "₩1,100" : "") << c.key << " slot " << slot;
        }
    }
}

}  // namespace
