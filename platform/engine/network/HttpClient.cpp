#include "engine/network/HttpClient.h"

#include <chrono>

#include "engine/base/BackgroundThread.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/network/CurlHttpTransport.h"
#include "engine/resources/BackgroundLoader.h"

namespace engine {

std::string HttpClient::tooLargeText(std::size_t limit) {
    return "the reply body is longer than " + std::to_string(limit) + " bytes";
}

// Made and destroyed on the main thread. Worker threads hold it only between taking it from
// the queue and moving it into the completion they post, so its reference to the request is
// always dropped on the main thread.
struct HttpClient::Job {
    RefPtr<HttpRequest> request;
    HttpExchange exchange;
    std::shared_ptr<HttpTransport> transport;
    BodyPreparation::Preparer preparer;
};

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : m_transport(std::make_shared<CurlHttpTransport>()) {
    // The queue must outlive the client: completions are posted to it up to the end.
    MainThreadQueue::instance();
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::applyDeploymentSettings(const DeploymentSettings& settings) {
    // A timeout of 0 would mean none at all to libcurl: only positive values are taken.
    if (settings.has("http.connectTimeoutMs") && settings.getInt("http.connectTimeoutMs") > 0)
        m_connectTimeoutMs = settings.getInt("http.connectTimeoutMs");
    if (settings.has("http.readTimeoutMs") && settings.getInt("http.readTimeoutMs") > 0)
        m_readTimeoutMs = settings.getInt("http.readTimeoutMs");
    if (settings.has("http.caFile")) m_caFile = settings.getString("http.caFile");
    if (settings.has("http.maxBodyBytes") && settings.getInt("http.maxBodyBytes") > 0)
        m_maxBodyBytes = static_cast<std::size_t>(settings.getInt("http.maxBodyBytes"));
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    m_transport = transport ? std::move(transport) : std::make_shared<CurlHttpTransport>();
}

std::shared_ptr<HttpClient::Job> HttpClient::makeJob(HttpRequest* request) {
    auto job = std::make_shared<Job>();
    job->request = request;
    HttpExchange& e = job->exchange;
    e.method = request->method();
    e.url = request->url();
    if (e.method == HttpMethod::POST) e.body = request->body();
    e.headers = request->headers();
    e.tag = request->tag();
    e.connectTimeoutMs = m_connectTimeoutMs;
    e.readTimeoutMs = m_readTimeoutMs;
    e.caFile = m_caFile;
    e.maxBodyBytes = m_maxBodyBytes;
    e.cancelled = &m_cancel;
    job->transport = m_transport;
    job->preparer = request->preparer();
    ++m_pending;
    m_out.fetch_add(1, std::memory_order_relaxed);
    return job;
}

// Requests that need no thread of the client: after shutdown, and for a transport that is
// not blocking. Returns true when the job was taken care of.
bool HttpClient::startWithoutThread(std::shared_ptr<Job>& job) {
    if (m_stopped) {
        post(std::move(job), HttpOutcome::failure("the HTTP client is shut down"));
        return true;
    }
    if (!job->transport->blocking()) {
        // The caller is done with the job: the reply's function holds it from here.
        std::shared_ptr<Job> held = std::move(job);
        Job& taken = *held;
        taken.transport->exchange(taken.exchange, [this, held = std::move(held)](HttpOutcome outcome) {
            post(held, std::move(outcome));
        });
        return true;
    }
    return false;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    std::shared_ptr<Job> job = makeJob(request);
    if (startWithoutThread(job)) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(job));
        m_queued.store(m_queue.size(), std::memory_order_release);
        if (!m_worker.joinable()) m_worker = std::thread([this] {
            markBackgroundThread("http-queue");
            workerLoop();
        });
    }
    m_wake.notify_one();
}

void HttpClient::sendImmediate(HttpRequest* request) {
    if (!request) return;
    std::shared_ptr<Job> job = makeJob(request);
    if (startWithoutThread(job)) return;
    reapImmediates();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, job = std::move(job), done]() mutable {
        markBackgroundThread("http-immediate");
        perform(std::move(job));
        done->store(true, std::memory_order_release);
    });
    m_immediates.push_back(Immediate{std::move(thread), std::move(done)});
}

