/*
 * Sends named function calls with an encrypted JSON argument to the platform by POST and hands the
 * deciphered replies to the callers' callbacks. A call is admitted by the reply ledger, sealed
 * into a form body (or given an envelope sealed ahead on the background loader), marked with an
 * idempotency key and stored under a tag before it goes out. The completion finds the stored call
 * by that tag, takes the text opened by the request's preparer or opens it itself, and reports
 * success or failure. Calls and completions share the callback map, while envelopes sealed ahead
 * pass between threads under a lock of their own.
 */
#include "net/ZelOrvelRest.h"

#include <openssl/crypto.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>

#include "core/TableCipherKey.h"
#include "core/ZelOrvelCrypto.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpResponse.h"
#include "engine/resources/BackgroundLoader.h"
#include "net/FormParams.h"
#include "net/IdempotencyKey.h"

namespace Orvel {

namespace {

constexpr const char* kDefaultRequestUrl = "https://platform.thornveil.example";
constexpr const char* kDefaultServiceName = "thornveil";

// A key the settings don't hold yet gets the defaults registered first, so requestUrl() and
// serviceName() need no earlier call to registerDefaults().
std::string setting(std::string_view key) {
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    if (!settings.has(key)) ZelOrvelRest::registerDefaults();
    return settings.getString(key);
}

// Bytes that go into the form unescaped. '+', '=', '&' and '%' are not among them, because a form
// decoder would read a bare '+' as a space and the others as form syntax.
constexpr bool keptAsIs(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '-': case '.': case '/': case ':': case '@': case '\\': case '_': return true;
        default: return false;
    }
}

// The buffer aesEncrypt256 hands out is released with free, not delete, so a plain unique_ptr
// would not do.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

}  // namespace

// One function's envelope. Touched by the frame thread and by the loader's job under the lock,
// except the cipher, which only the loader's jobs use (they run one at a time).
struct ZelOrvelRest::Ahead {
    std::mutex lock;
    // What the envelope was asked for; a newer ask replaces an older one that is still sealing.
    std::string functionName;
    std::string json;
    std::string keyText;
    // Number of the latest ask, 0 before the first. A sealing job carries the number it was posted
    // with and drops its result when the two differ.
    long ask = 0;
    // True only while `data` and `lines` hold a finished envelope that no call has taken.
    bool ready = false;
    // Its envelope went out (or none could be made): the next ask seals anew.
    bool taken = false;
    std::string data;
    // What the sealing logged on the loader's thread, kept until a call takes the envelope.
    std::unique_ptr<engine::LogCapture> lines;
    std::unique_ptr<ZelOrvelCrypto> cipher;

    ~Ahead() { OPENSSL_cleanse(keyText.data(), keyText.size()); }
};

ZelOrvelRest* ZelOrvelRest::_instance = nullptr;

ZelOrvelRest* ZelOrvelRest::getInstance() {
    if (_instance == nullptr) {
        _instance = new ZelOrvelRest();
        _instance->init();
    }
    return _instance;
}

// Deleting the instance also lets m_self go, so a completion that arrives later finds its weak
// pointer expired and does nothing.
void ZelOrvelRest::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

// Completions hold m_self weakly instead of a bare `this`, which lets them tell whether the
// instance still stands.
ZelOrvelRest::ZelOrvelRest() : m_self(std::make_shared<ZelOrvelRest*>(this)) {}

ZelOrvelRest::~ZelOrvelRest() = default;

void ZelOrvelRest::registerDefaults() {
    engine::DeploymentSettings::getInstance().registerDefaults({
        {kRequestUrlSetting, kDefaultRequestUrl},
        {kServiceNameSetting, kDefaultServiceName},
    });
}

std::string ZelOrvelRest::requestUrl() { return setting(kRequestUrlSetting); }

std::string ZelOrvelRest::serviceName() { return setting(kServiceNameSetting); }

std::string ZelOrvelRest::cryptoKey() { return tableCipherKey(); }

