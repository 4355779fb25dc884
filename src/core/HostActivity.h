#pragma once

#include <string>

// The static methods of the host activity class "org/lumenkit/cpp/AppActivity" that the core
// calls, each through the engine's host bridge. A method the activity does not offer is skipped
// and gives its default result (empty text, false).
class HostActivity final {
public:
    static constexpr const char* kClassName = "org/lumenkit/cpp/AppActivity";

    // "getPriceList" "(I)Ljava/lang/String;": the store's display price of price slot 0 to 33.
    static std::string getPriceList(int slot);
    // "setClipboardText" "(Ljava/lang/String;)V".
    static void setClipboardText(const std::string& text);
    // "showAdmob" "()V": an ad without reward.
    static void showAdmob();
    // "showVideoAds" "()V": a rewarded video; its outcome comes back through the video callbacks.
    static void showVideoAds();
    // "isVideoAvailable" "()Z".
    static bool isVideoAvailable();
    // "admobCreate" "()Z": the result is not used by the game.
    static bool admobCreate();
    // "allPushon1".."allPushon6" / "allPushoff1".."allPushoff6" "()V": turns the host's push
    // notice channel 1 to 6 on or off; nothing for another channel.
    static void setPushChannel(int channel, bool on);
};
