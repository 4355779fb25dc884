#pragma once

#include <functional>
#include <mutex>

#include "host/CafeListener.h"
#include "host/NaverIdLoginGetProfileListener.h"
#include "host/NaverIdLoginListener.h"

namespace cafe {

// Where the library registers its community-SDK listeners. The desktop has no community SDK,
// so nothing reports by itself; a host or a test reports through the post functions, which,
// like every call from the host side, reach the listener on the main thread at the start of the
// next frame, and only if a listener is registered by then. Listeners are not owned.
class CafeSdk final {
public:
    static void setCafeListener(CafeListener* listener);
    static void setNaverIdLoginListener(NaverIdLoginListener* listener);
    static void setNaverIdLoginGetProfileListener(NaverIdLoginGetProfileListener* listener);
    static CafeListener* getCafeListener();
    static NaverIdLoginListener* getNaverIdLoginListener();
    static NaverIdLoginGetProfileListener* getNaverIdLoginGetProfileListener();

    static void postToCafeListener(std::function<void(CafeListener&)> report);
    static void postNaverIdLoggedIn(bool success);
    static void postNaverIdProfileResult(std::string profile);
};

}  // namespace cafe
