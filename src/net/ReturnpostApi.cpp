#include "net/ReturnpostApi.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <string_view>

#include "core/GameManager.h"
#include "engine/base/AddressSanitizer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsKeyRow.h"
#include "engine/storage/SettingsStore.h"
#include "net/CredentialMask.h"
#include "net/ReplyLogLines.h"
#include "net/ReplyPacer.h"
#include "net/ReplyTree.h"
#include "net/ServerAddresses.h"
#include "net/ServerCall.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

// Replies counted into the average delay; later replies still move the minimum and maximum.
constexpr int kPingSamples = 200;
// Longest transport error text logged, in bytes.
constexpr std::size_t kLoggedError = 200;

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

// A number's decimal text, written into the caller's digits (an int takes at most 11).
using Digits = char[12];
std::string_view numberText(Digits& digits, int value) {
    return {digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)};
}

void appendNumber(std::string& out, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The text up to its first NUL byte, as "%s" prints its c_str().
std::string_view cText(std::string_view text) { return text.substr(0, text.find('\0')); }

// The request and reply lines are built here and written as they stand, byte for byte what
// engine::log would make of their formats: they are written in the frames that send and take
// replies, and the format's reading costs more than the building. One buffer a thread serves
// every line.
std::string& lineBuffer() {
    thread_local std::string line;
    line.clear();
    return line;
}

// The delay figures every reply writes, kept as rows so that a reply's writes find their
// entries without a key lookup each.
engine::SettingsKeyRow& delayFigureRow() {
    static engine::SettingsKeyRow row({"pingDelayAvg", "pingDelayMax", "pingDelayMin"});
    return row;
}
engine::SettingsKeyRow& delayExtremeRow() {
    static engine::SettingsKeyRow row({"pingDelayMax", "pingDelayMin"});
    return row;
}

// Appends the body as its log line shows it, the same text as CredentialMask::apply(body)
// gives: the head is ours and holds one credential, the login stamp that ends it, so only the
// parameters after it need the scan (the head is most of a body, and most requests have few
// parameters).
void appendLoggedBody(std::string& out, const std::string& body, const std::string& parameters) {
    const std::size_t headEnd = parameters.empty() ? body.size() : body.size() - parameters.size() - 1;
    const std::size_t stampAt = body.rfind('=', headEnd - 1) + 1;
    out.append(body, 0, stampAt);
    out += CredentialMask::kMask;
    if (!parameters.empty()) {
        out += '&';
        out += CredentialMask::apply(parameters);
    }
}

// At most `limit` bytes of the text on one line: control bytes are shown as '?'.
std::string printableText(std::string_view text, std::size_t limit) {
    std::string out(text.substr(0, limit));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return out;
}

// A client is some 12 KB of reply storage, and every request runner makes one in the frame its
// request starts: a fresh block that large makes the general allocator first fold all its small
// freed blocks, the costliest step of opening a runner. The blocks of clients that have gone are
// kept for the next ones instead, and the first client reserves room for more in one piece, for
// the frames where a screen opens its runners before the last screen's have gone (the roads
// keep up to nine clients at once).
// Per thread (clients go on the main thread; a block freed elsewhere serves that thread), plain
// data so the list needs no guard. A reserved block always finds room in a list (at most
// kLooseBlocks others are kept), so it is never handed back to the allocator. Under the address
// sanitizer every client is a plain allocation, so use after free is still found.
#if !ENGINE_ADDRESS_SANITIZER
constexpr int kReservedBlocks = 12;
constexpr int kLooseBlocks = 4;
static_assert(alignof(ReturnpostApi) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
struct SpareBlocks {
    void* blocks[kReservedBlocks + kLooseBlocks];
    int count;
};
constinit thread_local SpareBlocks t_spares{};
std::atomic<char*> g_reserved{nullptr};

bool reservedBlock(const void* block) {
    const char* first = g_reserved.load(std::memory_order_acquire);
    const char* at = static_cast<const char*>(block);
    return first && at >= first && at < first + kReservedBlocks * sizeof(ReturnpostApi);
}
#endif

}  // namespace

void* ReturnpostApi::operator new(std::size_t size) {
#if !ENGINE_ADDRESS_SANITIZER
    SpareBlocks& spares = t_spares;
    if (size == sizeof(ReturnpostApi)) {
        if (spares.count == 0 && !g_reserved.load(std::memory_order_acquire)) {
            char* room = static_cast<char*>(::operator new(kReservedBlocks * size));
            char* expected = nullptr;
            if (g_reserved.compare_exchange_strong(expected, room, std::memory_order_acq_rel)) {
                for (int i = kReservedBlocks - 1; i >= 0; --i) spares.blocks[spares.count++] = room + i * size;
            } else {
                ::operator delete(room);
            }
        }
        if (spares.count > 0) return spares.blocks[--spares.count];
    }
#endif
    return ::operator new(size);
}

void ReturnpostApi::operator delete(void* block, [[maybe_unused]] std::size_t size) noexcept {
    if (!block) return;
#if !ENGINE_ADDRESS_SANITIZER
    SpareBlocks& spares = t_spares;
    if (size == sizeof(ReturnpostApi) && (spares.count < kLooseBlocks || reservedBlock(block))) {
        spares.blocks[spares.count++] = block;
        return;
    }
#endif
    ::operator delete(block);
}

std::shared_ptr<ReturnpostApi> ReturnpostApi::create() { return std::shared_ptr<ReturnpostApi>(new ReturnpostApi()); }

ReturnpostApi::ReturnpostApi() = default;

ReturnpostApi::~ReturnpostApi() = default;

ReturnpostApi::Holder::Holder() : m_api(ReturnpostApi::create()) {}

ReturnpostApi::Holder::~Holder() { m_api->dropCallbacks(); }

void ReturnpostApi::attachToGameManager() {
    static std::shared_ptr<ReturnpostApi> client;
    GameManager* manager = GameManager::getInstance();
    if (!client) client = create();
    manager->gameServerClient = client.get();
    manager->ticketSyncSender = [](int userIndex) { client->ticketSyncRequest(userIndex); };
}

void ReturnpostApi::dropCallbacks() {
    serverCheckCallback = nullptr;
    cyclicCheckCallback = nullptr;
    resultCallback = nullptr;
}

// ----- Senders ---------------------------------------------------------------------------------

bool ReturnpostApi::dispatchRequest(engine::HttpRequest* request, Completion completion, ReplyTree::Reader reader) {
    const bool sent = ServerCall::sendCalling(
        request, [self = shared_from_this(), completion](engine::HttpResponse* response) {
            if (completion) ((*self).*completion)(response);
        },
        reader);
    if (sent) {
        sendTime = engine::Clock::nowNanos();
    } else {
        // The runner has its answer, or the line before said why it holds it back.
        engine::log("!!!! not sent again: %s", request->url().c_str());
    }
    request->release();
    return sent;
}

std::string ReturnpostApi::requestBody(const std::string& path, const std::string& parameters) const {
    int server = 0;
    bool withServer = true;
    if (path == "googleloginserver") {
        switch (data.getgooglelogincode()) {
            case 1:
            case 3:
            case 5:
                server = data.getrealphoneservercnt();
                break;
            case 2:
            case 4:
            case 6:
                server = data.gettempserverchoose();
                break;
            default:
                withServer = false;  // no server number: the body begins with the user index
                break;
        }
    } else {
        server = data.getrealphoneservercnt();
    }
    // Made in one piece: every request builds one, in the frame that starts it. The numbers
    // are written first, so the body is allocated once, at its size.
    Digits serverDigits;
    Digits userDigits;
    Digits stampDigits;
    const std::string_view serverText = numberText(serverDigits, server > 1 ? server : 1);
    const std::string_view userText = numberText(userDigits, data.getrecaccessindex());
    const std::string_view stampText = numberText(stampDigits, GameManager::getInstance()->loginStamp);
    constexpr std::string_view kServerName = "server_dist=";
    constexpr std::string_view kUserName = "user_index=";
    constexpr std::string_view kStampName = "&uniid=";
    std::size_t size = kUserName.size() + userText.size() + kStampName.size() + stampText.size();
    if (withServer) size += kServerName.size() + serverText.size() + 1;
    if (!parameters.empty()) size += 1 + parameters.size();
    std::string body;
    body.reserve(size);
    if (withServer) {
        body.append(kServerName).append(serverText);
        body += '&';
    }
    body.append(kUserName).append(userText).append(kStampName).append(stampText);
    if (!parameters.empty()) {
        body += '&';
        body += parameters;
    }
    return body;
}

void ReturnpostApi::newRequestData(const std::string& path, const std::string& parameters, Completion completion,
                                   ReplyTree::Reader reader) {
    const std::string& base = ServerAddresses::gameServerBase();
    std::string url;
    url.reserve(base.size() + path.size() + 5);
    url += base;
    url += '/';
    url += path;
    url += ".php";
    const std::string body = requestBody(path, parameters);
    std::string& line = lineBuffer();
    line += "!!!!! 접속주소 : ";
    line += cText(url);
    line += ' ';
    engine::Log::write(line);
    line.clear();
    line += "!!!!! 접속파라메터 : ";
    const std::size_t bodyAt = line.size();
    appendLoggedBody(line, body, parameters);
    line.resize(bodyAt + cText(std::string_view(line).substr(bodyAt)).size());
    line += ' ';
    engine::Log::write(line);
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::POST);
    request->setUrl(std::move(url));
    request->setBody(body);
    dispatchRequest(request, completion, reader);
}

