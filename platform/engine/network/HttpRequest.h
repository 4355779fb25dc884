#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/BodyPreparation.h"
#include "engine/network/HttpMethod.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One request for the HTTP client. Made and filled on the main thread; the client takes its
// own reference when it is sent, so the sender may release it at once. The client copies what
// it needs at send time: changing the request afterwards changes nothing on the wire.
class HttpRequest final : public Ref {
public:
    // Runs on the main thread when the exchange is over, successful or not.
    using Completion = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest() = default;
    // A new request handed to the frame's autorelease pool.
    static HttpRequest* create();

    void setMethod(HttpMethod method) { m_method = method; }
    HttpMethod method() const { return m_method; }

    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& url() const { return m_url; }

    // Bytes sent as the body of a POST (a GET sends none).
    void setBody(std::string_view bytes) { m_body.assign(bytes); }
    const std::string& body() const { return m_body; }

    // Header lines as they go on the wire ("Name: value" or "Name:value"), in order.
    void setHeaders(std::vector<std::string> lines) { m_headers = std::move(lines); }
    void addHeader(std::string line) { m_headers.push_back(std::move(line)); }
    const std::vector<std::string>& headers() const { return m_headers; }

    // The sender's own marks; the client passes them back untouched.
    void setTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& tag() const { return m_tag; }
    void setUserData(void* data) { m_userData = data; }
    void* userData() const { return m_userData; }

    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    const Completion& completion() const { return m_completion; }

    // Work on the body of a 2xx reply within the size limit, done before the completion runs and
    // off the main thread (on the client's thread, or on the background loader for a transport
    // that replies on the main thread); the completion finds the result in
    // HttpResponse::prepared(). It touches no engine object, and its result must not depend on
    // when it runs: a completion that finds nothing prepared does the work itself.
    void setPreparer(BodyPreparation::Preparer preparer) { m_preparer = std::move(preparer); }
    const BodyPreparation::Preparer& preparer() const { return m_preparer; }

private:
    HttpMethod m_method = HttpMethod::GET;
    std::string m_url;
    std::string m_body;
    std::vector<std::string> m_headers;
    std::string m_tag;
    void* m_userData = nullptr;
    Completion m_completion;
    BodyPreparation::Preparer m_preparer;
};

}  // namespace engine
