/*
 * Converts a design distance to inches by way of screen pixels: 80 points at scale 2 and 320 dpi
 * give 0.5.
 */
#include "ui/TouchInches.h"

#include "engine/app/Device.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"

float TouchInches::fromPoints(float points) {
    const engine::View* view = engine::Director::getInstance()->getView();
    const float factor = (view->getScaleX() + view->getScaleY()) / 2.f;
    return points * factor / static_cast<float>(engine::Device::getDPI());
}
