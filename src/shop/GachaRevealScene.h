#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "shop/GachaCardTable.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// What the draw reveals share around their cards: the scene at the wide-screen x-offset, the
// dark cover, the background, the title plate and the sun; the buttons along the bottom (a
// picture with its caption, pressed in a zone of x with y at most 100, tinted grey while held,
// acting on a release inside); the card table; the collection book's new marks and the VIP
// points of a draw. Each reveal keeps its own layout, frame and rules.
class GachaRevealScene : public engine::Scene {
public:
    enum ButtonId : int { NONE = 0, REVEAL_ALL = 1, CLOSE = 2, REBUY = 3 };

    GachaRevealScene() = default;
    ~GachaRevealScene() override;
    GachaRevealScene(const GachaRevealScene&) = delete;
    GachaRevealScene& operator=(const GachaRevealScene&) = delete;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    GachaCardTable& cards() { return table; }
    int phase() const { return table.phase; }
    engine::Sprite* buttonSprite(int id) const;
    engine::Label* buttonLabel(int id) const;

protected:
    struct Button {
        int id = NONE;
        engine::Sprite* sprite = nullptr;
        engine::Label* label = nullptr;
        float left = 0.f;
        float right = 0.f;
        std::string captionKey;
        float labelX = 0.f;
    };

    // The scene at the offset and the listeners; the cover (the window cover of the popups, or
    // the reveal's own dark button), the background, the title plate with its title, the sun.
    // With `stageAfterEntry` the pictures and the buttons' pictures wait for the first frame
    // after the entry, under the card table's white flash (full on the entry frame).
    void buildStage(bool darkButtonCover, const std::string& title, float titleFitWidth);
    // A button at (x, 18) with its caption at (labelX, 37), hidden; pressed in [left, right]. The
    // buttons show only once the cards are dealt: their captions are made one a frame after the
    // entry, or at once when a button shows or a touch or key comes first.
    Button& addButton(int id, const std::string& picture, float x, const std::string& captionKey, float labelX,
                      float left, float right);
    void showButton(int id, bool shown);
    // The tutorial's hand and ring over the close button (hidden until the card turns).
    void buildTutorialHint();
    void stepTutorialHint();
    void showTutorialHint();
    // Adds VIP points; a new VIP level opens the diamond shop, which announces it.
    void addVipPoints(int points);

    // A touch of the cards (design point); then the buttons are tested.
    virtual void touchCards(const engine::Vec2& designPoint) = 0;
    // Whether a button can be pressed now.
    virtual bool buttonLive(int id) const = 0;
    // A release on a live button.
    virtual void act(int id) = 0;
    // The back key (while backbuttoncnt is 0).
    virtual void backKey() = 0;

    void countDownBackKey();

    // Set before buildStage by the reveals whose cards are made after the entry too.
    bool stageAfterEntry = false;

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
    GachaCardTable table;
    std::vector<Button> buttons;
    int pressed = NONE;
    engine::Sprite* hand = nullptr;
    engine::Sprite* ring = nullptr;
    float ringScale = 0.8f;
    int ringPhase = 0;
    int handDx = 0;
    int handDy = 0;

private:
    void makeStage(bool darkButtonCover, const std::string& title, float titleFitWidth);
    void makeButtonPicture(Button& button, const std::string& picture, float x);
    void startBuildSteps();
    void makeWaitingParts();
    void makeCaption(Button& button);
    void makeCaptions();
    void buildNextStep(float);
    Button* find(int id);
    const Button* find(int id) const;
    static bool inside(const Button& button, const engine::Vec2& point);
    void tint(Button& button, bool held);

    // What waits for the first frame after the entry, in the order it was asked for.
    std::vector<std::function<void()>> afterEntry;
    bool buildStepsStarted = false;
};