void ReturnpostApi::newRequestGETData(const std::string& path, Completion completion, ReplyTree::Reader reader) {
    const std::string& base = ServerAddresses::gameServerBase();
    std::string url;
    url.reserve(base.size() + path.size() + 48);
    url += base;
    url += '/';
    url += path;
    url += ".php?server_dist=";
    appendNumber(url, data.getrealphoneservercnt());
    url += "&user_index=";
    appendNumber(url, data.getrecaccessindex());
    std::string& line = lineBuffer();
    line += "!!!!! 접속주소 : ";
    line += cText(url);
    line += ' ';
    engine::Log::write(line);
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::GET);
    request->setUrl(std::move(url));
    dispatchRequest(request, completion, reader);
}

void ReturnpostApi::requestData(const std::string& path, const std::string& parameters, Completion completion,
                                bool /*flag1*/, bool version, bool serverCode, bool /*flag4*/,
                                ReplyTree::Reader reader) {
    if (!version && !serverCode) {
        newRequestData(path, parameters, completion, reader);
        return;
    }
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::POST);
    request->setUrl(version ? ServerAddresses::versionPage() : ServerAddresses::serverListPage());
    request->setBody(parameters);
    dispatchRequest(request, completion, reader);
}

void ReturnpostApi::adminRequestData(int server, const std::string& path, const std::string& body,
                                     Completion completion, bool withAuthorization, bool version, bool serverCode) {
    std::string url;
    if (version) {
        url = ServerAddresses::adminVersionAddress();
    } else if (serverCode) {
        url = ServerAddresses::adminServerListAddress();
    } else {
        url = ServerAddresses::adminHost(server) + "/" + path;
    }
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::POST);
    request->setUrl(url);
    request->setBody(body);
    if (withAuthorization) {
        setAuthorization(request);
        engine::log("!!!!! 접속주소 : %s , 로그인세팅여부 : true", url.c_str());
    } else {
        engine::log("!!!!! 접속주소 : %s , 로그인세팅여부 : false ", url.c_str());
    }
    dispatchRequest(request, completion);
}

