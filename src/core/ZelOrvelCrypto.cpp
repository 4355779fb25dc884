#include "core/ZelOrvelCrypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/CRijndael.h"
#include "engine/base/Log.h"
#include "engine/resources/Base64.h"

namespace Orvel {

namespace {

constexpr int kMacBytes = SHA256_DIGEST_LENGTH;

// SHA-256, looked up in the provider once for the process: a lookup by name costs more than
// hashing a whole table, and the one-shot calls look it up anew on every call.
const EVP_MD* sha256Digest() {
    static EVP_MD* const digest = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return digest;
}

// An HMAC context already set to SHA-256, made once; each code is computed on a copy of it, so
// that neither the MAC nor the digest is looked up again. Only read after it is made, so threads
// may copy it at once.
const EVP_MAC_CTX* hmacTemplate() {
    static EVP_MAC_CTX* const context = [] {
        EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        EVP_MAC_CTX* made = mac ? EVP_MAC_CTX_new(mac) : nullptr;
        EVP_MAC_free(mac);  // the context holds its own reference
        char digestName[] = "SHA256";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                     OSSL_PARAM_construct_end()};
        if (made && EVP_MAC_CTX_set_params(made, params) != 1) {
            EVP_MAC_CTX_free(made);
            made = nullptr;
        }
        return made;
    }();
    return context;
}

bool digestOf(const unsigned char* data, std::size_t length, unsigned char* out) {
    const EVP_MD* digest = sha256Digest();
    static const unsigned char kNothing = 0;
    return digest && EVP_Digest(data ? data : &kNothing, length, out, nullptr, digest, nullptr) == 1;
}

bool hmacOf(const unsigned char* key, std::size_t keyLength, const unsigned char* data, std::size_t length,
            unsigned char* out) {
    const EVP_MAC_CTX* made = hmacTemplate();
    EVP_MAC_CTX* context = made ? EVP_MAC_CTX_dup(made) : nullptr;
    if (!context) return false;
    static const unsigned char kNothing = 0;
    std::size_t written = 0;
    const bool ok = EVP_MAC_init(context, key ? key : &kNothing, keyLength, nullptr) == 1 &&
                    EVP_MAC_update(context, data ? data : &kNothing, length) == 1 &&
                    EVP_MAC_final(context, out, &written, kMacBytes) == 1 && written == kMacBytes;
    EVP_MAC_CTX_free(context);
    return ok;
}

// The derived key, wiped when it goes out of scope.
struct DerivedKey {
    unsigned char bytes[SHA256_DIGEST_LENGTH];
    explicit DerivedKey(const std::string& text) {
        if (!digestOf(reinterpret_cast<const unsigned char*>(text.data()), text.size(), bytes))
            std::memset(bytes, 0, sizeof bytes);
    }
    ~DerivedKey() { OPENSSL_cleanse(bytes, sizeof bytes); }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;
};

// Initialisation vectors drawn ahead from the random source, a kilobyte at a time: a draw of the
// source costs about as much for one vector as for thirty-two. Each thread keeps its own; what
// is handed out is wiped from the pool, and the rest when the thread ends. Vectors travel in the
// clear, so holding them ahead of use reveals nothing.
class VectorPool {
public:
    ~VectorPool() { OPENSSL_cleanse(m_bytes, sizeof m_bytes); }

    bool draw(unsigned char* out, std::size_t count) {
        if (count > sizeof m_bytes) return RAND_bytes(out, static_cast<int>(count)) == 1;
        if (sizeof m_bytes - m_used < count) {
            if (RAND_bytes(m_bytes, sizeof m_bytes) != 1) return false;
            m_used = 0;
        }
        std::memcpy(out, m_bytes + m_used, count);
        OPENSSL_cleanse(m_bytes + m_used, count);
        m_used += count;
        return true;
    }

    // Fills the pool when it is not full, so that the next vectors cost no draw.
    void fill() {
        if (m_used == 0) return;
        if (RAND_bytes(m_bytes, sizeof m_bytes) == 1) m_used = 0;
    }

private:
    unsigned char m_bytes[1024];
    std::size_t m_used = sizeof m_bytes;  // nothing drawn yet
};

VectorPool& vectorPool() {
    thread_local VectorPool pool;
    return pool;
}

}  // namespace

struct ZelOrvelCrypto::Keyed {
    DerivedKey key;
    CRijndael cipher;
    EVP_MAC_CTX* mac = nullptr;