// Cipher and lock are shared pointers because each request's preparer is given them and uses them
// off the frame thread.
void ZelOrvelRest::init() {
    m_replyCipher.cipher = std::make_shared<const ZelOrvelCrypto>(cryptoKey());
    m_replyCipher.lock = std::make_shared<std::mutex>();
}

// Reports failure through whichever callback the call carries; an outcome callback gets a default
// PlatformOutcome beside the failure text.
void ZelOrvelRest::Pending::fail() const {
    const ReplyLedger::ReplyScope scope(ticket);
    if (callback) callback(false, kFailureText);
    if (outcomeCallback) outcomeCallback(false, kFailureText, PlatformOutcome{});
}

bool ZelOrvelRest::requestToFunction(const std::string& functionName, const std::string& json, Callback callback) {
    return sendCall(functionName, json, Pending{std::move(callback), functionName, nullptr});
}

bool ZelOrvelRest::requestOutcome(const std::string& functionName, const std::string& json,
                                  OutcomeCallback callback) {
    return sendCall(functionName, json, Pending{nullptr, functionName, std::move(callback)});
}

// `sending` is told the key and the exact body before the request goes out, which are the two
// things sendAgain() needs to repeat the call later.
bool ZelOrvelRest::requestKept(const std::string& functionName, const std::string& json, Callback callback,
                               Sending sending) {
    return sendCall(functionName, json, Pending{std::move(callback), functionName, nullptr, ReplyLedger::Ticket{}},
                    sending);
}

// Posts a finished body unchanged under the key given, without sealing anything or asking the
// ledger to admit it. The name in brackets only fills the function's place in the log.
void ZelOrvelRest::sendAgain(const std::string& body, const std::string& key, Callback callback) {
    engine::RefPtr<engine::HttpRequest> request = postRequest(body);
    IdempotencyKey::setHeader(*request, key);
    hand(std::move(request), Pending{std::move(callback), "(sent again)", nullptr, ReplyLedger::Ticket{}});
}

// Returns true once the request is handed to the client. False comes with no callback when the
// ledger refuses the call or its ticket is outlived, but after a failure callback when no request
// could be made, so a caller must not treat each false as already reported.
bool ZelOrvelRest::sendCall(const std::string& functionName, const std::string& json, Pending pending,
                            const Sending& sending) {
    engine::log("requestToFunction %s", functionName.c_str());
    {
        // Outside a runner's dispatch a call is no follow-up of the reply whose completion makes
        // it: no runner waits for the platform's answer there.
        std::optional<ReplyLedger::Untracked> outside;
        if (!ReplyLedger::dispatching()) outside.emplace();
        if (!ReplyLedger::admit("POST " + requestUrl() + " " + functionName, pending.ticket)) {
            engine::log("requestToFunction %s: answered already, not sent again", functionName.c_str());
            return false;
        }
    }
    if (ReplyLedger::outlived(pending.ticket)) return false;
    // A re-send goes out with its first envelope: a new sealing would make another body of it.
    const std::string* first = ReplyLedger::sentBody(pending.ticket);
    engine::RefPtr<engine::HttpRequest> request = first ? postRequest(*first) : getHttpRequest(functionName, json);
    if (!request) {
        engine::log("request error");
        pending.fail();
        return false;
    }
    // Only a first sending records its body; a re-send was built from the recorded one.
    if (!first) ReplyLedger::bodyToSend(pending.ticket, request->body());
    const std::string key = ReplyLedger::keyToSend(pending.ticket);
    IdempotencyKey::setHeader(*request, key);
    // Must run before hand(), which gives the request away and starts it.
    if (sending) sending(key, ReplyLedger::keyMade(pending.ticket), request->body());
    hand(std::move(request), std::move(pending));
    engine::log("requestToFunction done");
    return true;
}

