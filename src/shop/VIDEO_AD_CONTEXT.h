#pragma once

// Which screen started the rewarded video and takes its result (GameManager::videoAdContext);
// only the last video started counts.
enum VIDEO_AD_CONTEXT : int {
    VIDEO_AD_PURCHASE_POPUP = 0,  // the purchase popup's video diamonds
    VIDEO_AD_TOWN_DAILY = 1,      // the town's video button and the daily-reward popup
    VIDEO_AD_GUILD_DAILY = 2,     // the guild hub's video button
    VIDEO_AD_TOWN_EQUIP = 3,      // the town's equipment-ad button
    VIDEO_AD_GUILD_EQUIP = 4,     // the guild hub's equipment-ad button
};
