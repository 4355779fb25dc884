#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "net/PlatformReplyOpening.h"
#include "net/ReplyLedger.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

namespace Orvel {

class ZelOrvelCrypto;

// The one client of the publisher's platform service. A call names a platform function and hands
// over its arguments as a JSON text; the text is sealed into the envelope of ZelOrvelCrypto and
// posted as "serviceName=...&function=...&data=<envelope, percent-encoded>&length=<JSON bytes>".
// The reply (an envelope too) is opened, cut after its last "}", and handed to the caller's
// callback exactly once, on the main thread: true and the JSON text for status 200 with a
// readable reply, false and kFailureText for anything else (any other status, a transport
// failure or time-out, an envelope that does not open).
//
// Every request carries an idempotency key (the "Idempotency-Key" header, as the game server's
// requests do), so that the platform can answer a sending again with its first answer. A call made
// by a request runner's dispatch is one of the runner's requests (ReplyLedger): its re-sends go
// out with the first sending's envelope and key, and its reply method reports to the runner's wait
// (ServerWait); any other call is a request of its own, with a key of its own.
//
// Neither the request texts nor the replies are logged: they carry payloads, receipts, coupon
// items and mail ids. The log names the function, the status, the lengths and the outcome.
class ZelOrvelRest final {
public:
    using Callback = std::function<void(bool ok, const std::string& json)>;
    // A callback that takes the reply's outcome with its text: read where the reply was opened,
    // off the frame, or at once when nothing was prepared (its lines written first, either way).
    // A failure gives kFailureText and an outcome that was not parsed.
    using OutcomeCallback = std::function<void(bool ok, const std::string& json, const PlatformOutcome& outcome)>;

    // What every failure hands the callback.
    static constexpr const char* kFailureText = "{\"success\": false}";

    // Deployment-setting keys (the cipher key is core's tableCipherKey(), "ORVEL_CRYPTO_KEY").
    static constexpr std::string_view kRequestUrlSetting = "ORVEL_REQUEST_URL";
    static constexpr std::string_view kServiceNameSetting = "ORVEL_SERVICE_NAME";

    // The client, made with an empty map and the tag counter at 0 by the first call.
    static ZelOrvelRest* getInstance();
    // Tests: drops the client, so the next getInstance makes a fresh one as a new process would.
    // Completions still under way for the dropped client call nothing.
    static void destroyInstance();

    // Registers the built-in values of the endpoint and the service name (done on first use too).
    static void registerDefaults();
    // The platform endpoint, the service name and the envelope key, from the deployment settings.
    static std::string requestUrl();
    static std::string serviceName();
    static std::string cryptoKey();

    // Makes the reply cipher on the configured key (replacing an earlier one).
    void init();

    // Sends the call; true when it was sent. An empty JSON text sends nothing: the callback has
    // then already been called with false, and the tag counter has not moved. A runner's call
    // whose answer the runner has already is not sent again either, and calls nothing back.
    bool requestToFunction(const std::string& functionName, const std::string& json, Callback callback);
    // The same call, its reply's outcome read with PlatformOutcome::read for the callback.
    bool requestOutcome(const std::string& functionName, const std::string& json, OutcomeCallback callback);
    // Told of every sending of a call as it goes out: its key, when that key was made, its body.
    using Sending = std::function<void(const std::string& key, const IdempotencyKey::Made& made, const std::string& body)>;
    // requestToFunction, with every sending told to `sending` (a call kept until answered).
    bool requestKept(const std::string& functionName, const std::string& json, Callback callback, Sending sending);
    // A call sent before goes out again as it went (its body and key), outside every runner; its
    // reply is opened and handed to the callback as any other.
    void sendAgain(const std::string& body, const std::string& key, Callback callback);
    // A POST request with the address and the body set, or null when the JSON text is empty or
    // cannot be sealed.
    engine::RefPtr<engine::HttpRequest> getHttpRequest(const std::string& functionName, const std::string& json);
    // The completion of every sent request: takes its callback out of the map and calls it.
    void responseFromOrvel(engine::HttpClient* client, engine::HttpResponse* response);
    // The reply body opened and cut after its last "}"; empty when it does not open or holds no "}".
    std::string getResponseDataWithDecrypt(const std::string& body) const;
    // Every byte up to the first zero byte or `length` bytes, whichever comes first, kept when it
    // is a letter, a digit or one of "-./:@\_", else written as "%" and two lower-case hex digits.
    static std::string qURLencode(const char* text, std::size_t length);

    // Seals the envelope of a call expected soon on the background loader, off the frame. The
    // next getHttpRequest for the same function and text under the same key takes it (with the
    // lines its sealing logged, written where they would have come) instead of sealing on the
    // spot. An envelope is taken once; other calls leave it, and one sealed under another key
    // than the call's is let go. Each function keeps its own envelope; asking again for the one
    // already sealed (or being sealed) does nothing.
    void sealAhead(const std::string& functionName, const std::string& json);
    // Whether an envelope of the function is sealed or being sealed and not taken yet (for any text).
    bool holdsAhead(const std::string& functionName) const;

    // Requests sent whose completion has not run yet.
    std::size_t pendingCallbacks() const { return m_callbacks.size(); }

    ZelOrvelRest(const ZelOrvelRest&) = delete;
    ZelOrvelRest& operator=(const ZelOrvelRest&) = delete;

private:
    ZelOrvelRest();
    ~ZelOrvelRest();

    // A sent request's callback and the function it called.
    struct Pending {
        Callback callback;
        std::string functionName;
        OutcomeCallback outcomeCallback;
        // The runner's record of the request, current while the reply method runs.
        ReplyLedger::Ticket ticket = {};

        void fail() const;
    };

    bool sendCall(const std::string& functionName, const std::string& json, Pending pending,
                  const Sending& sending = nullptr);
    // Hands the request to the HTTP client, its reply to come back to the pending call.
    void hand(engine::RefPtr<engine::HttpRequest> request, Pending pending);
    // A POST of the body to the platform endpoint.
    static engine::RefPtr<engine::HttpRequest> postRequest(std::string body);

    // The percent-encoded envelope of the text, or empty when none could be made.
    static std::string sealedData(const ZelOrvelCrypto& cipher, const std::string& json);
    // The data field sealed ahead for this call, its lines written; empty when there is none.
    std::string takeSealedAhead(const std::string& functionName, const std::string& json);

    static ZelOrvelRest* _instance;

    std::map<std::string, Pending> m_callbacks;
    int64_t m_tagCounter = 0;
    // Shared with the preparers of the replies, which decipher them off the frame.
    PlatformReplyOpening::Cipher m_replyCipher;
    // The cipher of the requests, kept while the configured key stays the same.
    std::unique_ptr<ZelOrvelCrypto> m_requestCipher;
    // The envelopes sealed ahead, one per function, each shared with the loader's job that seals it.
    struct Ahead;
    std::map<std::string, std::shared_ptr<Ahead>> m_aheads;
    // Completions hold a weak reference to it: a dropped client is not called back.
    std::shared_ptr<ZelOrvelRest*> m_self;
};

}  // namespace Orvel
