#include <cstdio>
#include <cstdlib>
#include <string>

#include "DesktopAppActivity.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

int main() {
    const char* writable = std::getenv("THORNVEIL_WRITABLE_PATH");
    auto activity = makeDesktopAppActivity(writable && *writable ? writable : "writable");
    activity->install();
    engine::log("thornveil host: no scene yet");
    engine::AutoreleasePool::current().clear();
    return 0;
}
