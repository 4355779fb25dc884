/*
 * Checks that the HTTP client accepts a TLS server only when its certificate comes from a trusted
 * authority and names the host in the URL. Each row of a table gives a way to make the
 * certificate, the host to connect to and the verdict expected. The test makes a fresh authority,
 * starts a loopback server with the certificate, posts once and compares the outcome.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/support/LoopbackServer.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "testing/TemporaryDirectory.h"
#include "testing/TestCertificateAuthority.h"

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::RefPtr;
using engine::testkit::TestCertificateAuthority;

namespace {

struct TlsCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // The server's certificate.
    std::function<TestCertificateAuthority::Issued(const TestCertificateAuthority&,
                                                   const std::string& folder)>
        certificate;
    const char* host;
    bool trustTestAuthority;
    bool accepted;
};

// Names both the address and the host name, so either can stand in the URL.
TestCertificateAuthority::Issued forLoopback(const TestCertificateAuthority& ca, const std::string&) {
    return ca.issue({"localhost", "127.0.0.1"}, "server");
}

const TlsCase kCases[] = {
    {"byAddress", forLoopback, "127.0.0.1", true, true},
    {"byName", forLoopback, "localhost", true, true},
    {"systemStoreOnly", forLoopback, "127.0.0.1", false, false},
    {"selfSigned",
     [](const TestCertificateAuthority&, const std::string& folder) {
         // The names are right, but the trusted test authority did not sign it.
         return TestCertificateAuthority::selfSigned(folder, {"localhost", "127.0.0.1"}, "self");
     },
     "127.0.0.1", true, false},
    {"wrongHostName",
     [](const TestCertificateAuthority& ca, const std::string&) {
         // Signed by the trusted authority, so only the name can be the reason for a refusal.
         return ca.issue({"game.example.org"}, "other");
     },
     "127.0.0.1", true, false},
};

class HttpClientTls : public ::testing::TestWithParam<TlsCase> {};

}  // namespace

TEST_P(HttpClientTls, PeerIsAcceptedOnlyWhenItsCertificateChecksOut) {
    const TlsCase& c = GetParam();
    // Declared before the authority and the server, so the folder with their files is removed
    // after both are gone.
    engine::testkit::TemporaryDirectory dir;
    TestCertificateAuthority ca(dir.path());
    TestCertificateAuthority::Issued cert = c.certificate(ca, dir.path());
    loopback::Server server(cert.certificateFile, cert.keyFile);
    server.http().Post("/secure", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("secure " + req.body, "text/plain");
    });
    // Fails here if the certificate or key could not be loaded, which would otherwise look like a
    // refusal by the client.
    ASSERT_TRUE(server.http().is_valid());
    server.start();

    HttpClient& client = HttpClient::getInstance();
    if (c.trustTestAuthority) client.setCaFile(ca.certificateFile());
    bool ran = false;
    long status = -1;
    std::string body;
    std::string error;
    RefPtr<HttpRequest> r(new HttpRequest());
    r->release();
    r->setMethod(HttpMethod::POST);
    r->setUrl(server.url("/secure", c.host));
    r->setBody("hello");
    r->setCompletion([&](HttpClient*, HttpResponse* response) {
        ran = true;
        status = response->statusCode();
        body = response->body();
        error = response->errorText();
    });
    client.send(r.get());
    ASSERT_TRUE(loopback::pumpUntil([&] { return ran; }));
    if (c.accepted) {
        EXPECT_EQ(status, 200);
        EXPECT_EQ(body, "secure hello");
    } else {
        // The handler would have answered "secure hello", so status 0 and an empty body show that
        // no reply was delivered.
        EXPECT_EQ(status, 0);
        EXPECT_EQ(body, "");
        // Refused for the certificate, not for anything else on the way.
        EXPECT_NE(error.find("SSL"), std::string::npos) << error;
    }
    client.shutdown();
}

INSTANTIATE_TEST_SUITE_P(Certificates, HttpClientTls, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TlsCase>& info) { return info.param.name; });