void ReturnpostApi::setAuthorization(engine::HttpRequest* request) {
    if (!request) return;
    request->setHeaders({"Authorization:" + std::to_string(data.getrecaccessindex()) + "/" +
                         store().getString("savaccesstoken")});
}

void ReturnpostApi::requestData2(const std::string& path, int /*ignored*/, Completion completion) {
    newRequestGETData(path, completion);
}

bool ReturnpostApi::replySucceeded(const engine::HttpResponse* response) {
    return response && response->replied() && response->statusCode() == 200;
}

bool ReturnpostApi::readReply(engine::HttpResponse* response, Reader reader) {
    logText(response);
    return acceptReply(response, reader);
}

bool ReturnpostApi::acceptReply(engine::HttpResponse* response, Reader reader) {
    if (!replySucceeded(response) || (reader && !(this->*reader)(response->body()))) {
        ServerWait::failReply();
        return false;
    }
    return true;
}

void ReturnpostApi::completeReply(engine::HttpResponse* response, Reader reader) {
    if (readReply(response, reader)) ServerWait::countReply();
}

bool ReturnpostApi::replyIsArray(const std::string& body) { return ServerReply::parse(body).valid(); }

// ----- Reply logger ---------------------------------------------------------------------------

void ReturnpostApi::logText(engine::HttpResponse* response) {
    // A reply handled a few frames after it landed (ReplyPacer) is timed to its landing.
    const int64_t now = ReplyPacer::arrivalNanos();
    receiveTime = now;
    const int delay = static_cast<int>((now - sendTime) / 1000000);

    GameManager* manager = GameManager::getInstance();
    const int storedMax = store().getInt("pingDelayMax", 0);
    const int storedMin = store().getInt("pingDelayMin", 0);
    int average = 0;
    const bool sampled = manager->pingSampleCount < kPingSamples;
    if (sampled) {
        ++manager->pingSampleCount;
        manager->pingDelaySum += delay;
        average = static_cast<int>(manager->pingDelaySum / manager->pingSampleCount);
    }
    const int newMax = std::max(storedMax, delay);
    const int newMin = std::min(storedMin, delay);
    // Written in the order average, maximum, minimum, as single writes would be.
    const int figures[] = {average, newMax, newMin};
    if (sampled) {
        store().setInts(delayFigureRow(), figures, 3);
    } else {
        store().setInts(delayExtremeRow(), figures + 1, 2);
    }
    std::string& line = lineBuffer();
    line += "!!!! pingDelayMax : ";
    appendNumber(line, newMax);
    line += " ,  pingDelayAvg : ";
    appendNumber(line, average);
    line += ",  pingDelayMin : ";
    appendNumber(line, newMin);
    line += ' ';
    engine::Log::write(line);

    if (!replySucceeded(response)) {
        engine::log("!!!!! response code : %ld", response ? response->statusCode() : 0L);
        // Why no reply came (a TLS refusal, a timeout, a body past the limit): the transport's
        // own words, which hold no secret.
        if (response && !response->replied() && !response->errorText().empty()) {
            engine::log("!!!!! response error : %s", printableText(response->errorText(), kLoggedError).c_str());
        }
        return;
    }
    // The lines were made with the reply's tree, off the frame, where the body was prepared.
    if (const ReplyLogLines* prepared = ReplyTree::logLinesFor(response->body())) {
        prepared->write();
    } else {
        ReplyLogLines(response->body()).write();
    }
}
