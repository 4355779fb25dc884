#include "guild/GuildManageOpeners.h"

#include "engine/base/Log.h"

namespace {

void later(const char* caller, const char* screen, const std::string& detail = "") {
    if (detail.empty()) {
        engine::log("!!!! %s -> %s: not in the game yet", caller, screen);
    } else {
        engine::log("!!!! %s -> %s (%s): not in the game yet", caller, screen, detail.c_str());
    }
}

}  // namespace

void GuildManageOpeners::checkPopup(engine::Node*, const char* caller, int type) {
    later(caller, "GuildCheckPopup", "type " + std::to_string(type));
}

void GuildManageOpeners::buffScreen(engine::Node*) { later("GuildInfoPopup", "GuildBufPopup"); }

void GuildManageOpeners::donationPopup(engine::Node*) { later("GuildInfoPopup", "GuildDonationPopup"); }

void GuildManageOpeners::dollPanel(engine::Node*) { later("GuildInfoPopup", "GuildDollPopup"); }

void GuildManageOpeners::refreshDoll(engine::Node*) { later("GuildInfoPopup", "GuildDollPopup", "refreshDoll"); }

void GuildManageOpeners::hubMarkChange(const std::string& picture) { later("GuildInfoPopup", "GuildScene", "markChange " + picture); }
