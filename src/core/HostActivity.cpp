/*
 * Forwards each call to a static Java method of the activity through the shared JavaBridge, chosen
 * by method name and JNI signature; no state is kept here.
 */
#include "core/HostActivity.h"

#include "host/JavaBridge.h"

namespace {
host::JavaBridge& bridge() { return host::JavaBridge::getInstance(); }
}  // namespace

std::string HostActivity::getPriceList(int slot) {
    return bridge().callStaticString(kClassName, "getPriceList", "(I)Ljava/lang/String;", slot);
}

void HostActivity::setClipboardText(const std::string& text) {
    bridge().callStaticVoid(kClassName, "setClipboardText", "(Ljava/lang/String;)V", text);
}

void HostActivity::showAdmob() { bridge().callStaticVoid(kClassName, "showAdmob", "()V"); }

void HostActivity::showVideoAds() { bridge().callStaticVoid(kClassName, "showVideoAds", "()V"); }

bool HostActivity::isVideoAvailable() { return bridge().callStaticBool(kClassName, "isVideoAvailable", "()Z"); }

void HostActivity::setPushChannel(int channel, bool on) {
    if (channel < 1 || channel > 6) return;
    // The channel is part of the method name, not an argument: switching channel 3 on calls
    // "allPushon3". The range check above keeps other names from being built.
    const std::string method = std::string(on ? "allPushon" : "allPushoff") + std::to_string(channel);
    bridge().callStaticVoid(kClassName, method, "()V");
}

bool HostActivity::admobCreate() { return bridge().callStaticBool(kClassName, "admobCreate", "()Z"); }
