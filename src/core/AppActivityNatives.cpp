/*
 * Registers the host activity's auto-pause callback by class and method name; when called, it only
 * raises GameManager's backAutoPause flag and logs that, pausing nothing itself.
 */
#include "core/AppActivityNatives.h"

#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "engine/base/Log.h"
#include "host/NativeCallbacks.h"

void AppActivityNatives::define() {
    host::NativeCallbacks::getInstance().define(HostActivity::kClassName, "setAutoPause",
                                                [] { Java_org_lumenkit_cpp_AppActivity_setAutoPause(); });
}

extern "C" void Java_org_lumenkit_cpp_AppActivity_setAutoPause() {
    GameManager::getInstance()->backAutoPause = 1;
    engine::log("!!!! setAutoPause ssssssssss  backAutoPause = true");
}
