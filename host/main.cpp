#include <cstdio>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

int main() {
    engine::log("thornveil host: no scene yet");
    engine::AutoreleasePool::current().clear();
    return 0;
}
