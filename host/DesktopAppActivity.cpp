#include "DesktopAppActivity.h"

#include "engine/base/Log.h"

std::unique_ptr<host::DesktopActivity> makeDesktopAppActivity(const std::string& writableDirectory) {
    auto activity = std::make_unique<host::DesktopActivity>(kAppActivityClass, writableDirectory);
    // One stable id serves as the device id and as the guest login id.
    activity->answerDeviceId("getDeviceID");
    activity->answerDeviceId("getUUIDTokenJNIFunction");
    activity->acceptClipboardText("setClipboardText");
    activity->answerText("getIAP_Buy", "nothing_data");
    // The activity object; it has no data bridges (Encode_data, Decode_data), so those answer empty.
    activity->answerSelf("Get_Activity");
    // There is no store and no video client: both report a failure, so no screen waits. Asked
    // again for a paid purchase, the store finds none and says so; no video is ever ready.
    activity->answerByCallingNative("purchaseItem", "(ILjava/lang/String;)Ljava/lang/String;", "givediaFunction",
                                    "(I)V", {host::JavaValue(99)});
    activity->answerByCallingNative("promIAPWithGivingDiaAway", "()V", "promDiaFunction", "(Ljava/lang/String;)V",
                                    {host::JavaValue(std::string())});
    activity->answerByCallingNative("showVideoAds", "()V", "onVideoFail", "()V");
    activity->answerBool("isVideoAvailable", false);
    // There is no Google account on a desktop: a sign-in never finishes, and the two pulls of a
    // finished sign-in answer nothing.
    activity->answerStatic("googleloginhandle", "(I)V", [](const host::JavaArgs& args) {
        engine::log("desktop activity: googleloginhandle(%d): not signed in", args.empty() ? 0 : args[0].asInt());
        return host::JavaValue();
    });
    activity->answerText("googleloginJNIFunction1", "");
    activity->answerText("googleloginJNIFunction2", "");
    return activity;
}
