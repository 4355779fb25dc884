#pragma once

#include "net/ServerHelper.h"
#include "net/ZelOrvelRest.h"

// The publisher platform's client and facade as a new process has them: no facade yet (so no
// ban, no verification in flight), a REST client whose first request carries tag "1".
inline void resetPlatformClient() {
    Orvel::ZelOrvelRest::destroyInstance();
    ServerHelper::destroyInstance();
}
