/*
 * Defines the defaulted destructor; the row holds only plain ints.
 */
#include "core/ObjRewardInfo.h"

ObjRewardInfo::~ObjRewardInfo() = default;
