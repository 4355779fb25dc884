#include "core/ZelOrvelCrypto.h"

#include <gtest/gtest.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

#include "CipherTestSupport.h"
#include "RijndaelReference.h"
#include "engine/resources/Base64.h"
#include "testing/LogCapture.h"

using Orvel::ZelOrvelCrypto;
using namespace cipher_test;

namespace {

const std::string kKeyText = "lanternfox&*!";

struct Freer {
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<char, Freer>;

std::string seal(const std::string& plain, const std::string& key = kKeyText) {
    char* out = nullptr;
    int n = ZelOrvelCrypto(key).aesEncrypt256(plain, &out);
    Buffer owned(out);
    EXPECT_GT(n, 0);
    EXPECT_EQ(std::strlen(out), static_cast<std::size_t>(n));
    return std::string(out, static_cast<std::size_t>(n));
}

struct Opened {
    int result;
    std::string text;  // the buffer read as a zero-terminated text
    bool outSet;
};

Opened open(const std::string& envelope, const std::string& key = kKeyText) {
    char sentinel = 0;
    char* out = &sentinel;
    int n = ZelOrvelCrypto(key).aesDecrypt256(envelope, &out);
    if (out == &sentinel) return {n, {}, false};
    Buffer owned(out);
    return {n, std::string(out), true};
}

struct SizeCase {
    std::size_t plainBytes;
    std::size_t envelopeBytes;
    std::size_t base64Chars;
};

// The envelope of `plain` as the format defines it, checked with an independent cipher and
// OpenSSL's HMAC: body, plain zero block, vector, code over the body.
void expectSealedAsDefined(const std::string& text, const std::string& plain, std::size_t envelopeBytes) {
    unsigned char derived[32];
    SHA256(reinterpret_cast<const unsigned char*>(kKeyText.data()), kKeyText.size(), derived);
    rijndael_reference::Cipher reference(derived, 32, 32);
    Bytes env;
    ASSERT_TRUE(engine::Base64::decodeStrict(text, env)) << "canonical Base64 without line breaks";
    ASSERT_EQ(env.size(), envelopeBytes);

    const std::size_t body = env.size() - 64;
    EXPECT_EQ(Bytes(env.begin() + body - 32, env.begin() + body), Bytes(32, 0)) << "plain zero block";
    unsigned char mac[32];
    unsigned int macLength = 0;
    HMAC(EVP_sha256(), derived, 32, env.data(), body, mac, &macLength);
    EXPECT_EQ(toHex(mac, 32), toHex(env.data() + body + 32, 32)) << "code over the whole body only";

    // Deciphered independently: the text, then its zero fill to the block boundary.
    Bytes chain(env.begin() + body, env.begin() + body + 32), plainOut;
    for (std::size_t off = 0; off + 32 < body; off += 32) {
        Bytes block(32);
        reference.decrypt(env.data() + off, block.data());
        for (int i = 0; i < 32; ++i) block[i] ^= chain[i];
        chain.assign(env.begin() + off, env.begin() + off + 32);
        plainOut.insert(plainOut.end(), block.begin(), block.end());
    }
    Bytes expected(plain.begin(), plain.end());
    expected.resize((plain.size() / 32 + 1) * 32, 0);
    EXPECT_EQ(plainOut, expected);
}

std::string alphabetText(std::size_t bytes) {
    std::string plain(bytes, 'p');
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>('a' + i % 26);
    return plain;
}

TEST(ZelOrvelCrypto, EnvelopeLayoutIsBodyZeroBlockVectorAndCode) {
    const SizeCase cases[] = {{0, 128, 172},  {1, 128, 172},   {31, 128, 172},   {32, 160, 216},
                              {63, 160, 216}, {64, 192, 256},  {992, 1120, 1496}, {1023, 1120, 1496}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plainBytes << " plaintext bytes");
        const std::string plain = alphabetText(c.plainBytes);
        std::string text = seal(plain);
        EXPECT_EQ(text.size(), c.base64Chars);
        expectSealedAsDefined(text, plain, c.envelopeBytes);
    }
}

// One instance keeps its key for every later envelope: sealing and opening in turn, of every
// length around the block, each envelope is what a fresh instance would make and open.
TEST(ZelOrvelCrypto, OneInstanceSealsAndOpensManyInTurn) {
    const SizeCase cases[] = {{0, 128, 172},   {1, 128, 172},   {15, 128, 172},    {16, 128, 172},
                              {17, 128, 172},  {31, 128, 172},  {32, 160, 216},    {33, 160, 216},
                              {1000, 1120, 1496}, {5000, 5120, 6828}, {1, 128, 172}};
    const ZelOrvelCrypto kept(kKeyText);
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plainBytes << " plaintext bytes");
        const std::string plain = alphabetText(c.plainBytes);
        char* out = nullptr;
        const int n = kept.aesEncrypt256(plain, &out);
        Buffer owned(out);
        ASSERT_GT(n, 0);
        const std::string text(out, static_cast<std::size_t>(n));
        EXPECT_EQ(text.size(), c.base64Chars);
        expectSealedAsDefined(text, plain, c.envelopeBytes);
        EXPECT_EQ(open(text).text, plain) << "a fresh instance opens it";

