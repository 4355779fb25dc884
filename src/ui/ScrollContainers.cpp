#include "ui/ScrollContainers.h"

#include "engine/scene/Node.h"

// The engine's widget set has no scroll or page view yet; nothing answers until it does.
bool ScrollContainers::isWidgetScrollView(const engine::Node*) { return false; }

bool ScrollContainers::isWidgetPageView(const engine::Node*) { return false; }
