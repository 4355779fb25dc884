#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "ui/CoverButtons.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The read-only card of one auxiliary gear (category 4) or one crystal (categories 6 to 10,
// crystal kind = category - 5): title, the framed picture with its star and +level badge, the
// name, the one stat it raises and that stat's value as a percentage. It sends nothing; it
// clears bojogearcnt when it is built and, opened by the collection book, pays the first-look
// reward. It closes on its close area or the back key.
//
// Input, set by the opener in SaveData before it opens the card: gardeptouchcnt (4, or 6 to 10),
// geartouchcnt (the gear's code 1 to 35, or the crystal's step 1 to 25), tempganghwacnt (the
// +level, or the crystal's level). It lies at world (x-offset, 0) and tests touches with the x
// less the offset.
class BookGearInformationPopup2 final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(BookGearInformationPopup2)

    static constexpr int kPanelX = 436;
    static constexpr int kPanelY = 250;

    // How the screens open it, with the hand-off values set: on the parent at `at`, z 99999, so
    // that its origin lies at world (x-offset, 0); with a tag where the screen wants one (the
    // equipment screen gives crystal cards 999).
    static BookGearInformationPopup2* openOn(engine::Node* parent, const engine::Vec2& at, int tag = -1);
    // The book's way, for an entry of category 4 (realtempvalue17 1 right after the server
    // accepted the first look at it): at world (x-offset, 0) on the book, which lies at (0, 0).
    // Only this card pays the first-look reward.
    static BookGearInformationPopup2* openFromBook(engine::Node* book);

    BookGearInformationPopup2() = default;
    ~BookGearInformationPopup2() override;
    BookGearInformationPopup2(const BookGearInformationPopup2&) = delete;
    BookGearInformationPopup2& operator=(const BookGearInformationPopup2&) = delete;

    const char* getTypeName() const override { return "BookGearInformationPopup2"; }

    bool init() override;
    void positionFunction();
    void scheduleFunction(float dt);
    // Opened by the book and gone before its first frame, it still takes in the first-look reward.
    void onExit() override;
    void whatnameFunction(int category, int star, int item);
    // No request of its own.
    void serverFunction() {}

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int getPressedButton() const { return buttons.pressed(); }
    int getStar() const { return star; }
    const std::string& getItemNameText() const { return itemNameText; }

private:
    void showAuxiliary(int code, int ganghwa);
    void showCristal(int category, int step, int level);
    void showValue(int value);

    SaveData savedata;
    Sound sound;
    ValueData valuedata;

    engine::Sprite* background = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* starSprite = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* statNameLabel = nullptr;
    engine::Label* valueLabel = nullptr;
    CoverButtons buttons;
    std::string itemNameText;
    int star = 0;
    // Opened by the collection book: the only opener whose realtempvalue17 1 is the first look.
    bool openedByBook = false;
};