void ZelOrvelRest::hand(engine::RefPtr<engine::HttpRequest> request, Pending pending) {
    std::weak_ptr<ZelOrvelRest*> self = m_self;
    // The reply is deciphered (and its outcome read, when asked for) where it arrives, off the frame.
    request->setPreparer(PlatformReplyOpening::preparer(
        m_replyCipher, pending.outcomeCallback ? &PlatformOutcome::read : nullptr));
    request->setCompletion([self](engine::HttpClient* client, engine::HttpResponse* response) {
        if (std::shared_ptr<ZelOrvelRest*> live = self.lock()) (*live)->responseFromOrvel(client, response);
    });
    // A fresh number for each request keeps two calls of the same function apart in m_callbacks.
    ++m_tagCounter;
    // The longest 64-bit value takes 20 characters with its sign, so 24 leaves room for the
    // terminator.
    char tag[24];
    std::snprintf(tag, sizeof tag, "%lld", static_cast<long long>(m_tagCounter));
    // Stored before the request is sent, since the completion drops a reply whose tag it can't
    // find.
    m_callbacks[tag] = std::move(pending);
    request->setTag(tag);
    engine::HttpClient::getInstance().sendImmediate(request.get());
}

engine::RefPtr<engine::HttpRequest> ZelOrvelRest::postRequest(std::string body) {
    engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
    // Gives up the reference that `new` came with, leaving the RefPtr as the request's owner.
    request->release();
    request->setMethod(engine::HttpMethod::POST);
    request->setUrl(requestUrl());
    request->setBody(std::move(body));
    return request;
}

// Null when the JSON is empty or can't be sealed, which sendCall() turns into a failure callback.
// An envelope sealed ahead is preferred; otherwise the sealing happens here, on the calling
// thread.
engine::RefPtr<engine::HttpRequest> ZelOrvelRest::getHttpRequest(const std::string& functionName,
                                                                 const std::string& json) {
    if (json.empty()) return nullptr;
    std::string data = takeSealedAhead(functionName, json);
    if (data.empty()) {
        std::string key = cryptoKey();
        // The cipher is kept from call to call and rebuilt only when the key text has changed. The
        // key copy is moved into a new cipher or, when not needed, wiped.
        if (!m_requestCipher || m_requestCipher->keyText() != key) {
            m_requestCipher = std::make_unique<ZelOrvelCrypto>(std::move(key));
        } else {
            OPENSSL_cleanse(key.data(), key.size());
        }
        data = sealedData(*m_requestCipher, json);
        if (data.empty()) return nullptr;
    }

    // The two names are ours and plain words; encoding them keeps a configured name from
    // reshaping the form.
    std::string body = "serviceName=" + FormParams::encode(serviceName());
    body += "&function=" + FormParams::encode(functionName);
    // The envelope is percent-encoded already; encoding it again would turn "%2b" into "%252b".
    body += "&data=" + data;
    // The length is that of the plain JSON in bytes, not of the envelope.
    body += "&length=" + std::to_string(json.size());
    return postRequest(std::move(body));
}

// Encrypts the JSON and percent-encodes the result; empty when the encryption yields nothing. It
// works only on the cipher passed in, so the loader's job and the calling thread can each use
// their own.
std::string ZelOrvelRest::sealedData(const ZelOrvelCrypto& cipher, const std::string& json) {
    char* sealed = nullptr;
    const int length = cipher.aesEncrypt256(json, &sealed);
    if (length <= 0 || sealed == nullptr) return {};
    std::unique_ptr<char, FreeDeleter> envelope(sealed);
    return qURLencode(envelope.get(), static_cast<std::size_t>(length));
}

