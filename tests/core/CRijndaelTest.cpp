/*
 * Checks the Rijndael cipher for block and key lengths of 16, 24 and 32 bytes against three
 * sources: fixed answers, OpenSSL where the block is 16 bytes, and a plain reference
 * implementation for the wider blocks. The later tests cover the chain, which CBC and CFB calls
 * move forward and which MakeKey or ResetChain sets back, and then the refusals. Because of that
 * chain, a test must set it back between enciphering and deciphering the same data. Random data
 * comes from fixed seeds, so a failure repeats.
 */
#include "core/CRijndael.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <exception>

#include "CipherTestSupport.h"
#include "RijndaelReference.h"

using Orvel::CRijndael;
using namespace cipher_test;

namespace {

// Known answers for the plaintext 3243f6a8... under the key 2b7e1516..., each cut to the block
// and key length. The 16-byte-block rows are AES (the first is the example of the AES standard),
// the 32/32 row is the published Rijndael-256 answer for this vector; the other rows are what
// this cipher and the straightforward one in RijndaelReference.h both compute.
const char* kPlain = "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8";
const char* kKey = "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe";

struct KnownAnswer {
    int blockBytes;
    int keyBytes;
    // The rounds follow the longer of block and key, counted in 4-byte words, plus 6. A 24-byte
    // block with a 16-byte key gives 6 + 6 = 12, and a 32-byte block with any of these keys gives
    // 8 + 6 = 14.
    int rounds;
    const char* cipher;
};

const KnownAnswer kKnownAnswers[] = {
    {16, 16, 10, "3925841d02dc09fbdc118597196a0b32"},
    {16, 24, 12, "f9fb29aefc384a250340d833b87ebc00"},
    {16, 32, 14, "1a6e6c2c662e7da6501ffb62bc9e93f3"},
    {24, 16, 12, "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"},
    {24, 24, 12, "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
    {24, 32, 14, "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"},
    {32, 16, 14, "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {32, 24, 14, "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {32, 32, 14, "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
};

TEST(CRijndael, KnownAnswersForEveryBlockAndKeyLength) {
    // Both are 32 bytes long. Shorter rows use the same buffers, and the lengths given to MakeKey
    // decide how much of them is read.
    Bytes plain = fromHex(kPlain), key = fromHex(kKey);
    for (const KnownAnswer& k : kKnownAnswers) {
        SCOPED_TRACE(testing::Message() << "block " << k.blockBytes << " key " << k.keyBytes);
        CRijndael r;
        // No chain is given, since the single-block calls below do not use one.
        r.MakeKey(chars(key), nullptr, k.keyBytes, k.blockBytes);
        EXPECT_EQ(r.GetRounds(), k.rounds);
        Bytes out(static_cast<std::size_t>(k.blockBytes)), back(out.size());
        r.EncryptBlock(chars(plain), chars(out));
        EXPECT_EQ(toHex(out), k.cipher);
        r.DecryptBlock(chars(out), chars(back));
        EXPECT_EQ(back, Bytes(plain.begin(), plain.begin() + k.blockBytes));
        // The straightforward implementation agrees on the same vector.
        rijndael_reference::Cipher ref(key.data(), k.keyBytes, k.blockBytes);
        Bytes refOut(out.size());
        ref.encrypt(plain.data(), refOut.data());
        EXPECT_EQ(toHex(refOut), k.cipher);
    }
}

// Takes 16, 24 or 32. Any other length would fall to the 256-bit cipher.
const EVP_CIPHER* aes(int keyBytes, bool cbc) {
    switch (keyBytes) {
        case 16: return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        case 24: return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        default: return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    }
}

// The input must be whole 16-byte blocks, and the result is then just as long as the input. The iv
// is left out for ECB.
Bytes openSslEncrypt(int keyBytes, bool cbc, const Bytes& key, const Bytes& iv, const Bytes& in) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, aes(keyBytes, cbc), nullptr, key.data(), cbc ? iv.data() : nullptr);
    // With padding on, OpenSSL would add a block after whole-block input, and the result would be
    // 16 bytes longer than what CRijndael writes.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    // EVP_EncryptUpdate may write up to almost one block more than it is given, hence the spare 16
    // bytes. The resize below cuts them off.
    Bytes out(in.size() + 16);
    int n = 0, m = 0;
    EVP_EncryptUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(n + m));
    return out;
}

TEST(CRijndael, SixteenByteBlockIsAesAsOpenSslComputesIt) {
    std::mt19937 rng(99);
    for (int keyBytes : {16, 24, 32}) {
        for (int trial = 0; trial < 40; ++trial) {
            Bytes key = randomBytes(rng, static_cast<std::size_t>(keyBytes));
            Bytes iv = randomBytes(rng, 16);
            // The length runs from one block to five: trial 0 gives 16 bytes and trial 4 gives 80.
            Bytes data = randomBytes(rng, 16 * (1 + trial % 5));
            SCOPED_TRACE(testing::Message() << "key " << keyBytes << " trial " << trial);

            CRijndael r;
            r.MakeKey(chars(key), chars(iv), keyBytes, 16);
            Bytes block(16);
            r.DefEncryptBlock(chars(data), chars(block));
            EXPECT_EQ(block, openSslEncrypt(keyBytes, false, key, iv, Bytes(data.begin(), data.begin() + 16)));

            Bytes ecb(data.size()), cbc(data.size()), back(data.size());
            r.Encrypt(chars(data), chars(ecb), data.size(), CRijndael::ECB);
            EXPECT_EQ(ecb, openSslEncrypt(keyBytes, false, key, iv, data));
            // There is no MakeKey between the ECB call and this one, so the match with OpenSSL
            // also shows that ECB leaves the chain at iv.
            r.Encrypt(chars(data), chars(cbc), data.size(), CRijndael::CBC);
            EXPECT_EQ(cbc, openSslEncrypt(keyBytes, true, key, iv, data));

            // The CBC call above left the chain at its last cipher block. Deciphering has to start
            // from iv again, or the first block would come out wrong.
            r.MakeKey(chars(key), chars(iv), keyBytes, 16);
            r.Decrypt(chars(cbc), chars(back), cbc.size(), CRijndael::CBC);
            EXPECT_EQ(back, data);
        }
    }
}

TEST(CRijndael, WideBlocksAgreeWithTheStraightforwardCipher) {
    std::mt19937 rng(7);
    for (int blockBytes : {24, 32}) {
        for (int keyBytes : {16, 24, 32}) {
            for (int trial = 0; trial < 12; ++trial) {
                Bytes key = randomBytes(rng, static_cast<std::size_t>(keyBytes));
                Bytes iv = randomBytes(rng, static_cast<std::size_t>(blockBytes));
                const std::size_t blocks = 3;
                Bytes data = randomBytes(rng, blocks * static_cast<std::size_t>(blockBytes));
                SCOPED_TRACE(testing::Message() << "block " << blockBytes << " key " << keyBytes);

                // Reference CBC built from single reference blocks.
                rijndael_reference::Cipher ref(key.data(), keyBytes, blockBytes);
                Bytes expected(data.size()), chain = iv;
                for (std::size_t b = 0; b < blocks; ++b) {
                    Bytes x(chain);
                    // CBC mixes each plain block with the cipher block before it, or with iv for
                    // the first, and then enciphers the mix.
                    for (int i = 0; i < blockBytes; ++i) x[i] ^= data[b * blockBytes + i];
                    ref.encrypt(x.data(), expected.data() + b * blockBytes);
                    chain.assign(expected.begin() + b * blockBytes, expected.begin() + (b + 1) * blockBytes);
                }

                CRijndael r;
                r.MakeKey(chars(key), chars(iv), keyBytes, blockBytes);
                Bytes out(data.size());
                r.Encrypt(chars(data), chars(out), data.size(), CRijndael::CBC);
                // Compared as hex so that a failure shows readable text.
                ASSERT_EQ(toHex(out), toHex(expected));

                r.MakeKey(chars(key), chars(iv), keyBytes, blockBytes);
                Bytes back(data.size());
                r.Decrypt(chars(out), chars(back), out.size(), CRijndael::CBC);
                ASSERT_EQ(back, data);
            }
        }
    }
}

TEST(CRijndael, ChainCarriesOverBetweenCallsUntilRekeyed) {
    std::mt19937 rng(3);
    Bytes key = randomBytes(rng, 32), iv = randomBytes(rng, 32), data = randomBytes(rng, 64);
    for (int mode : {CRijndael::CBC, CRijndael::CFB}) {
        CRijndael whole, split;
        whole.MakeKey(chars(key), chars(iv), 32, 32);
        split.MakeKey(chars(key), chars(iv), 32, 32);
        Bytes a(64), b(64);
        whole.Encrypt(chars(data), chars(a), 64, mode);
        split.Encrypt(chars(data), chars(b), 32, mode);
        // The second half follows without a new key. If each call started again from iv, bytes 32
        // to 63 would differ from the single 64-byte call.
        split.Encrypt(chars(data) + 32, chars(b) + 32, 32, mode);
        EXPECT_EQ(a, b) << "mode " << mode;

        // Deciphering in two calls, and in place, gives the text back.
        split.MakeKey(chars(key), chars(iv), 32, 32);
        // Input and output are the same buffer. The next block needs this cipher block as its
        // chain, so the cipher must keep a copy before it writes the plain text over it.
        split.Decrypt(chars(b), chars(b), 32, mode);
        split.Decrypt(chars(b) + 32, chars(b) + 32, 32, mode);
        EXPECT_EQ(b, data) << "mode " << mode;
    }
}

// A chain set back keeps the key: each message then enciphers as under a cipher keyed anew with
// that chain, in either direction and after calls that left the chain elsewhere.
TEST(CRijndael, ResetChainServesManyMessagesUnderOneKey) {
    std::mt19937 rng(5);
    const Bytes key = randomBytes(rng, 32);
    for (int blockSize : {16, 32}) {
        CRijndael kept;
        // Keyed once, with no chain. Each message below supplies its own through ResetChain.
        kept.MakeKey(chars(key), nullptr, 32, blockSize);
        for (int message = 0; message < 4; ++message) {
            SCOPED_TRACE(testing::Message() << blockSize << "-byte blocks, message " << message);
            const Bytes iv = randomBytes(rng, blockSize), data = randomBytes(rng, 3 * blockSize);
            for (int mode : {CRijndael::CBC, CRijndael::CFB}) {
                CRijndael fresh;
                fresh.MakeKey(chars(key), chars(iv), 32, blockSize);
                Bytes expected(data.size()), sealed(data.size()), opened(data.size());
                fresh.Encrypt(chars(data), chars(expected), data.size(), mode);
                kept.ResetChain(chars(iv));
                kept.Encrypt(chars(data), chars(sealed), data.size(), mode);
                EXPECT_EQ(sealed, expected) << "mode " << mode;
                // Enciphering moved the chain on, so it goes back to iv before the same message is
                // deciphered.
                kept.ResetChain(chars(iv));
                kept.Decrypt(chars(sealed), chars(opened), sealed.size(), mode);
                EXPECT_EQ(opened, data) << "mode " << mode;
            }
        }
    }
    CRijndael unkeyed;
    // Accepts any kind of exception, while the refusals in the last test must derive from
    // std::exception.
    EXPECT_ANY_THROW(unkeyed.ResetChain(nullptr)) << "no key, no chain";
}

TEST(CRijndael, CfbFollowsItsDefinitionAndUnknownModesAreEcb) {
    std::mt19937 rng(5);
    Bytes key = randomBytes(rng, 32), iv = randomBytes(rng, 32), data = randomBytes(rng, 64);
    CRijndael r;
    r.MakeKey(chars(key), chars(iv), 32, 32);
    Bytes cfb(64), expected(64), stream(32), chain = iv;
    r.Encrypt(chars(data), chars(cfb), 64, CRijndael::CFB);
    for (int b = 0; b < 2; ++b) {
        // In CFB the chain is enciphered, not the data, and the result is mixed into the text. The
        // cipher block then becomes the next chain. EncryptBlock can serve here on the same object
        // because it works on one block without the chain.
        r.EncryptBlock(chars(chain), chars(stream));
        for (int i = 0; i < 32; ++i) expected[b * 32 + i] = stream[i] ^ data[b * 32 + i];
        chain.assign(expected.begin() + b * 32, expected.begin() + (b + 1) * 32);
    }
    EXPECT_EQ(cfb, expected);

    Bytes ecb(64), seven(64);
    r.Encrypt(chars(data), chars(ecb), 64, CRijndael::ECB);
    // 7 is not one of the named modes.
    r.Encrypt(chars(data), chars(seven), 64, 7);
    EXPECT_EQ(ecb, seven);
    Bytes block(32);
    // The second ECB block equals the same block enciphered alone, so nothing carries over from
    // the first.
    r.EncryptBlock(chars(data) + 32, chars(block));
    EXPECT_EQ(Bytes(ecb.begin() + 32, ecb.end()), block);
}

TEST(CRijndael, RefusalsThrowAndARefusedKeyLeavesTheOldOne) {
    Bytes key(32, 1), data(64, 2), out(64);
    CRijndael unkeyed;
    // Without a key each operation must refuse before it writes any output.
    EXPECT_THROW(unkeyed.EncryptBlock(chars(data), chars(out)), std::exception);
    EXPECT_THROW(unkeyed.DecryptBlock(chars(data), chars(out)), std::exception);
    EXPECT_THROW(unkeyed.DefEncryptBlock(chars(data), chars(out)), std::exception);
    EXPECT_THROW(unkeyed.DefDecryptBlock(chars(data), chars(out)), std::exception);
    EXPECT_THROW(unkeyed.Encrypt(chars(data), chars(out), 32, CRijndael::CBC), std::exception);

    CRijndael r;
    r.MakeKey(chars(key), nullptr, 32, 32);
    Bytes before(32);
    // Enciphered before and after the refused keys. Equal results show that a failed MakeKey did
    // not leave a half-built key schedule behind.
    r.EncryptBlock(chars(data), chars(before));
    EXPECT_THROW(r.MakeKey(nullptr, nullptr, 32, 32), std::exception);
    // The three refusals each have one bad argument: a null key, a 20-byte key, then a 64-byte
    // block.
    EXPECT_THROW(r.MakeKey(chars(key), nullptr, 20, 32), std::exception);
    EXPECT_THROW(r.MakeKey(chars(key), nullptr, 32, 64), std::exception);
    Bytes after(32);
    r.EncryptBlock(chars(data), chars(after));
    EXPECT_EQ(before, after);
    EXPECT_EQ(r.GetBlockSize(), 32);

    // The length must be a whole number of blocks and not zero. 33 is one byte over a block, and
    // 16 is half of this object's 32-byte block, though it would be a full block under a 16-byte
    // setting.
    for (std::size_t n : {std::size_t{0}, std::size_t{33}, std::size_t{16}}) {
        EXPECT_THROW(r.Encrypt(chars(data), chars(out), n, CRijndael::ECB), std::exception) << n;
        EXPECT_THROW(r.Decrypt(chars(data), chars(out), n, CRijndael::CBC), std::exception) << n;
    }
}

}  // namespace
