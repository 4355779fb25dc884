/*
 * Defines the defaulted destructor; the row holds only plain ints.
 */
#include "core/ObjGoldMakeGangWha.h"

ObjGoldMakeGangWha::~ObjGoldMakeGangWha() = default;
