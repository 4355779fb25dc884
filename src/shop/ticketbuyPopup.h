#pragma once

#include "shop/DailyBuyPopup.h"
#include "shop/MonthTicketBand.h"

namespace engine {
class Label;
}  // namespace engine

// The ticket shop: 20 tickets for diamonds within the day's buys of the VIP level (purchase
// code 2), and the month ticket (IAP_INDEX 12) through the purchase popup. Its pack button
// hands over to the package popup through the lobby's tick (ticketpackcnt 1). Its content lies
// at the window's x-offset: openOn places it at the window's origin. It shows the messages other
// code leaves in alarmcnt (105 after a granted month ticket).
class ticketbuyPopup final : public DailyBuyPopup {
public:
    static constexpr int kTickets = 20;
    static constexpr int kClockSeconds = 12000;

    static ticketbuyPopup* create();
    // Clears the message hand-off, builds the shop and adds it to `parent` at z-order `z`.
    static ticketbuyPopup* openOn(engine::Node* parent, int z = kZOrder);

    ticketbuyPopup();

    // The month-ticket band from monthticketcnt.
    void diaddiFunction();
    const MonthTicketBand& getBand() const { return band; }
    engine::Label* getMonthPriceLabel() const { return monthPrice; }

private:
    static constexpr int kPack = 3;
    static constexpr int kMonthTicket = 4;

    void buildExtras() override;
    void tickExtras() override;
    void applyGoods() override;
    int extraButtonAt(float x, float y) const override;
    bool extraButtonHolds(int button, float x, float y) const override;
    void pressExtra(int button) override;
    void actExtra(int button) override;

    MonthTicketBand band;
    engine::Label* monthPrice = nullptr;
};
