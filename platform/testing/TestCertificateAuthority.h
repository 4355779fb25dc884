#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::testkit {

// A certificate authority made at run time for TLS tests: it writes its certificate and issues
// server certificates (keys included) as PEM files into a folder. Names are DNS names or IP
// addresses ("localhost", "127.0.0.1") and go into the certificate's subject alternative names.
class TestCertificateAuthority final {
public:
    struct Issued {
        std::string certificateFile;
        std::string keyFile;
    };

    explicit TestCertificateAuthority(std::string folder, std::string commonName = "Test CA");
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    // The authority's certificate, for HttpClient::setCaFile.
    const std::string& certificateFile() const { return m_certificateFile; }

    // A server certificate for the names, signed by this authority; files "<stem>.crt/.key".
    Issued issue(const std::vector<std::string>& names, const std::string& stem) const;
    // A server certificate for the names that signs itself (no authority vouches for it).
    static Issued selfSigned(const std::string& folder, const std::vector<std::string>& names,
                             const std::string& stem);

private:
    struct Keys;
    std::string m_folder;
    std::string m_certificateFile;
    std::unique_ptr<Keys> m_keys;
};

}  // namespace engine::testkit
