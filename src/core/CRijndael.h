#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvel {

// The Rijndael block cipher for every block and key length of 16, 24 or 32 bytes (AES is its
// 16-byte-block case), with whole-buffer ECB, CBC and CFB. Round functions are table driven.
//
// Misuse (bad lengths, no key yet, a byte count that is not a whole number of blocks) throws a
// std::exception; callers keep to the limits.
class CRijndael {
public:
    enum { ECB = 0, CBC = 1, CFB = 2 };
    enum { DEFAULT_BLOCK_SIZE = 16, MAX_BLOCK_SIZE = 32, MAX_ROUNDS = 14, MAX_KC = 8, MAX_BC = 8 };

    CRijndael();
    virtual ~CRijndael();
    CRijndael(const CRijndael&) = delete;
    CRijndael& operator=(const CRijndael&) = delete;

    // Keys the cipher and sets the chain of CBC and CFB back to `chain` (blockSize bytes).
    // A refused call leaves the object as it was.
    void MakeKey(const char* key, const char* chain, int keylength = DEFAULT_BLOCK_SIZE,
                 int blockSize = DEFAULT_BLOCK_SIZE);
    // Sets the chain back to `chain` (blockSize bytes) and keeps the key, so that one key serves
    // many messages without its schedule being made again.
    void ResetChain(const char* chain);

    void EncryptBlock(const char* in, char* result);
    void DecryptBlock(const char* in, char* result);
    // The 16-byte block directly.
    void DefEncryptBlock(const char* in, char* result);
    void DefDecryptBlock(const char* in, char* result);

    // n bytes, a whole number of blocks, in the given mode (anything but CBC and CFB is ECB).
    // The chain carries on from the previous call; only MakeKey resets it.
    void Encrypt(const char* in, char* result, std::size_t n, int iMode = ECB);
    void Decrypt(const char* in, char* result, std::size_t n, int iMode = ECB);

    int GetKeyLength() const { return m_keylength; }
    int GetBlockSize() const { return m_blockSize; }
    int GetRounds() const { return m_iROUNDS; }

private:
    template <int BC> void encryptBlockT(const uint8_t* in, uint8_t* out) const;
    template <int BC> void decryptBlockT(const uint8_t* in, uint8_t* out) const;
    template <int BC> void cbcDecryptT(const uint8_t* in, uint8_t* out, std::size_t blocks);
    void encryptOne(const uint8_t* in, uint8_t* out) const;
    void decryptOne(const uint8_t* in, uint8_t* out) const;
    void requireKey() const;

    bool m_bKeyInit = false;
    uint32_t m_Ke[MAX_ROUNDS + 1][MAX_BC] = {};  // encryption round keys
    uint32_t m_Kd[MAX_ROUNDS + 1][MAX_BC] = {};  // decryption round keys (equivalent inverse cipher)
    int m_keylength = 0;
    int m_blockSize = 0;
    int m_iROUNDS = 0;
    uint8_t m_chain0[MAX_BLOCK_SIZE] = {};
    uint8_t m_chain[MAX_BLOCK_SIZE] = {};
};

}  // namespace Orvel