// Posts a job that seals the JSON before the call that will need it. Each function name has one
// slot, so a new ask with other JSON or another key replaces the previous envelope, even a
// finished one.
void ZelOrvelRest::sealAhead(const std::string& functionName, const std::string& json) {
    if (json.empty()) return;
    std::string key = cryptoKey();
    std::shared_ptr<Ahead>& slot = m_aheads[functionName];
    if (!slot) slot = std::make_shared<Ahead>();
    // The job holds the slot by this shared pointer, so the slot outlives the instance if that is
    // destroyed while the job is waiting.
    std::shared_ptr<Ahead> ahead = slot;
    long ask = 0;
    {
        std::lock_guard<std::mutex> guard(ahead->lock);
        // The same envelope sealed or being sealed already.
        if (ahead->ask > 0 && !ahead->taken && ahead->json == json && ahead->keyText == key) {
            OPENSSL_cleanse(key.data(), key.size());
            return;
        }
        // Raising the number makes an older job's result void: if ask 1 is still sealing when ask
        // 2 comes, job 1 finds 2 in the slot and leaves without storing.
        ask = ++ahead->ask;
        ahead->ready = false;
        ahead->taken = false;
        ahead->data.clear();
        ahead->lines.reset();
        ahead->functionName = functionName;
        ahead->json = json;
        // The old key is wiped before the assignment, which may free or only partly overwrite its
        // buffer.
        OPENSSL_cleanse(ahead->keyText.data(), ahead->keyText.size());
        ahead->keyText = key;
    }
    // JSON and key travel as the job's own copies, because the slot's may be replaced by a newer
    // ask meanwhile; `mutable` lets the job wipe its key.
    engine::BackgroundLoader::getInstance().post([ahead, ask, json, key = std::move(key)]() mutable {
        if (!ahead->cipher || ahead->cipher->keyText() != key) ahead->cipher = std::make_unique<ZelOrvelCrypto>(key);
        OPENSSL_cleanse(key.data(), key.size());
        auto lines = std::make_unique<engine::LogCapture>();
        lines->start();
        std::string data = sealedData(*ahead->cipher, json);
        lines->stop();
        // The lock is taken only after the sealing, so the frame thread never waits for the
        // encryption itself.
        std::lock_guard<std::mutex> guard(ahead->lock);
        if (ahead->ask != ask) return;
        if (data.empty()) {
            // Nothing to take: the call seals on the spot.
            ahead->taken = true;
            return;
        }
        ahead->data = std::move(data);
        ahead->lines = std::move(lines);
        ahead->ready = true;
    });
}

// True while an envelope is ready or still being sealed; false once it was taken or its sealing
// failed.
bool ZelOrvelRest::holdsAhead(const std::string& functionName) const {
    const auto found = m_aheads.find(functionName);
    if (found == m_aheads.end()) return false;
    Ahead& ahead = *found->second;
    std::lock_guard<std::mutex> guard(ahead.lock);
    return ahead.ask > 0 && !ahead.taken;
}

// Returns the envelope only if it is finished and was made from this very JSON. Empty tells
// getHttpRequest() to seal now; it does not wait for a job still running.
std::string ZelOrvelRest::takeSealedAhead(const std::string& functionName, const std::string& json) {
    const auto found = m_aheads.find(functionName);
    if (found == m_aheads.end()) return {};
    Ahead& ahead = *found->second;
    std::string data;
    std::unique_ptr<engine::LogCapture> lines;
    {
        std::lock_guard<std::mutex> guard(ahead.lock);
        // Other calls leave it for the one it was sealed for.
        if (!ahead.ready || ahead.json != json) return {};
        // The slot counts as spent even if the key turns out to have changed: that envelope is
        // discarded, and the next sealAhead() starts a new one.
        ahead.ready = false;
        ahead.taken = true;
        std::string key = cryptoKey();
        const bool sameKey = ahead.keyText == key;
        OPENSSL_cleanse(key.data(), key.size());
        data = std::move(ahead.data);
        ahead.data.clear();
        lines = std::move(ahead.lines);
        if (!sameKey) return {};
    }
    // `lines` can't be null here, as the job sets it together with `ready`. They are written after
    // the lock is let go.
    lines->writeAll();
    return data;
}

