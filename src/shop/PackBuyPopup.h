#pragma once

#include <array>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "shop/MonthTicketBand.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The package popup: the month ticket (IAP_INDEX 12) and the three ticket-and-diamond packs
// (9, 10, 11) through the purchase popup, the packs sold before marked from the pack-sold flags
// (serverpackonoff: thousands the super pack, hundreds pack 9, tens pack 10, ones pack 11; only
// the sixteen values of 0/1 digits mean anything), the month-ticket band, and the switch to the
// ticket shop through the lobby's tick (ticketpackcnt 2). Its content lies at the window's
// x-offset; the opener adds it at (0, 0), z-order 100000.
class PackBuyPopup final : public engine::Layer {
public:
    static constexpr int kZOrder = 100000;
    static constexpr int kBannerTag = 2222;
    static constexpr int kSoldOutTag = 11100;

    static PackBuyPopup* create();
    // Clears the message hand-off, builds the popup and adds it to `parent` at z-order 100000.
    static PackBuyPopup* openOn(engine::Node* parent);

    PackBuyPopup() = default;
    ~PackBuyPopup() override = default;
    PackBuyPopup(const PackBuyPopup&) = delete;
    PackBuyPopup& operator=(const PackBuyPopup&) = delete;

    bool init() override;
    void setsoldout();
    void diaddiFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Whether the flags are one of the sixteen meaningful values.
    static bool meaningful(int flags);
    // Whether pack 9, 10 or 11 is marked bought in meaningful flags.
    static bool packSold(int flags, int pack);

    engine::Sprite* getSoldOutCover(int pack) const { return soldOutCover[static_cast<std::size_t>(pack - 9)]; }
    engine::Sprite* getPressCover() const { return pressCover; }
    engine::Sprite* getPackPanel() const { return packPanel; }
    const MonthTicketBand& getBand() const { return band; }

private:
    struct Button {
        float left, right, bottom, top;
        const char* cover;
        float coverX, coverY;
    };
    Button buttonOf(int number) const;
    bool holds(int number, float x, float y) const;
    void act(int number);
    void openPurchase(int index);
    void showKind(int kind, int tag);
    void close(bool byBackKey);
    float offset() const;

    SaveData savedata;
    Sound sound;
    int panelBaseY = 130;
    int touchedButton = 0;
    engine::Sprite* packPanel = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Label* titleLabel = nullptr;
    std::array<engine::Sprite*, 3> soldOutCover{};
    MonthTicketBand band;
};
