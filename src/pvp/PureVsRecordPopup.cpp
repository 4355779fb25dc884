/*
 * Creates the pure arena's record list through the shared node factory.
 */
#include "pvp/PureVsRecordPopup.h"

#include "engine/base/CreateNode.h"

PureVsRecordPopup* PureVsRecordPopup::create() { return engine::createNode<PureVsRecordPopup>(); }
