#include "host/CafeSdk.h"

#include <atomic>

#include "engine/base/MainThreadQueue.h"

namespace cafe {

namespace {
std::atomic<CafeListener*> g_cafe{nullptr};
std::atomic<NaverIdLoginListener*> g_login{nullptr};
std::atomic<NaverIdLoginGetProfileListener*> g_profile{nullptr};
}  // namespace

void CafeSdk::setCafeListener(CafeListener* listener) { g_cafe = listener; }
void CafeSdk::setNaverIdLoginListener(NaverIdLoginListener* listener) { g_login = listener; }
void CafeSdk::setNaverIdLoginGetProfileListener(NaverIdLoginGetProfileListener* listener) { g_profile = listener; }
CafeListener* CafeSdk::getCafeListener() { return g_cafe; }
NaverIdLoginListener* CafeSdk::getNaverIdLoginListener() { return g_login; }
NaverIdLoginGetProfileListener* CafeSdk::getNaverIdLoginGetProfileListener() { return g_profile; }

void CafeSdk::postToCafeListener(std::function<void(CafeListener&)> report) {
    if (!report) return;
    engine::MainThreadQueue::instance().post([report = std::move(report)] {
        if (CafeListener* l = g_cafe) report(*l);
    });
}

void CafeSdk::postNaverIdLoggedIn(bool success) {
    engine::MainThreadQueue::instance().post([success] {
        if (NaverIdLoginListener* l = g_login) l->onNaverIdLoggedIn(success);
    });
}

void CafeSdk::postNaverIdProfileResult(std::string profile) {
    engine::MainThreadQueue::instance().post([profile = std::move(profile)] {
        if (NaverIdLoginGetProfileListener* l = g_profile) l->onNaverIdProfileResult(profile);
    });
}

}  // namespace cafe
