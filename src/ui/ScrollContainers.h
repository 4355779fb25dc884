#pragma once

namespace engine {
class Node;
}  // namespace engine

// Which ancestors of a touch widget scroll by themselves, so that the widget lets them have the
// same finger: the engine widget set's scroll and page views.
class ScrollContainers {
public:
    static bool isWidgetScrollView(const engine::Node* node);
    static bool isWidgetPageView(const engine::Node* node);
};
