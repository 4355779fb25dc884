/*
 * Drives the sign-in through the Java host and keeps its outcome in SaveData and the settings
 * store. Login codes come in pairs, one pair per sign-in kind, and the helpers turn a code into a
 * settings key, a message kind or a linked switch. A screen polls lookUpWhenSignedIn to send the
 * account lookup, and adoptFoundAccount records the account that was found.
 */
#include "boot/GoogleSignIn.h"

#include "core/HostActivity.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/storage/SettingsStore.h"
#include "host/JavaBridge.h"
#include "ui/ScreenRequests.h"

namespace {
constexpr int kQuests = 22;
constexpr int kSignOut = 99;
constexpr int kSignIn = 88;

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
}  // namespace

void GoogleSignIn::googleloginhandle(int value) {
    host::JavaBridge& bridge = host::JavaBridge::getInstance();
    // Without this method on the host the call is dropped silently, so callers get no sign that no
    // sign-in was started.
    if (!bridge.hasStatic(HostActivity::kClassName, "googleloginhandle", "(I)V")) return;
    bridge.callStaticVoid(HostActivity::kClassName, "googleloginhandle", "(I)V", value);
}

void GoogleSignIn::restart() {
    // Sign-out has to come first; the other way round it would follow the sign-in just begun.
    googleloginhandle(kSignOut);
    googleloginhandle(kSignIn);
}

std::string GoogleSignIn::identityKey(int loginCode) {
    switch (loginCode) {
        case 1:
        case 2:
            return "savgoogleuid";
        case 3:
        case 4:
            return "savgamecenterid";
        case 5:
        case 6:
            return "savappleid";
        default:
            return {};
    }
}

namespace {
int byKind(int loginCode, int google, int gameCenter, int appleId) {
    if (loginCode == 1 || loginCode == 2) return google;
    if (loginCode == 3 || loginCode == 4) return gameCenter;
    if (loginCode == 5 || loginCode == 6) return appleId;
    return 0;
}
}  // namespace

// For example, code 3 gives 154 here, 153 when refused and 152 on an error.
int GoogleSignIn::linkedKind(int loginCode) { return byKind(loginCode, 90, 154, 157); }
int GoogleSignIn::refusedKind(int loginCode) { return byKind(loginCode, 84, 153, 156); }
int GoogleSignIn::errorKind(int loginCode) { return byKind(loginCode, 91, 152, 155); }

void GoogleSignIn::keepSignedInIdentity(int loginCode) {
    store().setString("savemail", store().getString("savemail2"));
    const std::string key = identityKey(loginCode);
    // The fresh identity is read from savgoogleuid2 for all three kinds; only the destination key
    // differs. A code outside 1 to 6 updates the e-mail alone.
    if (!key.empty()) store().setString(key, store().getString("savgoogleuid2"));
}

void GoogleSignIn::setLinkedSwitch(int loginCode) {
    SaveData data;
    if (loginCode == 1 || loginCode == 2) data.setgoogleloginonoff(1);
    if (loginCode == 3 || loginCode == 4) data.setgamecenterloginonoff(3);
    if (loginCode == 5 || loginCode == 6) data.setappleIDloginonoff(5);
}

void GoogleSignIn::resetForLoadedAccount(int loginCode, const char* logLine, bool firstRunDone) {
    SaveData data;
    for (int i = 0; i < kQuests; ++i) data.setquestvalue(i, 0);
    data.setnewredonoff(1, 0);
    // Must follow the loop, which has just set quests 0 to 21, this one included, to 0.
    data.setquestvalue(18, 1);
    data.settutorialcnt(999);
    data.setidmakeonoff(1);
    engine::log("%s", logLine);
    data.setuuidonoff(99);
    data.setenhancewaringonoff(1);
    data.setgearwaringonoff(1);
    if (firstRunDone) {
        data.setskilljeryucnt(1);
        data.setbackgroundsoundonoff(1);
        data.seteffectsoundonoff(1);
    }
    setLinkedSwitch(loginCode);
}

void GoogleSignIn::lookUpWhenSignedIn(engine::Node* owner, engine::Node* cover) {
    SaveData data;
    if (data.getgooglelogincnt() != 1) return;
    // Moving from 1 to 2 before the request starts makes repeated calls send it only once.
    data.setgooglelogincnt(2);
    ScreenRequests::start(owner, kAccountLookup, 1);
    cover->setVisible(true);
}

void GoogleSignIn::adoptFoundAccount(int loginCode, engine::Node* cover) {
    SaveData data;
    keepSignedInIdentity(loginCode);
    data.setalarmcnt(92);
    cover->setVisible(true);
    data.setrealphoneservercnt(data.gettempserverchoose());
}
