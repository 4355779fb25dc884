// The desktop's activity as the store and the video client see it: a purchase fails at once
// with the store's code 99, asked again the store finds nothing, and no video is ever ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopAppActivity.h"
#include "host/JavaBridge.h"
#include "host/NativeCallbacks.h"
#include "testing/Harness.h"
#include "testing/TemporaryDirectory.h"

namespace {

// Recorders stand in for the three natives, and the calls go through the bridge by class, name and
// signature as the Java side declares them. The return values are checked at once, the reports
// only after a step of the harness.
TEST(DesktopAppActivity, TheStoreAndTheVideosReportAtOnceThatThereAreNone) {
    engine::testkit::Harness h;
    engine::testkit::TemporaryDirectory folder;
    auto activity = makeDesktopAppActivity(folder.path());
    activity->install();
    host::NativeCallbacks& natives = host::NativeCallbacks::getInstance();
    std::vector<std::string> reported;
    natives.define(kAppActivityClass, "givediaFunction",
                   [&reported](int code) { reported.push_back("givediaFunction " + std::to_string(code)); });
    natives.define(kAppActivityClass, "promDiaFunction",
                   [&reported](std::string product) { reported.push_back("promDiaFunction [" + product + "]"); });
    natives.define(kAppActivityClass, "onVideoFail", [&reported] { reported.push_back("onVideoFail"); });

    host::JavaBridge& bridge = host::JavaBridge::getInstance();
    // The call itself answers with an empty text; the purchase's outcome comes separately, as the
    // code 99 given to givediaFunction.
    EXPECT_EQ(bridge.callStaticString(kAppActivityClass, "purchaseItem", "(ILjava/lang/String;)Ljava/lang/String;", 4,
                                      std::string()),
              "");
    bridge.callStaticVoid(kAppActivityClass, "promIAPWithGivingDiaAway", "()V");
    bridge.callStaticVoid(kAppActivityClass, "showVideoAds", "()V");
    EXPECT_FALSE(bridge.callStaticBool(kAppActivityClass, "isVideoAvailable", "()Z"));
    EXPECT_EQ(bridge.callStaticString(kAppActivityClass, "getIAP_Buy", "()Ljava/lang/String;"), "nothing_data");
    EXPECT_TRUE(reported.empty()) << "the natives come at the next frame";
    h.step();
    // The vector compares order as well as content: the reports come in the order of the calls
    // that caused them.
    EXPECT_EQ(reported, (std::vector<std::string>{"givediaFunction 99", "promDiaFunction []", "onVideoFail"}));

    for (const char* method : {"givediaFunction", "promDiaFunction", "onVideoFail"}) {
        // The recorders hold a reference to the local vector, so they must go before it does. No
        // signature was named when they were defined, so each name is removed under all three used
        // here.
        for (const char* signature : {"(I)V", "(Ljava/lang/String;)V", "()V"}) natives.remove(kAppActivityClass, method, signature);
    }
    activity->uninstall();
}

}  // namespace
