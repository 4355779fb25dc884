#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Orvel {

// The publisher platform's envelope cipher. An envelope is the Base64 text of
//   body = Rijndael-256/256 CBC of the zero-filled plaintext, then 32 plain zero bytes
//   initialisation vector (32 random bytes)
//   HMAC-SHA256 of the body
// with SHA-256 of the key text as both the cipher key and the MAC key. The data tables and the
// platform service use the same format, so it must stay byte for byte as it is.
//
// Output buffers are allocated with malloc and belong to the caller, who frees them with free().
// Nothing here throws on any input.
//
// The first envelope an instance seals or opens derives its key and keeps it, keyed into the
// cipher and the MAC, for the instance's later envelopes: a caller that sends many keeps one
// instance. An instance is used by one thread at a time.
class ZelOrvelCrypto {
public:
    static constexpr int kBlock = 32;        // Rijndael block and key length used here
    static constexpr int kHeaderBytes = 64;  // initialisation vector + authentication code

    // Looks up the digest and the MAC, seeds the calling thread's random generator and draws its
    // first initialisation vectors ahead: the costly first steps of every later call. The launch
    // does it, so that no frame pays for it. Calls work without it. Safe from any thread.
    static void prepare();

    explicit ZelOrvelCrypto(std::string keyText);
    ~ZelOrvelCrypto();
    const std::string& keyText() const { return m_keyText; }
    ZelOrvelCrypto(const ZelOrvelCrypto&) = delete;
    ZelOrvelCrypto& operator=(const ZelOrvelCrypto&) = delete;

    // Enciphers `text` into a zero-terminated Base64 envelope in *out and answers its length.
    // Answers 0 and leaves *out alone when no envelope could be made (the random source failed,
    // or the text is 2 GiB or longer).
    int aesEncrypt256(const std::string& text, char** out) const;

    // Opens a Base64 envelope. Above 0: the number of deciphered bytes (body length) in a new
    // buffer through *out; the plaintext is followed by its zero fill, so the buffer reads as a
    // zero-terminated text (one more zero byte stands after the counted bytes). 0: the text
    // decodes to no bytes. -1: the envelope is too short, its body is not a whole number of
    // blocks, or its authentication code does not match ("decrypt error" is logged unless
    // `quiet`). On 0 and -1 *out is left alone.
    int aesDecrypt256(const std::string& text, char** out, bool quiet = false) const;

    // The body of `data`: CBC under `key` (32 bytes) from `iv` (at least 32 bytes), zero filled,
    // followed by a plain zero block; answers its length, or 0 for unusable arguments.
    int encryptData(const unsigned char* data, int length, const unsigned char* key,
                    const unsigned char* iv, int ivLength, unsigned char** out) const;
    // CBC deciphering of a whole body; answers its length, or 0 (and *out left alone) when the
    // length is not a positive multiple of 32 or the vector is shorter than 32 bytes.
    int decryptData(const unsigned char* data, int length, const unsigned char* key,
                    const unsigned char* iv, int ivLength, unsigned char** out) const;

    void getHMac(unsigned char* out, const unsigned char* data, std::size_t length,
                 const unsigned char* key, std::size_t keyLength) const;
    // Compares two 32-byte codes in constant time.
    bool checkHMac(const unsigned char* a, const unsigned char* b) const;
    // Appends the 32-byte SHA-256 digest of `text` to `out`.
    void sha256(const std::string& text, std::vector<unsigned char>& out) const;
    // Fills the buffer from the cryptographic random source; false when it could not.
    bool getRandKey(unsigned char* buffer, int count) const;

    int base64Encode(const unsigned char* in, unsigned int length, char** out) const;
    int base64Decode(const unsigned char* in, unsigned int length, unsigned char** out) const;

private:
    // The derived key with the cipher and the MAC keyed by it.
    struct Keyed;
    Keyed& keyed() const;
    // The MAC of `data` under the kept key; zeros when none could be computed.
    void keyedMac(const unsigned char* data, std::size_t length, unsigned char* out) const;

    std::string m_keyText;
    mutable std::unique_ptr<Keyed> m_keyed;
};

}  // namespace Orvel
