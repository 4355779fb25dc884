/*
 * Gives the reference-counted quest record an out-of-line destructor that adds no cleanup.
 */
#include "shop/QuestData.h"

QuestData::~QuestData() = default;
