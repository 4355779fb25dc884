/*
 * Performs one blocking HTTP exchange on the calling thread with that thread's own curl handle.
 * perform() sets every option anew, collects the body in a local sink through appendBody, and lets
 * checkCancelled abort the transfer. Curl's result and the sink's flag then decide between a reply
 * and a failure text.
 */
#include "engine/network/CurlHttpTransport.h"

#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace engine {

namespace {

// Closes the handle, and with it its open connections, when the owning thread ends.
struct ThreadHandle {
    CURL* curl = nullptr;
    ~ThreadHandle() {
        if (curl) curl_easy_cleanup(curl);
    }
};

CURL* threadHandle() {
    thread_local ThreadHandle handle;
    // A failed init leaves null, so the next call on this thread tries again.
    if (!handle.curl) handle.curl = curl_easy_init();
    return handle.curl;
}

struct BodySink {
    std::string body;
    std::size_t limit = 0;
    bool tooLong = false;
};

// Stops the transfer (a write error) as soon as the body would pass its limit.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* sink = static_cast<BodySink*>(target);
    const std::size_t bytes = size * count;
    // The body never exceeds the limit, so the subtraction cannot wrap, as adding the sizes could.
    // With a limit of 10 and 8 bytes held, a chunk of 2 fits and one of 3 is refused.
    if (bytes > sink->limit - sink->body.size()) {
        sink->tooLong = true;
        return 0;
    }
    sink->body.append(data, bytes);
    return bytes;
}

// A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK; a null flag means the exchange
// cannot be cancelled.
int checkCancelled(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancelled = static_cast<const std::atomic<bool>*>(flag);
    return cancelled && cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

// Only the line is lowered, so name must be given in lower case: "Expect: x" matches "expect:".
bool startsWithName(const std::string& line, std::string_view name) {
    if (line.size() < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
    }
    return true;
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() {
    // curl's global setup runs once per process, however many transports are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The reply is called before this returns; HttpClient::perform relies on that, as its callback
// writes to a local variable.
void CurlHttpTransport::exchange(const HttpExchange& request, const Reply& reply) {
    reply(perform(request));
}

HttpOutcome CurlHttpTransport::perform(const HttpExchange& request) {
    CURL* curl = threadHandle();
    if (!curl) return HttpOutcome::failure("cannot start a transfer");
    // Clears the options of the previous exchange but keeps the live connections for reuse.
    curl_easy_reset(curl);

    curl_slist* headers = nullptr;
    bool hasExpect = false;
    for (const std::string& line : request.headers) {
        if (line.find_first_of("\r\n") != std::string::npos) {
            curl_slist_free_all(headers);
            return HttpOutcome::failure("a header line holds a line break");
        }
        headers = curl_slist_append(headers, line.c_str());
        hasExpect = hasExpect || startsWithName(line, "expect:");
    }
    // curl would otherwise wait for "100 Continue" before sending a larger body.
    if (request.method == HttpMethod::POST && !hasExpect)
        headers = curl_slist_append(headers, "Expect:");

    BodySink sink;
    sink.limit = request.maxBodyBytes;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Transfers run on several threads, where curl's signal-based timeouts must not be used.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    // This limit covers the whole transfer, connecting included, hence the sum: 30000 and 60000
    // give 90000 ms.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.connectTimeoutMs + request.readTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // A declared length past the limit is refused before anything is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // curl calls the progress function, and so notices a cancel, only with NOPROGRESS off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, request.cancelled);
    if (request.method == HttpMethod::POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes. POSTFIELDS is not copied, so
        // request.body must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    if (rc == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Nothing of this exchange may outlive it in the reused handle.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_slist_free_all(headers);

    if (rc == CURLE_ABORTED_BY_CALLBACK) return HttpOutcome::failure("cancelled");
    // Tested before the general case, since a chunk refused by appendBody surfaces as a plain
    // write error.
    if (sink.tooLong || rc == CURLE_FILESIZE_EXCEEDED)
        return HttpOutcome::failure(HttpClient::tooLargeText(request.maxBodyBytes));
    // The buffer stays empty when curl has no detail to add; the generic text for the code then
    // stands in.
    if (rc != CURLE_OK) return HttpOutcome::failure(error[0] ? error : curl_easy_strerror(rc));
    // Any status counts as a reply here, a 404 or an unfollowed redirect included.
    return HttpOutcome::reply(status, std::move(sink.body));
}

}  // namespace engine
