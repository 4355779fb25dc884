#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Camera;
class EventListenerTouchOneByOne;
}  // namespace engine

class RQMenuItem;

// The game's button menu: a layer that follows one finger over its RQMenuItem children, shows
// the item under it pressed and activates it when the finger lifts over it.
//
// - Touch positions are taken with the window x-offset (setwinWidthOffset) subtracted from x,
//   for screens laid out 1280 wide and shifted right on wide windows.
// - Inside a scroll container (an RQScrollView or table, or a widget scroll or page view) the
//   menu stops swallowing so that the container gets the finger too, refuses a touch that starts
//   outside a clipping container's box, and takes a finger that travelled more than 0.05 inch
//   for a scroll: the release then activates nothing.
class RQMenu : public engine::Layer {
public:
    enum class State { WAITING = 0, TRACKING = 1 };

    static RQMenu* create();
    // The items up to the first null one.
    template <typename... Items>
    static RQMenu* create(RQMenuItem* item, Items... items) {
        std::vector<RQMenuItem*> list;
        bool ended = false;
        for (RQMenuItem* each : {item, static_cast<RQMenuItem*>(items)...}) {
            if (!each) ended = true;
            if (!ended) list.push_back(each);
        }
        return createWithArray(list);
    }
    static RQMenu* createWithItem(RQMenuItem* item);
    static RQMenu* createWithItems(RQMenuItem* first, const std::vector<RQMenuItem*>& others);
    static RQMenu* createWithArray(const std::vector<RQMenuItem*>& items);

    RQMenu() = default;
    ~RQMenu() override;
    RQMenu(const RQMenu&) = delete;
    RQMenu& operator=(const RQMenu&) = delete;

    const char* getTypeName() const override { return "RQMenu"; }
    std::string getDescription() const override;

    bool init() override;
    bool initWithArray(const std::vector<RQMenuItem*>& items);

    void setwinWidthOffset(int offset) { m_winWidthOffset = offset; }
    int getwinWidthOffset() const { return m_winWidthOffset; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual bool isEnabled() const { return m_enabled; }
    State getState() const { return m_state; }
    RQMenuItem* getSelectedItem() const { return m_selectedItem; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener; }

    // Design points × the mean of the view's scale factors ÷ the device's dots per inch.
    float convertDistanceFromPointToInch(float points) const;
    // The last visible, enabled RQMenuItem child under the touch (x-offset subtracted).
    virtual RQMenuItem* getItemForTouch(engine::Touch* touch, const engine::Camera* camera);

    using engine::Node::addChild;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;
    void onExit() override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const { return false; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // ---- alignment (5 points apart unless given)
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    // Items per row, top to bottom.
    void alignItemsInColumnsWithArray(const std::vector<int>& rows);
    template <typename... Counts>
    void alignItemsInColumns(int count, Counts... counts) {
        alignItemsInColumnsWithArray({count, static_cast<int>(counts)...});
    }
    // Items per column, left to right.
    void alignItemsInRowsWithArray(const std::vector<int>& columns);
    template <typename... Counts>
    void alignItemsInRows(int count, Counts... counts) {
        alignItemsInRowsWithArray({count, static_cast<int>(counts)...});
    }

private:
    // The larger of the two axis distances between the touch (x-offset subtracted) and its start.
    float travelledPoints(const engine::Touch* touch) const;
    bool movedTooFar(const engine::Touch* touch) const;
    // What the touch handlers see a touch through: the camera drawing now, else the scene's.
    const engine::Camera* touchCamera() const;

    int m_winWidthOffset = 0;
    bool m_enabled = false;
    State m_state = State::WAITING;
    RQMenuItem* m_selectedItem = nullptr;  // a child of the menu
    const engine::Camera* m_selectedWithCamera = nullptr;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;  // held by the dispatcher
    engine::Vec2 m_touchStart;
};
