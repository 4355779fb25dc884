#pragma once

#include <array>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Node;
class Sprite;
namespace extension {
class ScrollView;
}  // namespace extension
}  // namespace engine

class DiaOkPopup;
class LabelTTFScroll;

// The diamond shop: the shop page with the eight products of IAP_INDEX 1 to 8 (the video
// diamonds, six tiers, the monthly diamonds) and the VIP page with the benefits of one VIP level
// at a time, under a VIP header (level, gauge, points still needed). It buys nothing itself: a
// card hands its product to the purchase popup (DiaOkPopup), whose grant raises
// diapopuprefrash, on which the shop redraws its marks.
//
// Hand-offs read at opening: popuptouchcnt 1 opens the VIP page; realtempvalue5 (the reason) 1
// announces a VIP rise (message 30, VIP page at the new level), 2 a ten-draw below VIP 1
// (message 87, VIP page at level 1). The shop sets both back.
//
// Its content lies at the window's x-offset; openOn places it so that its origin is the
// window's origin whatever its parent, so drawing and touch rectangles agree on wide windows.
class DiaPopup final : public engine::Layer {
public:
    static constexpr int kZOrder = 99999;
    // The tag the lobby's tick gives the shop it opens for a pending purchase.
    static constexpr int kLobbyTag = 14355;
    static constexpr int kBannerTag = 2222;
    static constexpr int kTopLevel = 12;

    // Built from the hand-offs; not added anywhere. Null when init fails.
    static DiaPopup* create();
    // Builds the shop and adds it to `parent` at z-order 99999 (with `tag` unless -1).
    static DiaPopup* openOn(engine::Node* parent, int tag = -1);

    DiaPopup() = default;
    ~DiaPopup() override = default;
    DiaPopup(const DiaPopup&) = delete;
    DiaPopup& operator=(const DiaPopup&) = delete;

    bool init() override;
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Opens the purchase popup of `index` with the tag 1234, unless one with that tag is open.
    void showDiaOkPopup(int index);
    // Reads the three VIP values again.
    void serverFunction();
    // The VIP header and the eight cards' marks.
    void firstFunction();
    // The page pageMode selects.
    void vipseeFunction();
    // The VIP page at shownVipLevel: level selector and benefit text.
    void vipbuttonseeFunction();

    // How a benefit text of height `height` sits in its view.
    struct BenefitFit {
        float containerHeight;
        float offsetY;
        float labelY;
    };
    static BenefitFit benefitFit(int height);
    // The benefit text key of a VIP level: 494 + level up to 9, 1537 + level above.
    static int benefitKeyNumber(int level);
    // The gauge's width: 229 x points / next (0 without points).
    static float gaugeWidth(int points, int nextPoints);

    // ---- what the page shows
    int getPageMode() const { return pageMode; }
    int getShownVipLevel() const { return shownVipLevel; }
    // The purchase popup showDiaOkPopup opened, while it is open; else null.
    DiaOkPopup* getOkPopup() const;
    engine::Sprite* getGauge() const { return gauge; }
    engine::Sprite* getPressCover() const { return pressCover; }
    engine::Node* getSideNotice() const { return sideNotice; }
    engine::Label* getGaugeLabel() const { return gaugeLabel; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Label* getNextLevelLabel() const { return nextLevelLabel; }
    engine::Label* getNeedLabel() const { return needLabel; }
    engine::Label* getTopLevelLabel() const { return topLevelLabel; }
    engine::Label* getBenefitLabel() const { return benefitLabel; }
    engine::Label* getCentreLevelLabel() const { return centreLevelLabel; }
    engine::Label* getLeftLevelLabel() const { return leftLevelLabel; }
    engine::Label* getRightLevelLabel() const { return rightLevelLabel; }
    engine::Sprite* getLeftArrow() const { return leftArrow; }
    engine::Sprite* getRightArrow() const { return rightArrow; }
    engine::extension::ScrollView* getBenefitView() const { return benefitView; }
    engine::Sprite* getBand(int card) const { return bands[static_cast<std::size_t>(card - 1)]; }
    // The text of a card's purchase mark.
    std::string markText(int card) const;
    engine::Label* getPriceLabel(int card) const { return priceLabels[static_cast<std::size_t>(card - 1)]; }

private:
    void buildHeader();
    void buildCards();
    void buildSideNotice();
    void buildVipPage();
    void setMark(int card, const std::string& key, bool bought);
    void setTitle(const std::string& key);
    void showBanner();
    void openPurchaseFromCard(int card);
    void close(bool byBackKey);
    // The button (1 to 12) whose rectangle holds the design point and that takes touches now.
    bool holds(int button, float x, float y) const;
    void press(int button);
    void act(int button);

    ValueData valuedata;
    SaveData savedata;
    Sound sound;

    int pageMode = 0;
    int shownVipLevel = 0;
    int vipLevel = 0;
    int vipNextPoints = 0;
    int vipPoints = 0;
    int pressedButton = 0;
    float originX = 0.f;
    float originY = 0.f;
    DiaOkPopup* okPopup = nullptr;

    engine::Sprite* frame = nullptr;
    engine::Node* sideNotice = nullptr;
    engine::Sprite* pressCover = nullptr;
    std::array<engine::Sprite*, 8> bands{};
    std::array<engine::Label*, 8> plainMarks{};
    std::array<LabelTTFScroll*, 8> scrollMarks{};
    std::array<engine::Label*, 8> nameLabels{};
    std::array<engine::Label*, 8> priceLabels{};
    engine::Label* titleLabel = nullptr;
    engine::Sprite* vipFrame = nullptr;
    engine::Sprite* gauge = nullptr;
    engine::Label* gaugeLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* nextLevelLabel = nullptr;
    engine::Label* needLabel = nullptr;
    engine::Label* needTextLabel = nullptr;
    engine::Label* topLevelLabel = nullptr;
    engine::Label* vipHeading = nullptr;
    engine::Label* centreLevelLabel = nullptr;
    engine::Label* leftLevelLabel = nullptr;
    engine::Label* rightLevelLabel = nullptr;
    engine::Sprite* leftArrow = nullptr;
    engine::Sprite* rightArrow = nullptr;
    engine::extension::ScrollView* benefitView = nullptr;
    engine::Layer* benefitContainer = nullptr;
    engine::Label* benefitLabel = nullptr;
};
