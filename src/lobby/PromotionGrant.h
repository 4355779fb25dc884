#pragma once

class SaveData;

// Both towns' grant of a promotion-only product (13: 40 tickets and 400 diamonds, 14: 200 tickets
// and 4000 diamonds, 15: 500 diamonds) once the game server has answered its report: the goods
// only on the server's 1; the store is told as every grant tells it (shop/StoreGrant.h). Each
// ticket moves the ticket clock back by its 600 seconds, so that the clock stays in step.
class PromotionGrant final {
public:
    // True when the goods were credited; otherwise nothing is, and the verdict is logged.
    static bool apply(SaveData& data, int product, int verdict);

    PromotionGrant() = delete;
};
