#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "ui/MadeInLanguage.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The hub's top bar (the profile, the three value frames and the rankings button, their captions
// and the empty labels the hub writes) and its side buttons (the way out, the packages and the
// guide, the world-guild town's plate), for the guild and World towns or for the world-guild
// town, whose way out and value frame differ. Nothing in it depends on the player: the face has
// its place without a picture, the values their empty labels, and the hub binds the buttons.
//
// Made in parts, one a call, by a quiet hub for the next hub, as its street (GuildStreetPicture);
// made for another language or window size it is made again.
class GuildBarPicture final {
public:
    static constexpr int kParts = 3;

    explicit GuildBarPicture(int mode);
    ~GuildBarPicture();
    GuildBarPicture(const GuildBarPicture&) = delete;
    GuildBarPicture& operator=(const GuildBarPicture&) = delete;

    // Makes the next part; false once every part is made.
    bool makeNext();
    bool isMade() const { return madeParts >= kParts; }
    int parts() const { return madeParts; }
    // Made in the language the game speaks now, for the window it has now.
    bool fits() const;

    // The bar for a hub in `mode`: the one made ahead, finished now if need be, or one made now.
    static std::unique_ptr<GuildBarPicture> take(int mode);
    // One part of the bars a hub in `mode` may lead to; false once they are made.
    static bool makeAheadFor(int mode);
    static int aheadParts(int mode);
    // What a new process starts with: nothing made ahead.
    static void dropAhead();

    const bool worldGuild;

    // The top bar, for z-order 99 of the hub at the window's centre offset (-620, 290).
    engine::RefPtr<engine::Sprite> bar;
    // Tags 1 to 5: the profile, tickets (or the world-guild points), gold, diamonds, rankings.
    engine::ui::Button* frames[5] = {};
    // The profile's face: no picture and hidden until the hub dresses it.
    engine::Sprite* face = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* nicknameLabel = nullptr;
    engine::Sprite* xpBar = nullptr;
    engine::Label* xpPercentLabel = nullptr;
    // Tickets, gold, diamonds.
    engine::Label* values[3] = {};

    // The side buttons for z-order 100 of the hub, in this order, and the world-guild town's
    // plate and caption for z-order 101.
    engine::RefPtr<engine::ui::Button> backButton;
    engine::RefPtr<engine::ui::Button> packageButton;
    engine::RefPtr<engine::ui::Button> guideButton;
    engine::RefPtr<engine::Sprite> gatePlate;
    engine::RefPtr<engine::Label> gatePlateLabel;

private:
    void makeFrames();
    void makeProfile();
    void makeSideButtons();

    int madeParts = 0;
    MadeInLanguage madeIn;
    int windowWidth = 0;
    int windowHeight = 0;
    int wideScreen = 0;
};