        char* back = nullptr;
        EXPECT_EQ(kept.aesDecrypt256(seal(plain), &back), static_cast<int>(c.envelopeBytes - 64));
        Buffer backOwned(back);
        EXPECT_EQ(std::string(back), plain) << "and it opens a fresh instance's";
        char* refused = nullptr;
        EXPECT_EQ(kept.aesDecrypt256(seal(plain, "another key"), &refused, true), -1);
        EXPECT_EQ(refused, nullptr);
    }
}

// Vectors are drawn ahead in batches: across many batches no vector comes twice and none is
// left blank.
TEST(ZelOrvelCrypto, EveryEnvelopeHasAVectorOfItsOwn) {
    const ZelOrvelCrypto kept(kKeyText);
    std::set<Bytes> vectors;
    for (int i = 0; i < 150; ++i) {
        char* out = nullptr;
        ASSERT_GT(kept.aesEncrypt256("x", &out), 0);
        Buffer owned(out);
        const Bytes env = engine::Base64::decode(out);
        ASSERT_EQ(env.size(), 128u);
        const Bytes vector(env.begin() + 64, env.begin() + 96);
        EXPECT_NE(vector, Bytes(32, 0));
        vectors.insert(vector);
    }
    EXPECT_EQ(vectors.size(), 150u);
}

TEST(ZelOrvelCrypto, RoundTripsAndFreshVectors) {
    std::string binary;
    for (int i = 1; i < 256; ++i) binary.push_back(static_cast<char>(i));
    const std::string texts[] = {"", "a", std::string(32, 'x'), R"({"MonsterList":[{"monster":[]}]})",
                                 binary, std::string(5000, '}')};
    for (const std::string& plain : texts) {
        std::string a = seal(plain), b = seal(plain);
        EXPECT_NE(a, b) << "each envelope draws its own vector";
        for (const std::string& env : {a, b}) {
            Opened o = open(env);
            EXPECT_EQ(o.result, static_cast<int>(plain.size() / 32 * 32 + 64));
            EXPECT_TRUE(o.outSet);
            EXPECT_EQ(o.text, plain);
        }
    }
}

struct TamperCase {
    const char* label;
    std::function<std::string(const std::string&)> change;
    int result;
    bool logged;
};

std::string flipByte(const std::string& base64, std::function<std::size_t(std::size_t)> where, uint8_t mask) {
    Bytes env = engine::Base64::decode(base64);
    env[where(env.size())] ^= mask;
    return engine::Base64::encode(env);
}

std::string resized(const std::string& base64, std::size_t bytes) {
    Bytes env = engine::Base64::decode(base64);
    env.resize(bytes);
    return engine::Base64::encode(env);
}

void PrintTo(const TamperCase& c, std::ostream* os) { *os << c.label; }

class ZelOrvelCryptoTamper : public ::testing::TestWithParam<TamperCase> {};

