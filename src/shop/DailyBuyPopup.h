#pragma once

#include <new>
#include <string>

#include "core/ContentsType.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The daily diamond buy that the gold and the ticket shops share: 2 x (VIP level + 1) buys a
// day at 20 x (buys today) + 30 diamonds, one diamond-spend request (8) with the shop's code,
// the goods applied on "return" 1, a VIP rise announced by the diamond shop, and the diamond
// shop's VIP page once the day's buys are used. The two shops differ only in the Rule below and
// in what they apply; the ticket shop adds its month-ticket offer on top.
class DailyBuyPopup : public engine::Layer {
public:
    static constexpr int kZOrder = 99999;
    static constexpr int kBuyCode = 8;

    struct Rule {
        ContentsType contents;
        int spendCode;        // whatsendtouchcnt: 3 gold, 2 tickets
        int quest;            // the daily quest counter a buy raises
        int refreshCode;      // mainvaluenew after a buy
        int unchangedKind;    // the message of a buy that leaves the VIP level
        bool messagesOnParent;  // messages 3 and the unchanged kind on the parent (else here)
        bool contentAtOffset;   // the content lies at the window's x-offset (else the popup does)
        bool backNeedsIdle;     // the back key also waits for fullloadingcnt 0
        bool yellowOnlyKorean;  // letters 19 to 39 of "globalstr605" yellow only in Korean
        const char* panelPicture;
        float panelX;           // the panel's x on the design; every place below follows it
        const char* titleKey;
        const char* subtitleKey;
        const char* priceFont;  // empty: the language font
        int labelZ;
    };

    explicit DailyBuyPopup(const Rule& rule) : rule(rule) {}
    ~DailyBuyPopup() override = default;
    DailyBuyPopup(const DailyBuyPopup&) = delete;
    DailyBuyPopup& operator=(const DailyBuyPopup&) = delete;

    bool init() override;
    // The four counters from the stored state.
    void serverFunction();
    // The panel's texts from the counters.
    void positionFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int getBuyLeft() const { return buyLeft; }
    int getBuyMax() const { return buyMax; }
    int getBuyPrice() const { return buyPrice; }
    engine::Label* getCountLabel() const { return countLabel; }
    engine::Label* getPriceLabel() const { return priceLabel; }
    engine::Label* getVipCaption() const { return vipCaption; }
    engine::Sprite* getVipButtonCover() const { return vipButtonCover; }
    engine::Sprite* getPressCover() const { return pressCover; }
    engine::Sprite* getPanel() const { return panel; }

protected:
    // A shop of this type, named, initialised and autoreleased; null when init fails.
    template <class Shop>
    static Shop* build(const char* name) {
        auto* popup = new (std::nothrow) Shop();
        if (popup && popup->init()) {
            popup->setName(name);
            popup->autorelease();
            return popup;
        }
        delete popup;
        return nullptr;
    }

    static constexpr int kClose = 1;
    static constexpr int kBuy = 2;
    static constexpr int kBaseY = 130;

    struct Rect {
        float left, right, bottom, top;
        bool holds(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    };

    // What the shop adds to the common parts.
    virtual void buildExtras() {}
    virtual void tickExtras() {}
    // The goods of an accepted buy.
    virtual void applyGoods() = 0;
    // The shop's own buttons beyond close and buy: the rectangle and press of a button id, and
    // its action; ids of 3 and above.
    virtual int extraButtonAt(float, float) const { return 0; }
    virtual bool extraButtonHolds(int, float, float) const { return false; }
    virtual void pressExtra(int) {}
    virtual void actExtra(int) {}

    // The x of a design point in this popup's own space.
    float x(float designX) const;
    float offset() const;
    void showPressCover(const char* picture, float designX, float y);
    void showKindHere(int kind);
    void openDiaPopup();
    void closeWithSound();

    const Rule rule;
    ValueData valuedata;
    SaveData savedata;
    Sound sound;

    int buyLeft = 0;
    int buyMax = 0;
    int diaHave = 0;
    int buyPrice = 0;
    int baseY = kBaseY;
    int pressedButton = 0;

private:
    Rect closeRect() const;
    Rect buyRect() const;
    bool holds(int button, float designX, float y) const;
    void pressButton(int button);
    void buyAction();
    void onBuyReply();
    void applyBuy();
    void showKind(int kind, bool onParent);

    bool ownRequest = false;
    engine::Sprite* panel = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* vipButtonCover = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* subtitleLabel = nullptr;
    engine::Label* countLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Label* vipCaption = nullptr;
};