    explicit Keyed(const std::string& text) : key(text) {
        static const unsigned char kNoChain[kBlock] = {};
        cipher.MakeKey(reinterpret_cast<const char*>(key.bytes), reinterpret_cast<const char*>(kNoChain), kBlock,
                       kBlock);
        const EVP_MAC_CTX* made = hmacTemplate();
        mac = made ? EVP_MAC_CTX_dup(made) : nullptr;
        if (mac && EVP_MAC_init(mac, key.bytes, sizeof key.bytes, nullptr) != 1) {
            EVP_MAC_CTX_free(mac);
            mac = nullptr;
        }
    }
    ~Keyed() { EVP_MAC_CTX_free(mac); }
    Keyed(const Keyed&) = delete;
    Keyed& operator=(const Keyed&) = delete;
};

ZelOrvelCrypto::Keyed& ZelOrvelCrypto::keyed() const {
    if (!m_keyed) m_keyed = std::make_unique<Keyed>(m_keyText);
    return *m_keyed;
}

void ZelOrvelCrypto::keyedMac(const unsigned char* data, std::size_t length, unsigned char* out) const {
    EVP_MAC_CTX* mac = keyed().mac;
    static const unsigned char kNothing = 0;
    std::size_t written = 0;
    // Initialised without a key, the context starts a new code under the key it holds.
    const bool ok = mac && EVP_MAC_init(mac, nullptr, 0, nullptr) == 1 &&
                    EVP_MAC_update(mac, data ? data : &kNothing, length) == 1 &&
                    EVP_MAC_final(mac, out, &written, kMacBytes) == 1 && written == kMacBytes;
    if (!ok) std::memset(out, 0, kMacBytes);
}

void ZelOrvelCrypto::prepare() {
    sha256Digest();
    hmacTemplate();
    // The first draw seeds this thread's random generator, by far the dearest call here; it
    // fills the thread's vector pool too.
    unsigned char seed[1];
    if (RAND_bytes(seed, sizeof seed) != 1) engine::log("crypto: the random source is not ready");
    OPENSSL_cleanse(seed, sizeof seed);
    vectorPool().fill();
}

ZelOrvelCrypto::ZelOrvelCrypto(std::string keyText) : m_keyText(std::move(keyText)) {}

ZelOrvelCrypto::~ZelOrvelCrypto() { OPENSSL_cleanse(m_keyText.data(), m_keyText.size()); }

int ZelOrvelCrypto::aesEncrypt256(const std::string& text, char** out) const {
    if (!out || text.size() > static_cast<std::size_t>(INT_MAX - 2 * kBlock - kHeaderBytes)) return 0;
    unsigned char iv[kBlock];
    if (!vectorPool().draw(iv, kBlock)) {
        engine::log("encrypt error: no random initialisation vector");
        return 0;
    }
    Keyed& key = keyed();
    const std::size_t whole = text.size() & ~static_cast<std::size_t>(kBlock - 1);
    const std::size_t padded = whole + kBlock;       // 1 to 32 zero bytes follow the text
    const std::size_t bodyLength = padded + kBlock;  // then one plain zero block

    // The envelope is made in place: the zero-filled text is enciphered where it stands.
    std::vector<unsigned char> envelope(bodyLength + kHeaderBytes);
    if (!text.empty()) std::memcpy(envelope.data(), text.data(), text.size());
    key.cipher.ResetChain(reinterpret_cast<const char*>(iv));
    key.cipher.Encrypt(reinterpret_cast<const char*>(envelope.data()), reinterpret_cast<char*>(envelope.data()),
                       padded, CRijndael::CBC);
    std::memcpy(envelope.data() + bodyLength, iv, kBlock);
    keyedMac(envelope.data(), bodyLength, envelope.data() + bodyLength + kBlock);
    OPENSSL_cleanse(iv, sizeof iv);
    return base64Encode(envelope.data(), static_cast<unsigned int>(envelope.size()), out);
}

int ZelOrvelCrypto::aesDecrypt256(const std::string& text, char** out, bool quiet) const {
    std::vector<uint8_t> decoded = engine::Base64::decode(text);
    if (decoded.empty()) return 0;
    const std::size_t n = decoded.size();
    // Never decipher what cannot be an envelope: at least one block, and whole blocks only.
    if (n < static_cast<std::size_t>(kHeaderBytes + kBlock) || (n - kHeaderBytes) % kBlock != 0 ||
        n - kHeaderBytes > static_cast<std::size_t>(INT_MAX - 1) || !out) {
        if (!quiet) engine::log("decrypt error");
        return -1;
    }
    const std::size_t bodyLength = n - kHeaderBytes;
    const unsigned char* body = decoded.data();
    const unsigned char* iv = body + bodyLength;
    const unsigned char* mac = iv + kBlock;

    unsigned char expected[kMacBytes];
    keyedMac(body, bodyLength, expected);
    if (!checkHMac(expected, mac)) {
        if (!quiet) engine::log("decrypt error");
        return -1;
    }
    // One byte more than deciphered: a terminating zero whatever the plaintext held.
    auto* plain = static_cast<unsigned char*>(std::malloc(bodyLength + 1));
    if (!plain) return 0;
    Keyed& key = keyed();
    key.cipher.ResetChain(reinterpret_cast<const char*>(iv));
    key.cipher.Decrypt(reinterpret_cast<const char*>(body), reinterpret_cast<char*>(plain), bodyLength,
                       CRijndael::CBC);
    plain[bodyLength] = 0;
    *out = reinterpret_cast<char*>(plain);
    return static_cast<int>(bodyLength);
}

