/*
 * Builds X.509 certificates with OpenSSL on fresh P-256 keys and writes them as PEM files. The
 * constructor makes the self-signed authority, keeps its key and certificate in memory and writes
 * out only the certificate. issue() signs with that kept key, selfSigned() with the new
 * certificate's own. Both go through makeCertificate, where a null issuerCert means self-signed,
 * and fail() turns the errors that are checked into exceptions.
 */
#include "testing/TestCertificateAuthority.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace engine::testkit {

namespace {

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string("test CA: ") + what); }

EVP_PKEY* newKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) fail("cannot make a key");
    return key;
}

// The context names the subject and issuer certificates, from which values such as "hash" and
// "keyid" are computed. X509_add_ext stores a copy, so the extension made here is freed here.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) fail("cannot make an extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

std::string altNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        bool ip = name.find_first_not_of("0123456789.") == std::string::npos ||
                  name.find(':') != std::string::npos;
        if (!out.empty()) out += ",";
        out += (ip ? "IP:" : "DNS:") + name;
    }
    return out;
}

// A certificate for the subject's key; signed by the issuer's key (itself when issuerCert is
// null).
X509* makeCertificate(EVP_PKEY* subjectKey, const std::string& commonName, bool authority,
                      const std::vector<std::string>& names, X509* issuerCert,
                      EVP_PKEY* issuerKey) {
    X509* cert = X509_new();
    // The version field counts from zero, so 2 is X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // A positive DER integer with its top bit set needs a leading zero byte; clearing the bit
    // keeps the serial within 16 bytes.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    // Validity starts an hour back, which tolerates a slightly slow clock on the checking side,
    // and ends two days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 2 * 24 * 3600);
    // The key has to be in place before the extensions, since the subject key identifier is a hash
    // of it.
    X509_set_pubkey(cert, subjectKey);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    // A self-signed certificate is its own issuer, so its subject name must be filled in before it
    // is copied as the issuer name.
    X509* issuer = issuerCert ? issuerCert : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(issuer));
    if (authority) {
        addExtension(cert, issuer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert, issuer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert, issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert, issuer, NID_ext_key_usage, "serverAuth");
        addExtension(cert, issuer, NID_subject_alt_name, altNames(names));
    }
    addExtension(cert, issuer, NID_subject_key_identifier, "hash");
    // This identifier is taken from the issuer's subject key identifier, which the authority
    // received from the line above when it was made.
    if (issuerCert) addExtension(cert, issuer, NID_authority_key_identifier, "keyid:always");
    // Signing comes last because the signature covers everything set before it; a later change
    // would invalidate it.
    if (X509_sign(cert, issuerKey, EVP_sha256()) <= 0) fail("cannot sign");
    return cert;
}

void writeCertificate(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || !PEM_write_X509(f, cert)) fail("cannot write a certificate");
    std::fclose(f);
}

void writeKey(const std::string& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // The null cipher writes the key unencrypted, so a server can load it without a passphrase.
    if (!f || !PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr))
        fail("cannot write a key");
    std::fclose(f);
}

TestCertificateAuthority::Issued writeIssued(const std::string& folder, const std::string& stem,
                                             X509* cert, EVP_PKEY* key) {
    TestCertificateAuthority::Issued issued{folder + "/" + stem + ".crt",
                                            folder + "/" + stem + ".key"};
    writeCertificate(issued.certificateFile, cert);
    writeKey(issued.keyFile, key);
    return issued;
}

}  // namespace

// Defined here so that the header needs no OpenSSL types. Owns both objects; the OpenSSL free
// functions accept null, so a half-filled Keys can be destroyed too.
struct TestCertificateAuthority::Keys {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    ~Keys() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TestCertificateAuthority::TestCertificateAuthority(std::string folder, std::string commonName)
    : m_folder(std::move(folder)), m_keys(std::make_unique<Keys>()) {
    // Stored in m_keys at once, so the key is freed if a later step of the constructor throws.
    m_keys->key = newKey();
    m_keys->cert = makeCertificate(m_keys->key, commonName, true, {}, nullptr, m_keys->key);
    m_certificateFile = m_folder + "/ca.crt";
    writeCertificate(m_certificateFile, m_keys->cert);
}

// Defaulted here, where Keys is complete, because unique_ptr cannot delete an incomplete type.
TestCertificateAuthority::~TestCertificateAuthority() = default;

TestCertificateAuthority::Issued TestCertificateAuthority::issue(
    const std::vector<std::string>& names, const std::string& stem) const {
    EVP_PKEY* key = newKey();
    // The first name doubles as the common name: {"localhost"} with stem "server" gives CN
    // localhost in server.crt and server.key.
    X509* cert = makeCertificate(key, names.empty() ? stem : names.front(), false, names,
                                 m_keys->cert, m_keys->key);
    Issued issued = writeIssued(m_folder, stem, cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return issued;
}

TestCertificateAuthority::Issued TestCertificateAuthority::selfSigned(
    const std::string& folder, const std::vector<std::string>& names, const std::string& stem) {
    EVP_PKEY* key = newKey();
    // With no issuer certificate and its own key as signer, it still gets the server extensions,
    // CA:FALSE among them.
    X509* cert = makeCertificate(key, names.empty() ? stem : names.front(), false, names, nullptr, key);
    Issued issued = writeIssued(folder, stem, cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return issued;
}

}  // namespace engine::testkit
