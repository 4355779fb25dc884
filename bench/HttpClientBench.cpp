#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"

using namespace engine;

namespace {

constexpr int kPosts = 1000;
constexpr int kBlock = 100;
const std::string kBody = "server_dist=1&user_index=12345&uniid=987654321&whatcave=2&boxvalue=1";

std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// One POST made with libcurl directly, set up as the client sets up its own.
long curlPost(CURL* curl, const std::string& url, curl_slist* headers) {
    std::string reply;
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 30000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 90000L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(kBody.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, kBody.data());
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

void sendPost(HttpClient& client, const std::string& url, long& status) {
    RefPtr<HttpRequest> r(new HttpRequest());
    r->release();
    r->setMethod(HttpMethod::POST);
    r->setUrl(url);
    r->setBody(kBody);
    r->setCompletion([&status](HttpClient*, HttpResponse* response) { status = response->statusCode(); });
    client.send(r.get());
}

// The main thread drains its queue, as frames would, until the client has nothing pending.
void drainUntilDone(HttpClient& client) {
    while (client.pendingRequests() > 0) {
        if (MainThreadQueue::instance().pending() > 0) MainThreadQueue::instance().drain();
        std::this_thread::yield();
    }
}

// POSTs through the client, each sent when the one before has completed on the main thread.
int clientPostsOneByOne(HttpClient& client, const std::string& url, int count) {
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        long status = -1;
        sendPost(client, url, status);
        drainUntilDone(client);
        failures += status != 200;
    }
    return failures;
}

int curlPosts(CURL* curl, const std::string& url, curl_slist* headers, int count) {
    int failures = 0;
    for (int i = 0; i < count; ++i) failures += curlPost(curl, url, headers) != 200;
    return failures;
}

// 1,000 sequential loopback POSTs through the client and the same 1,000 made with libcurl
// directly on one connection, interleaved in blocks of 100 so that both see the same machine.
// Each POST through the client is sent when the one before has completed on the main thread
// (two thread hand-offs per POST). Reported: the time per POST of each and their ratio
// (client / direct).
void BM_HttpLoopbackPostsOneByOneVsCurl(benchmark::State& state) {
    httplib::Server server;
    server.set_keep_alive_max_count(1000000);
    // Else the reply's header and body wait on each other's acknowledgement (Nagle).
    server.set_tcp_nodelay(true);
    server.Post("/post", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("[{\"return\":1,\"size\":" + std::to_string(req.body.size()) + "}]",
                        "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/post";

    HttpClient& client = HttpClient::getInstance();
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    // Both open their connection before the clock runs.
    int failures = clientPostsOneByOne(client, url, 1) + curlPosts(curl, url, headers, 1);

    double clientSeconds = 0;
    double curlSeconds = 0;
    for (auto _ : state) {
        for (int done = 0; done < kPosts; done += kBlock) {
            auto t0 = std::chrono::steady_clock::now();
            failures += clientPostsOneByOne(client, url, kBlock);
            auto t1 = std::chrono::steady_clock::now();
            failures += curlPosts(curl, url, headers, kBlock);
            auto t2 = std::chrono::steady_clock::now();
            clientSeconds += std::chrono::duration<double>(t1 - t0).count();
            curlSeconds += std::chrono::duration<double>(t2 - t1).count();
        }
    }
    if (failures) state.SkipWithError("a loopback POST failed");
    const double posts = static_cast<double>(state.iterations()) * kPosts;
    state.counters["client_per_post"] = clientSeconds / posts;
    state.counters["curl_per_post"] = curlSeconds / posts;
    state.counters["ratio"] = curlSeconds > 0 ? clientSeconds / curlSeconds : 0;

    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    server.stop();
    serving.join();
}
BENCHMARK(BM_HttpLoopbackPostsOneByOneVsCurl)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
