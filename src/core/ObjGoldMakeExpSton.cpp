/*
 * Defines the defaulted destructor; the row holds just two ints.
 */
#include "core/ObjGoldMakeExpSton.h"

ObjGoldMakeExpSton::~ObjGoldMakeExpSton() = default;
