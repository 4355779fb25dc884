#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

// Pages of the view's size side by side, turned by a horizontal swipe.
//
// A release that has moved the pages by more than the turning threshold (a quarter of the page
// width unless set), or by more than a quarter of it at over 500 points a second, turns to the
// neighbouring page that way; anything less returns to the current page. Pages slide into place over 0.3 s and
// TURNING is reported once the current page has changed. Touches of a page's widgets turn pages
// the same way once the finger has moved 0.05 inch.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref* sender, EventType type)>;

    static constexpr float TURN_SECONDS = 0.3f;
    static constexpr float TURN_SPEED = 500.f;

    static PageView* create();
    bool init() override;
    const char* getTypeName() const override { return "PageView"; }

    // Pages are widgets (usually layouts); each is given the view's size.
    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(std::ptrdiff_t index);
    void removeAllPages();
    const std::vector<Widget*>& getPages() const { return m_pages; }
    Widget* getItem(std::ptrdiff_t index) const;
    std::size_t getPageCount() const { return m_pages.size(); }

    std::ptrdiff_t getCurrentPageIndex() const { return m_current; }
    // At once.
    void setCurrentPageIndex(std::ptrdiff_t index);
    // Sliding over `time` seconds.
    void scrollToPage(std::ptrdiff_t index) { scrollToPage(index, TURN_SECONDS); }
    void scrollToPage(std::ptrdiff_t index, float time);

    void setCustomScrollThreshold(float threshold) { m_threshold = threshold; }
    // The distance that turns a page (a quarter of the page width unless set).
    float getCustomScrollThreshold() const;

    void addEventListener(const ccPageViewCallback& callback) { m_pageCallback = callback; }

    void update(float dt) override;

protected:
    void onSizeChanged() override;
    void handlePress(const Vec2& location) override;
    void handleRelease() override;

private:
    void layoutPages();
    Vec2 offsetOf(std::ptrdiff_t index) const;
    void arrive();

    std::vector<Widget*> m_pages;  // children of the inner container
    std::ptrdiff_t m_current = -1;
    std::ptrdiff_t m_target = -1;
    float m_threshold = 0.f;
    Vec2 m_pressOffset;
    double m_pressTime = 0.0;
    double m_clock = 0.0;
    ccPageViewCallback m_pageCallback;
};

}  // namespace engine::ui