void HttpClient::reapImmediates() {
    for (auto it = m_immediates.begin(); it != m_immediates.end();) {
        if (it->done->load(std::memory_order_acquire)) {
            it->thread.join();
            it = m_immediates.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpClient::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            // A request often follows right on the completion of the one before: stay awake a
            // moment before sleeping, as a wake-up costs more than the exchange on a near server.
            auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            while (m_queued.load(std::memory_order_acquire) == 0 &&
                   !m_cancel.load(std::memory_order_relaxed) &&
                   std::chrono::steady_clock::now() < until) {
                std::this_thread::yield();
            }
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopped || !m_queue.empty(); });
            if (m_stopped) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_queued.store(m_queue.size(), std::memory_order_release);
        }
        perform(std::move(job));
    }
}

// On a client thread.
void HttpClient::perform(std::shared_ptr<Job> job) {
    HttpOutcome outcome = HttpOutcome::failure("the transport gave no reply");
    job->transport->exchange(job->exchange, [&outcome](HttpOutcome o) { outcome = std::move(o); });
    post(std::move(job), std::move(outcome), true);
}

void HttpClient::post(std::shared_ptr<Job> job, HttpOutcome outcome, bool onClientThread) {
    std::shared_ptr<BodyPreparation> preparation;
    const bool qualifies = outcome.replied && outcome.statusCode >= 200 && outcome.statusCode < 300 &&
                           outcome.body.size() <= job->exchange.maxBodyBytes;
    if (job->preparer && qualifies) {
        // The body waits in the preparation until the completion takes it back.
        preparation = std::make_shared<BodyPreparation>(job->preparer, std::move(outcome.body));
        if (onClientThread) {
            preparation->run();
        } else {
            // A scripted host finishes the loader's jobs between frames, so the completion finds
            // the body prepared in the same frame on every run.
            BackgroundLoader::getInstance().post([preparation] { preparation->run(); });
        }
    }
    MainThreadQueue::instance().post(
        [this, job = std::move(job), outcome = std::move(outcome), preparation = std::move(preparation)]() mutable {
            complete(*job, std::move(outcome), preparation.get());
        });
    m_out.fetch_sub(1, std::memory_order_release);
}

void HttpClient::complete(Job& job, HttpOutcome outcome, BodyPreparation* preparation) {
    --m_pending;
    std::unique_ptr<PreparedBody> prepared;
    if (preparation) prepared = preparation->take(outcome.body);
    // Whatever the transport: a body past the limit is not handed on.
    if (outcome.replied && outcome.body.size() > job.exchange.maxBodyBytes)
        outcome = HttpOutcome::failure(tooLargeText(job.exchange.maxBodyBytes));
    auto* response = new HttpResponse(job.request.get(), std::move(outcome), std::move(prepared));
    // A copy: the completion may replace the request's own while it runs.
    HttpRequest::Completion completion = job.request->completion();
    if (completion) completion(this, response);
    response->release();
}

void HttpClient::shutdown() {
    std::deque<std::shared_ptr<Job>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped) return;
        m_stopped = true;
        m_cancel.store(true);
        dropped.swap(m_queue);
        m_queued.store(0);
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    for (Immediate& immediate : m_immediates) immediate.thread.join();
    m_immediates.clear();
    for (auto& job : dropped) post(std::move(job), HttpOutcome::failure("cancelled"));
}

void HttpClient::reset() {
    shutdown();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = false;
        m_cancel.store(false);
    }
    m_connectTimeoutMs = 30000;
    m_readTimeoutMs = 60000;
    m_caFile.clear();
    m_transport = std::make_shared<CurlHttpTransport>();
    // Replies a dropped transport never gave count no more.
    m_pending = 0;
    m_out.store(0, std::memory_order_release);
}

}  // namespace engine
