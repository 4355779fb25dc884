#include "ui/DeviceDpi.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"

namespace {
int g_dpi = 160;
}  // namespace

int DeviceDpi::get() { return g_dpi; }

void DeviceDpi::set(int dpi) {
    // A device that reports nothing sensible keeps the usual phone density.
    g_dpi = dpi > 0 ? dpi : 160;
}

float DeviceDpi::pointsToInches(float points) {
    const engine::View* view = engine::Director::getInstance()->getView();
    const float factor = (view->getScaleX() + view->getScaleY()) / 2.f;
    return points * factor / static_cast<float>(get());
}
