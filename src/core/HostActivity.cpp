#include "core/HostActivity.h"

#include "engine/base/Log.h"

namespace {
// Until the host bridge is linked in, every method counts as not offered by the activity.
void skipped(const char* method) { engine::log("host activity: %s not offered, skipped", method); }
}  // namespace

std::string HostActivity::getPriceList(int) {
    skipped("getPriceList");
    return {};
}

void HostActivity::setClipboardText(const std::string&) { skipped("setClipboardText"); }

void HostActivity::showAdmob() { skipped("showAdmob"); }

void HostActivity::showVideoAds() { skipped("showVideoAds"); }

bool HostActivity::isVideoAvailable() {
    skipped("isVideoAvailable");
    return false;
}

bool HostActivity::admobCreate() {
    skipped("admobCreate");
    return false;
}
