#include "core/SaveDataResultRewards.h"

#include "core/SaveDataKeyRows.h"

namespace {

// Made when the program starts, not in a frame.
SaveDataKeyRows stored("savsetrecgameover[%i][%i]", 6, 10);

}  // namespace

void SaveDataResultRewards::set(int first, int second, int value) { stored.set(first, second, value); }
int SaveDataResultRewards::get(int first, int second) { return stored.get(first, second); }
void SaveDataResultRewards::setSlots(const int* values, int count) { stored.setSlots(values, count); }
