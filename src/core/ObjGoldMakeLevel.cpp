/*
 * Defines the defaulted destructor; the row holds just two ints.
 */
#include "core/ObjGoldMakeLevel.h"

ObjGoldMakeLevel::~ObjGoldMakeLevel() = default;
