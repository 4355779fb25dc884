/*
 * Defines the defaulted destructor; the row holds only plain ints.
 */
#include "core/ObjCristalInfo.h"

ObjCristalInfo::~ObjCristalInfo() = default;