void ZelOrvelRest::responseFromOrvel(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr || response->request() == nullptr) return;
    const auto entry = m_callbacks.find(response->request()->tag());
    const long status = response->statusCode();
    engine::log("ZelOrvelRest::responseFromOrvel() response code: %ld", status);
    engine::log("resposeData: %zu bytes", response->body().size());
    engine::log("responseFromOrvel 0");
    engine::log("ZelOrvelRest::responseFromOrvel() requestFunctionName: %s",
                entry == m_callbacks.end() ? "" : entry->second.functionName.c_str());
    // A tag with no stored call, such as one already answered, ends here without a callback.
    if (entry == m_callbacks.end()) return;
    // Moved out and erased before a callback runs: a callback may send another call, and that
    // insertion could invalidate the iterator.
    const Pending pending = std::move(entry->second);
    m_callbacks.erase(entry);
    engine::log("responseFromOrvel 1");
    // The reply method reports to the wait of the runner that sent the request, if one did.
    const ReplyLedger::ReplyScope scope(pending.ticket);
    if (status != 200) {
        // The error text is logged only when no server reply came at all; any status other than
        // 200 fails the call either way.
        if (!response->replied()) engine::log("responseFromOrvel failed: %s", response->errorText().c_str());
        pending.fail();
        return;
    }
    engine::log("responseFromOrvel 2");
    std::string text;
    const auto* opening = dynamic_cast<const PlatformReplyOpening*>(response->prepared());
    if (opening != nullptr) {
        // Its lines come where they came when the reply was deciphered here.
        opening->lines().writeAll();
        text = opening->text();
    } else {
        // Without a prepared opening the body is deciphered here, with the same cipher and lock
        // the preparer uses.
        text = getResponseDataWithDecrypt(response->body());
    }
    if (text.empty()) {
        engine::log("responseFromOrvel: the reply does not open");
        pending.fail();
        return;
    }
    engine::log("responseFromOrvel 3");
    // The text callback goes first; the outcome is then taken from the preparer's reading or,
    // lacking one, read from the text now.
    if (pending.callback) pending.callback(true, text);
    if (!pending.outcomeCallback) return;
    if (opening != nullptr && opening->outcome()) {
        // The reading's lines come where the callback would have read the reply.
        opening->outcomeLines().writeAll();
        pending.outcomeCallback(true, text, *opening->outcome());
    } else {
        pending.outcomeCallback(true, text, PlatformOutcome::read(text));
    }
}

std::string ZelOrvelRest::getResponseDataWithDecrypt(const std::string& body) const {
    return PlatformReplyOpening::open(m_replyCipher, body);
}

// Escapes each byte outside the kept set as '%' and two lowercase hex digits, stopping at `length`
// or at the first zero byte. Null text gives an empty string.
std::string ZelOrvelRest::qURLencode(const char* text, std::size_t length) {
    std::string encoded;
    if (text == nullptr) return encoded;
    engine::log("url encode length: %d", static_cast<int>(length * 3 + 1));
    // The table is worked out at compile time and has an entry for each byte value; the cast to
    // unsigned char keeps bytes above 127 from becoming negative indexes.
    static constexpr auto kKept = [] {
        std::array<bool, 256> kept{};
        for (int c = 0; c < 256; ++c) kept[static_cast<std::size_t>(c)] = keptAsIs(static_cast<unsigned char>(c));
        return kept;
    }();
    static const char* digits = "0123456789abcdef";
    // Room for the longest encoding, written in place and cut to what was written.
    encoded.resize(length * 3);
    char* out = encoded.data();
    for (std::size_t i = 0; i < length && text[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (kKept[c]) {
            *out++ = static_cast<char>(c);
        } else {
            *out++ = '%';
            *out++ = digits[c >> 4];
            *out++ = digits[c & 15];
        }
    }
    encoded.resize(static_cast<std::size_t>(out - encoded.data()));
    engine::log("encode size:%d", static_cast<int>(encoded.size()));
    return encoded;
}

}  // namespace Orvel
