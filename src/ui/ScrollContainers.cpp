#include "ui/ScrollContainers.h"

#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

// A page view is a scroll view of the widget set too, but it only shares the finger: it does not
// clip its pages away from a touch.
bool ScrollContainers::isWidgetScrollView(const engine::Node* node) {
    return dynamic_cast<const engine::ui::ScrollView*>(node) && !isWidgetPageView(node);
}

bool ScrollContainers::isWidgetPageView(const engine::Node* node) {
    return dynamic_cast<const engine::ui::PageView*>(node) != nullptr;
}
