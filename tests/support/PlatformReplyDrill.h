#pragma once

#include <cstdlib>
#include <string>

#include "core/ZelOrvelCrypto.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "net/ServerHelper.h"
#include "net/ZelOrvelRest.h"

// Puts platform replies through the REST client's reply path (deciphering, cutting) and the
// facade's reply methods with their dictionary readers. Shared by the fuzz target and the corpus
// regression test. The facade stays banned around the methods that would read the mailbox
// again, so that no reply sends a request.
class PlatformReplyDrill final {
public:
    using Method = void (ServerHelper::*)(bool, const std::string&);

    static constexpr Method kMethods[] = {
        &ServerHelper::onConfirmCouponFromOrvel,       &ServerHelper::OnBanUserFromOrvel,
        &ServerHelper::onGetDataFromOrvelF,            &ServerHelper::onGetDataFromOrvel,
        &ServerHelper::onGetCurrentTime,               &ServerHelper::onSetDataToOrvel,
        &ServerHelper::onSetDataToOrvelNotPopup,       &ServerHelper::onGetPayLoadFromOrvel,
        &ServerHelper::onGetPayLoadFromOrvelPoint,     &ServerHelper::onVerifyGooglePlayFromOrvel,
        &ServerHelper::onVerifyOneStoreFromOrvel,      &ServerHelper::onVerifyGooglePlayPointFromOrvel,
        &ServerHelper::onVerifyiOSFromOrvel,           &ServerHelper::onGetItemFromOrvel,
        &ServerHelper::onDeleteMailComplete,           &ServerHelper::onSendItemToOrvel,
        &ServerHelper::onGetItemResult,                &ServerHelper::onGet10GemResult,
        &ServerHelper::onGetShopInappResult,
    };
    static constexpr std::size_t kMethodCount = sizeof kMethods / sizeof kMethods[0];

    // The fuzz input: its first byte picks the reply method, the rest is the reply body and,
    // sealed, the deciphered text.
    static void fuzz(const std::string& input) {
        if (input.empty()) return;
        const std::string body = input.substr(1);
        const std::string text = throughTheEnvelope(body);
        call(kMethods[static_cast<unsigned char>(input[0]) % kMethodCount], text.empty() ? body : text);
        finish();
    }

    // Every reply method on the text as it stands, and the body through the envelope reader.
    static void everyMethod(const std::string& text) {
        (void)Orvel::ZelOrvelRest::getInstance()->getResponseDataWithDecrypt(text);
        (void)throughTheEnvelope(text);
        for (Method method : kMethods) call(method, text);
        finish();
    }

    // The body read as a sealed reply, and the text sealed and read back (cut after its last "}").
    static std::string throughTheEnvelope(const std::string& text) {
        Orvel::ZelOrvelRest* rest = Orvel::ZelOrvelRest::getInstance();
        (void)rest->getResponseDataWithDecrypt(text);
        char* sealed = nullptr;
        if (Orvel::ZelOrvelCrypto(Orvel::ZelOrvelRest::cryptoKey()).aesEncrypt256(text, &sealed) <= 0 || !sealed) {
            return {};
        }
        const std::string envelope(sealed);
        std::free(sealed);
        return rest->getResponseDataWithDecrypt(envelope);
    }

private:
    static void call(Method method, const std::string& text) {
        ServerHelper* facade = ServerHelper::getInstance();
        facade->bannedUser = true;
        (facade->*method)(true, text);
        facade->bannedUser = true;
    }
    static void finish() {
        engine::MainThreadQueue::instance().drain();
        engine::AutoreleasePool::current().clear();
    }
};
