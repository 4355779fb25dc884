#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/HttpTransport.h"

namespace engine {

class DeploymentSettings;

// The process's HTTP client. send() queues requests on one worker thread, which does them one
// after the other; sendImmediate() starts a request on a thread of its own at once. Every
// completion is handed to the main thread through the MainThreadQueue and runs there, in the
// order the replies arrived. A request's preparer works on its reply's body before that, off the
// main thread (HttpRequest::setPreparer). Redirects are not followed; TLS peers and host names are verified.
// The client logs nothing: what to log, with secrets masked, is the caller's business.
//
// Call it from the main thread only.
class HttpClient final {
public:
    static HttpClient& getInstance();

    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);

    // Connecting may take the connect timeout; the whole exchange the connect and the read
    // timeouts together. Defaults 30 s and 60 s; give values above 0. Requests sent later use
    // the new values.
    void setConnectTimeoutMs(long ms) { m_connectTimeoutMs = ms; }
    long connectTimeoutMs() const { return m_connectTimeoutMs; }
    void setReadTimeoutMs(long ms) { m_readTimeoutMs = ms; }
    long readTimeoutMs() const { return m_readTimeoutMs; }
    // A PEM file of the certificate authorities to trust in place of the system's store.
    void setCaFile(std::string path) { m_caFile = std::move(path); }
    const std::string& caFile() const { return m_caFile; }

    // A reply whose body is longer fails as a transport failure (default 4 MiB; give a value
    // above 0): no reply of the game comes near it, and a hostile one is not held in memory.
    void setMaxBodyBytes(std::size_t bytes) { m_maxBodyBytes = bytes; }
    std::size_t maxBodyBytes() const { return m_maxBodyBytes; }
    static constexpr std::size_t kDefaultMaxBodyBytes = 4u << 20;

    // Takes the timeouts, the CA file and the body limit from the deployment settings that name
    // them ("http.connectTimeoutMs", "http.readTimeoutMs", "http.caFile", "http.maxBodyBytes");
    // the rest stays, and so does a timeout or a limit that is not above 0.
    void applyDeploymentSettings(const DeploymentSettings& settings);

    // The error text of a reply refused for its length.
    static std::string tooLargeText(std::size_t limit);

    // Replaces the transport for requests sent from now on; nullptr restores libcurl.
    void setTransport(std::shared_ptr<HttpTransport> transport);
    const std::shared_ptr<HttpTransport>& transport() const { return m_transport; }

    // Requests sent whose completion has not run yet.
    std::size_t pendingRequests() const { return m_pending; }
    // Requests sent whose reply (or failure) has not come back from the transport yet; once it
    // has, the completion is queued for the next drain of the main-thread queue. Any thread.
    std::size_t exchangesOut() const { return m_out.load(std::memory_order_acquire); }

    // Cancels what is under way, joins the threads and completes the requests that were still
    // queued as failures (their completions run at the next drain of the main-thread queue).
    // Requests sent afterwards fail the same way. The destructor does it too.
    void shutdown();
    // Back to the client a new process starts with: what is under way ends as by shutdown, and
    // the client takes requests again with the default timeouts, no CA file and libcurl, and
    // nothing pending. Run what the main-thread queue holds first.
    void reset();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job;
    HttpClient();
    std::shared_ptr<Job> makeJob(HttpRequest* request);
    bool startWithoutThread(std::shared_ptr<Job>& job);
    void perform(std::shared_ptr<Job> job);
    // onClientThread: the reply came on a thread of the client, which prepares the body itself
    // before posting; otherwise the background loader prepares it.
    void post(std::shared_ptr<Job> job, HttpOutcome outcome, bool onClientThread = false);
    void complete(Job& job, HttpOutcome outcome, BodyPreparation* preparation);
    void workerLoop();
    void reapImmediates();

    long m_connectTimeoutMs = 30000;
    long m_readTimeoutMs = 60000;
    std::string m_caFile;
    std::size_t m_maxBodyBytes = kDefaultMaxBodyBytes;
    std::shared_ptr<HttpTransport> m_transport;
    std::size_t m_pending = 0;
    std::atomic<std::size_t> m_out{0};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Job>> m_queue;
    std::atomic<std::size_t> m_queued{0};  // m_queue.size(), readable without the lock
    bool m_stopped = false;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;

    struct Immediate {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Immediate> m_immediates;
};

}  // namespace engine
