#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
namespace extension {
class ScrollView;
}  // namespace extension
}  // namespace engine

// The game's one help window: a panel with a title and a scrolling body over a dimmed screen,
// filled from the numbered topic in SaveData whatpopupcnt (HelpTopic), or with a caller's own
// title and body (setText). Topics 11, 16 and 26 carry a link button that opens the next topic
// as a second popup on this one; topic 28 shows three pages of crystal pictures instead of a
// text. It closes on its close area or the back key and changes no game state but whatpopupcnt
// (a link) and the back-key guard.
//
// Every screen opens it through openOn (a topic) or openTextOn (its own texts). Positions are
// those of the 1280 design; touches are tested with the x less the wide-screen offset.
class InformationPopup final : public engine::Layer {
public:
    static constexpr int kPopupZ = 99999;
    // The page buttons of the crystal view (children of the panel) and their covers.
    static constexpr int kPreviousPageTag = 222;
    static constexpr int kNextPageTag = 333;
    static constexpr int kPageCoverTag = 100;
    // Crystal cell i carries tag kFirstCellTag + i (0 to 24); its star carries kStarTag.
    static constexpr int kFirstCellTag = 122;
    static constexpr int kStarTag = 500;

    // Fills itself from whatpopupcnt; null when it cannot be built.
    static InformationPopup* create();
    // Writes the topic into whatpopupcnt and opens the popup over the parent at z 99999: at the
    // wide-screen x-offset, or at (0, 0) when the parent is already shifted by it.
    static InformationPopup* openOn(engine::Node* parent, int topic, bool parentShifted = false);
    // The same with the caller's own title and body (whatpopupcnt 0).
    static InformationPopup* openTextOn(engine::Node* parent, const std::string& title, const std::string& body,
                                        bool parentShifted = false);

    InformationPopup();
    ~InformationPopup() override;
    InformationPopup(const InformationPopup&) = delete;
    InformationPopup& operator=(const InformationPopup&) = delete;

    bool init() override;
    void whatpopupFunction();
    void setText(std::string title, std::string body);
    void showPage();
    // Steps the page by the sender's tag (-1 for tag 1, else +1); no widget is bound to it.
    void onClickButton(engine::Node* sender);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    engine::extension::ScrollView* getScrollView() const { return scrollView; }
    engine::Layer* getScrollContainer() const { return scrollContainer; }
    engine::Sprite* getPanel() const { return panel; }
    engine::Sprite* getCloseCover() const { return closeCover; }
    engine::Sprite* getLinkButton() const { return linkButton; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getBodyLabel() const { return bodyLabel; }
    engine::Label* getLinkLabel() const { return linkLabel; }
    int getPage() const { return page; }

private:
    enum Target { NONE = 0, CLOSE = 1, LINK = 2, PREVIOUS = 3, NEXT = 4 };

    void styleTitle(const std::string& text, float fontSize, bool fit);
    void styleBody(const std::string& text);
    void layoutFunction(bool crystalCloseCover);
    void buildCrystalView();
    void pressLink(bool pressed);
    engine::Sprite* pageCover(int buttonTag) const;
    int targetAt(float x, float y) const;
    bool inside(int target, float x, float y) const;

    SaveData savedata;
    Sound sound;
    engine::extension::ScrollView* scrollView = nullptr;
    engine::Layer* scrollContainer = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::Sprite* linkButton = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* bodyLabel = nullptr;
    engine::Label* linkLabel = nullptr;
    int baseHeight = 140;
    int pressedTarget = NONE;
    int linkFlag = 0;
    int page = 0;
};
