/*
 * The factory yields null, so callers must check before adding it.
 */
#include "boot/BuffInformation.h"

engine::Node* BuffInformation::createPopup() { return nullptr; }