int ZelOrvelCrypto::encryptData(const unsigned char* data, int length, const unsigned char* key,
                                const unsigned char* iv, int ivLength, unsigned char** out) const {
    if (!out || !key || !iv || ivLength < kBlock || length < 0 || (length > 0 && !data) ||
        length > INT_MAX - 2 * kBlock - kHeaderBytes)
        return 0;
    const std::size_t whole = static_cast<std::size_t>(length) & ~static_cast<std::size_t>(kBlock - 1);
    const std::size_t padded = whole + kBlock;      // 1 to 32 zero bytes follow the text
    const std::size_t bodyLength = padded + kBlock;  // then one plain zero block

    auto* body = static_cast<unsigned char*>(std::calloc(bodyLength, 1));
    if (!body) return 0;
    if (length > 0) std::memcpy(body, data, static_cast<std::size_t>(length));

    CRijndael cipher;
    cipher.MakeKey(reinterpret_cast<const char*>(key), reinterpret_cast<const char*>(iv), kBlock, kBlock);
    // In place: the zero-filled text sits at the start of the body already.
    cipher.Encrypt(reinterpret_cast<const char*>(body), reinterpret_cast<char*>(body), padded, CRijndael::CBC);
    *out = body;
    return static_cast<int>(bodyLength);
}

int ZelOrvelCrypto::decryptData(const unsigned char* data, int length, const unsigned char* key,
                                const unsigned char* iv, int ivLength, unsigned char** out) const {
    if (!out || !data || !key || !iv || ivLength < kBlock || length <= 0 || length % kBlock != 0 ||
        length == INT_MAX)
        return 0;
    // One byte more than deciphered: a terminating zero whatever the plaintext held.
    auto* plain = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    if (!plain) return 0;
    CRijndael cipher;
    cipher.MakeKey(reinterpret_cast<const char*>(key), reinterpret_cast<const char*>(iv), kBlock, kBlock);
    cipher.Decrypt(reinterpret_cast<const char*>(data), reinterpret_cast<char*>(plain),
                   static_cast<std::size_t>(length), CRijndael::CBC);
    plain[length] = 0;
    *out = plain;
    return length;
}

void ZelOrvelCrypto::getHMac(unsigned char* out, const unsigned char* data, std::size_t length,
                             const unsigned char* key, std::size_t keyLength) const {
    if (!hmacOf(key, keyLength, data, length, out)) std::memset(out, 0, kMacBytes);
}

bool ZelOrvelCrypto::checkHMac(const unsigned char* a, const unsigned char* b) const {
    return CRYPTO_memcmp(a, b, kMacBytes) == 0;
}

void ZelOrvelCrypto::sha256(const std::string& text, std::vector<unsigned char>& out) const {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    if (!digestOf(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest))
        std::memset(digest, 0, sizeof digest);
    out.insert(out.end(), digest, digest + sizeof digest);
}

bool ZelOrvelCrypto::getRandKey(unsigned char* buffer, int count) const {
    return count >= 0 && RAND_bytes(buffer, count) == 1;
}

int ZelOrvelCrypto::base64Encode(const unsigned char* in, unsigned int length, char** out) const {
    if (!out) return 0;
    std::string text = engine::Base64::encode(in, length);
    auto* buffer = static_cast<char*>(std::malloc(text.size() + 1));
    if (!buffer) return 0;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *out = buffer;
    return static_cast<int>(text.size());
}

int ZelOrvelCrypto::base64Decode(const unsigned char* in, unsigned int length, unsigned char** out) const {
    if (!out) return 0;
    std::vector<uint8_t> bytes =
        engine::Base64::decode(std::string_view(reinterpret_cast<const char*>(in), in ? length : 0));
    auto* buffer = static_cast<unsigned char*>(std::malloc(bytes.size() + 1));
    if (!buffer) return 0;
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 0;
    *out = buffer;
    return static_cast<int>(bytes.size());
}

}  // namespace Orvel
