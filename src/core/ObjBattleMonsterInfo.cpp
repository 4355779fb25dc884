/*
 * Defines the defaulted destructor; the row's string member frees itself.
 */
#include "core/ObjBattleMonsterInfo.h"

ObjBattleMonsterInfo::~ObjBattleMonsterInfo() = default;
