#pragma once

#include <string>

// The natives of the lobby's store-promotion and rewarded-video path that the host activity
// "org/lumenkit/cpp/AppActivity" calls. The bridge runs them on the main thread; each finds the
// live lobby scene through GameManager and does nothing when none is up.
class LobbyNatives final {
public:
    // Makes the natives known to the bridge (the start entry does it once).
    static void define();

    LobbyNatives() = delete;
};

// A store promotion was redeemed: the product is kept and the live lobby decides on it.
extern "C" void Java_org_lumenkit_cpp_AppActivity_promDiaFunction(const std::string& product);
// Whether a store purchase or a rewarded video is running.
extern "C" bool Java_org_lumenkit_cpp_AppActivity_getPromLock();
// A redeemed promotion waits: the town's tick asks the activity for it.
extern "C" void Java_org_lumenkit_cpp_AppActivity_promCheck();
// The rewarded video ended with its reward, or failed or was aborted; the screen that started
// it (GameManager::videoAdContext) takes the outcome.
extern "C" void Java_org_lumenkit_cpp_AppActivity_onVideoDone();
extern "C" void Java_org_lumenkit_cpp_AppActivity_onVideoFail();
