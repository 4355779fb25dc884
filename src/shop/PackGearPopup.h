#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "ui/HiddenBuild.h"

namespace engine {
class Label;
class Scale9Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The shop of the fifteen gear packs: three grade tabs (6, 5 and 4 stars) of five packages.
// Package p (0..14) is store product 17 + p with the price text of the host's price list, its
// reserved text from the "packagecheck" flags (sendvspuregear row 11), its bought cover from
// GameManager::gearPackBought (only 1 counts) and its grade sold out once three of the grade are
// bought. Its buy button opens the purchase popup on the shop with popuptouchcnt 17 + p; a
// bought or sold-out package answers with a banner. The town adds it at (0, 0), z 100000, after
// request 140 answered 1. Node names: "panel", "title", "gradeNote", "tab1".."tab3", "percent",
// "close", "package<p>" with "price" and "buy", "soldOut<p>".
class PackGearPopup final : public engine::Layer {
public:
    static constexpr int kZOrder = 100000;
    static constexpr int kBannerTag = 2222;
    static constexpr int kPackages = 15;
    static constexpr int kFirstProduct = 17;

    static PackGearPopup* create();
    // The town's opener: at (0, 0), z 100000.
    static PackGearPopup* openOn(engine::Node* town);

    PackGearPopup() = default;
    ~PackGearPopup() override = default;
    PackGearPopup(const PackGearPopup&) = delete;
    PackGearPopup& operator=(const PackGearPopup&) = delete;
    const char* getTypeName() const override { return "PackGearPopup"; }

    bool init() override;
    engine::Layer* packageAdd(int position, int package, std::string name);
    // The shop is made hidden over the frames after it opens and shows whole with the first tab's
    // packages (`isShown`); a touch or the back key before then finishes it at once. The other
    // tabs' packages come after it, one a frame from the frame after it shows, or at once when
    // their tab is chosen. True once all fifteen are there.
    bool isShown() const { return !build.isBuilding(); }
    bool isBuilt() const { return isShown() && madePackages >= kPackages; }
    void updteBtn(int tab);
    void onClickCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGradeSelectBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickPercentBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickBuyBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Whether package p can no longer be bought (bought, or its grade sold out).
    bool isBought(int package) const { return package >= 0 && package < kPackages && bought[package] == 1; }

private:
    static constexpr int kPackagesPerFrame = 1;
    // Makes the packages still missing below this one, in order.
    void makePackages(int upTo);
    engine::Label* outlined(const std::string& text, float size);
    engine::ui::Button* button(const std::string& picture);
    void buildHeader();
    void buildTabs();
    void buildRatesButton();
    void buildNotes();

    SaveData savedata;
    Sound sound;
    HiddenBuild build;
    // The frame the shop shows draws it whole; the hidden tabs' packages wait for the next.
    bool shownDrawn = false;
    engine::Scale9Sprite* panel = nullptr;
    engine::Node* soldOut[kPackages] = {};
    int boughtCount = 0;
    unsigned char bought[kPackages] = {};
    std::string names[5];
    engine::Layer* packages[kPackages] = {};
    engine::ui::Button* tabs[3] = {};
    engine::Label* tabLabels[3] = {};
    engine::Label* gradeNote = nullptr;
    engine::Label* title = nullptr;
    int firstTab = 1;
    int madePackages = 0;
    // The tab updteBtn last showed (0 before the first).
    int shownTab = 0;
};