TEST_P(ZelOrvelCryptoTamper, IsRejectedWithItsResultAndLeavesTheOutputAlone) {
    const TamperCase& c = GetParam();
    std::string good = seal("{\"secret\":\"table contents, more than one block of them\"}");
    engine::testkit::LogCapture log;
    Opened o = open(c.change(good));
    EXPECT_EQ(o.result, c.result);
    EXPECT_FALSE(o.outSet);
    if (c.logged)
        EXPECT_EQ(log.lines(), std::vector<std::string>{"decrypt error"});
    else
        EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZelOrvelCryptoTamper,
    ::testing::Values(
        TamperCase{"firstCipherBit", [](const std::string& e) { return flipByte(e, [](std::size_t) { return 0; }, 1); }, -1, true},
        TamperCase{"lastCipherByte", [](const std::string& e) { return flipByte(e, [](std::size_t n) { return n - 97; }, 0x80); }, -1, true},
        TamperCase{"trailingZeroBlock", [](const std::string& e) { return flipByte(e, [](std::size_t n) { return n - 65; }, 4); }, -1, true},
        TamperCase{"codeFirstByte", [](const std::string& e) { return flipByte(e, [](std::size_t n) { return n - 32; }, 1); }, -1, true},
        TamperCase{"codeLastByte", [](const std::string& e) { return flipByte(e, [](std::size_t n) { return n - 1; }, 0x40); }, -1, true},
        TamperCase{"otherKey", [](const std::string&) { return seal("{}", "lanternfox&*?"); }, -1, true},
        TamperCase{"truncatedByAByte", [](const std::string& e) { return resized(e, engine::Base64::decode(e).size() - 1); }, -1, true},
        TamperCase{"truncatedByABlock", [](const std::string& e) { return resized(e, engine::Base64::decode(e).size() - 32); }, -1, true},
        TamperCase{"headerOnly", [](const std::string& e) { return resized(e, 64); }, -1, true},
        TamperCase{"shorterThanHeader", [](const std::string& e) { return resized(e, 40); }, -1, true},
        TamperCase{"oneByte", [](const std::string& e) { return resized(e, 1); }, -1, true},
        TamperCase{"headerAndHalfABlock", [](const std::string& e) { return resized(e, 64 + 16); }, -1, true},
        TamperCase{"oddLength", [](const std::string&) { return engine::Base64::encode(std::string(161, 'z')); }, -1, true},
        TamperCase{"empty", [](const std::string&) { return std::string(); }, 0, false},
        TamperCase{"notBase64", [](const std::string&) { return std::string("!!!! ???? ----"); }, 0, false},
        TamperCase{"onlyPadding", [](const std::string&) { return std::string("===="); }, 0, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ZelOrvelCrypto, VectorIsNotCoveredByTheCodeSoItsChangeReachesTheFirstBlockOnly) {
    // The format authenticates the body alone; a changed vector goes undetected and flips the
    // same bit of the first plaintext block. Callers that need more must check the contents.
    std::string plain = "0123456789abcdef0123456789abcdef and the second block";
    std::string env = flipByte(seal(plain), [](std::size_t n) { return n - 64 + 3; }, 0x20);
    Opened o = open(env);
    ASSERT_GT(o.result, 0);
    std::string expected = plain;
    expected[3] ^= 0x20;
    EXPECT_EQ(o.text, expected);
}

TEST(ZelOrvelCrypto, SkipsLineBreaksAndOutsideCharactersOfTheBase64Text) {
    std::string env = seal("{\"k\":1}");
    std::string broken;
    for (std::size_t i = 0; i < env.size(); ++i) {
        broken.push_back(env[i]);
        if (i % 64 == 63) broken += "\r\n";
    }
    EXPECT_EQ(open(broken).text, "{\"k\":1}");
}

TEST(ZelOrvelCrypto, SingleStepsAgreeWithTheirStandards) {
    ZelOrvelCrypto crypto(kKeyText);
    std::vector<unsigned char> digest = {0xAA};
    crypto.sha256("abc", digest);
    ASSERT_EQ(digest.size(), 33u);
    EXPECT_EQ(toHex(digest.data() + 1, 32), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    // HMAC-SHA256 test case 2 of its standard.
    const std::string data = "what do ya want for nothing?";
    unsigned char mac[32];
    crypto.getHMac(mac, reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                   reinterpret_cast<const unsigned char*>("Jefe"), 4);
    EXPECT_EQ(toHex(mac, 32), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

    unsigned char other[32];
    for (int i : {0, 17, 31}) {
        std::memcpy(other, mac, 32);
        other[i] ^= 1;
        EXPECT_FALSE(crypto.checkHMac(mac, other)) << "byte " << i;
    }
    EXPECT_TRUE(crypto.checkHMac(mac, mac));

    unsigned char a[32] = {}, b[32] = {};
    EXPECT_TRUE(crypto.getRandKey(a, 32));
    EXPECT_TRUE(crypto.getRandKey(b, 32));
    EXPECT_NE(toHex(a, 32), toHex(b, 32));

    char* text = nullptr;
    unsigned char* bytes = nullptr;
    EXPECT_EQ(crypto.base64Encode(reinterpret_cast<const unsigned char*>("fooba"), 5, &text), 8);
    EXPECT_STREQ(text, "Zm9vYmE=");
    EXPECT_EQ(crypto.base64Decode(reinterpret_cast<const unsigned char*>(text), 8, &bytes), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 5), "fooba");
    std::free(text);
    std::free(bytes);
}

TEST(ZelOrvelCrypto, BodyStepsRefuseUnusableArgumentsWithoutThrowing) {
    ZelOrvelCrypto crypto(kKeyText);
    Bytes key(32, 7), iv(32, 9), data(100, 1);
    unsigned char sentinel = 0;
    unsigned char* out = &sentinel;
    EXPECT_EQ(crypto.decryptData(data.data(), 33, key.data(), iv.data(), 32, &out), 0);
    EXPECT_EQ(crypto.decryptData(data.data(), 0, key.data(), iv.data(), 32, &out), 0);
    EXPECT_EQ(crypto.decryptData(data.data(), 64, key.data(), iv.data(), 16, &out), 0);
    EXPECT_EQ(crypto.encryptData(data.data(), 10, key.data(), iv.data(), 16, &out), 0);
    EXPECT_EQ(crypto.encryptData(data.data(), -1, key.data(), iv.data(), 32, &out), 0);
    EXPECT_EQ(out, &sentinel);

    ASSERT_EQ(crypto.encryptData(data.data(), 100, key.data(), iv.data(), 32, &out), 160);
    unsigned char* back = nullptr;
    ASSERT_EQ(crypto.decryptData(out, 160, key.data(), iv.data(), 32, &back), 160);
    EXPECT_EQ(Bytes(back, back + 100), data);
    EXPECT_EQ(Bytes(back + 100, back + 128), Bytes(28, 0));
    EXPECT_EQ(back[160], 0) << "a terminating zero stands after the deciphered bytes";
    std::free(out);
    std::free(back);
}

}  // namespace
