// Deciphering throughput of a 1 MiB table envelope against OpenSSL's AES-256-CBC on the same bytes.
// The "x_aes256cbc" counter is the time per MiB divided by OpenSSL's (1.0 would be as fast); the
// envelope's steps (Base64, HMAC, the Rijndael body) are timed on their own beside it.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/CRijndael.h"
#include "core/ZelOrvelCrypto.h"
#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/Base64.h"
#include "net/ZelOrvelRest.h"

namespace {

constexpr std::size_t kMiB = 1 << 20;

struct Data {
    std::string plain;           // 1 MiB of table-like text, no zero byte
    std::string envelope;        // its Base64 envelope
    std::vector<uint8_t> body;   // the envelope's enciphered body (1 MiB + 2 blocks)
    std::vector<uint8_t> key, iv;
    Data() {
        std::mt19937 rng(42);
        plain.resize(kMiB);
        for (char& c : plain) c = static_cast<char>(' ' + rng() % 94);
        char* out = nullptr;
        Orvel::ZelOrvelCrypto("lanternfox&*!").aesEncrypt256(plain, &out);
        envelope = out;
        std::free(out);
        std::vector<uint8_t> raw = engine::Base64::decode(envelope);
        body.assign(raw.begin(), raw.end() - 64);
        iv.assign(raw.end() - 64, raw.end() - 32);
        key.resize(32);
        for (auto& b : key) b = static_cast<uint8_t>(rng());
    }
};

const Data& data() {
    static const Data d;
    return d;
}

void opensslDecrypt(const Data& d, std::vector<uint8_t>& out) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, d.key.data(), d.iv.data());
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int n = 0, m = 0;
    EVP_DecryptUpdate(ctx, out.data(), &n, d.body.data(), static_cast<int>(d.body.size()));
    EVP_DecryptFinal_ex(ctx, out.data() + n, &m);
    EVP_CIPHER_CTX_free(ctx);
}

// OpenSSL's time per run of the body: what its own benchmark measured (it runs first), or a
// median measured here when that benchmark was filtered out.
double g_opensslNanos = 0;

double opensslNanos() {
    if (g_opensslNanos > 0) return g_opensslNanos;
    static const double nanos = [] {
        const Data& d = data();
        std::vector<uint8_t> out(d.body.size() + 32);
        for (int i = 0; i < 50; ++i) opensslDecrypt(d, out);
        std::vector<double> runs;
        for (int i = 0; i < 201; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            opensslDecrypt(d, out);
            benchmark::DoNotOptimize(out.data());
            runs.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }();
    return nanos;
}

template <typename Body>
double timed(benchmark::State& state, Body body) {
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMiB));
    const double perRun = total / static_cast<double>(state.iterations());
    state.counters["x_aes256cbc"] = perRun / opensslNanos();
    return perRun;
}

void BM_OpenSslAes256CbcDecrypt1MiB(benchmark::State& state) {
    const Data& d = data();
    std::vector<uint8_t> out(d.body.size() + 32);
    g_opensslNanos = 0;
    const double perRun = timed(state, [&] {
        opensslDecrypt(d, out);
        benchmark::DoNotOptimize(out.data());
    });
    g_opensslNanos = perRun;
    state.counters["x_aes256cbc"] = 1.0;
}
BENCHMARK(BM_OpenSslAes256CbcDecrypt1MiB)->Unit(benchmark::kMillisecond);

void BM_EnvelopeDecrypt1MiB(benchmark::State& state) {
    const Data& d = data();
    Orvel::ZelOrvelCrypto crypto("lanternfox&*!");
    timed(state, [&] {
        char* out = nullptr;
        int n = crypto.aesDecrypt256(d.envelope, &out);
        benchmark::DoNotOptimize(n);
        std::free(out);
    });
}
BENCHMARK(BM_EnvelopeDecrypt1MiB)->Unit(benchmark::kMillisecond);

void BM_Rijndael256CbcDecrypt1MiB(benchmark::State& state) {
    const Data& d = data();
    std::vector<uint8_t> out(d.body.size());
    timed(state, [&] {
        Orvel::CRijndael cipher;
        cipher.MakeKey(reinterpret_cast<const char*>(d.key.data()), reinterpret_cast<const char*>(d.iv.data()), 32, 32);
        cipher.Decrypt(reinterpret_cast<const char*>(d.body.data()), reinterpret_cast<char*>(out.data()),
                       d.body.size(), Orvel::CRijndael::CBC);
        benchmark::DoNotOptimize(out.data());
    });
}
BENCHMARK(BM_Rijndael256CbcDecrypt1MiB)->Unit(benchmark::kMillisecond);

void BM_HmacSha256Body1MiB(benchmark::State& state) {
    const Data& d = data();
    Orvel::ZelOrvelCrypto crypto("lanternfox&*!");
    unsigned char mac[32];
    timed(state, [&] {
        crypto.getHMac(mac, d.body.data(), d.body.size(), d.key.data(), d.key.size());
        benchmark::DoNotOptimize(mac);
    });
}
BENCHMARK(BM_HmacSha256Body1MiB)->Unit(benchmark::kMillisecond);

void BM_Base64Decode1MiBEnvelope(benchmark::State& state) {
    const Data& d = data();
    timed(state, [&] {
        std::vector<uint8_t> bytes = engine::Base64::decode(d.envelope);
        benchmark::DoNotOptimize(bytes.data());
    });
}
BENCHMARK(BM_Base64Decode1MiBEnvelope)->Unit(benchmark::kMillisecond);

// A platform call as the ban lookup makes it on the frame it is sent: its JSON sealed by the
// client's kept cipher, by an instance made for the one envelope (as every call once did), and
// the whole request built; and its short reply opened.
const std::string kBanLookup = R"({"userId": "7f3a9c2e-51d4-4b8a-9e60-2c1d8f4b7a95"})";
const std::string kBanReply = R"({"success": true, "info": 0, "detail": "ok"})";

// Runs one envelope step a loop turn and frees the buffer it made.
template <typename Step>
void eachEnvelope(benchmark::State& state, Step step) {
    for (auto _ : state) {
        char* out = nullptr;
        benchmark::DoNotOptimize(step(&out));
        std::free(out);
    }
}

void BM_EnvelopeSealBanLookupKeptCipher(benchmark::State& state) {
    const Orvel::ZelOrvelCrypto crypto("lanternfox&*!");
    eachEnvelope(state, [&](char** out) { return crypto.aesEncrypt256(kBanLookup, out); });
}
BENCHMARK(BM_EnvelopeSealBanLookupKeptCipher);

void BM_EnvelopeSealBanLookupCipherPerCall(benchmark::State& state) {
    eachEnvelope(state,
                 [](char** out) { return Orvel::ZelOrvelCrypto("lanternfox&*!").aesEncrypt256(kBanLookup, out); });
}
BENCHMARK(BM_EnvelopeSealBanLookupCipherPerCall);

void BM_EnvelopeOpenBanReplyKeptCipher(benchmark::State& state) {
    const Orvel::ZelOrvelCrypto crypto("lanternfox&*!");
    char* sealed = nullptr;
    crypto.aesEncrypt256(kBanReply, &sealed);
    const std::string envelope = sealed;
    std::free(sealed);
    eachEnvelope(state, [&](char** out) { return crypto.aesDecrypt256(envelope, out); });
}
BENCHMARK(BM_EnvelopeOpenBanReplyKeptCipher);

void BM_PlatformBanLookupRequestBuilt(benchmark::State& state) {
    engine::Log::setQuiet(true);
    Orvel::ZelOrvelRest* client = Orvel::ZelOrvelRest::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(client->getHttpRequest("getBannedUser", kBanLookup));
    Orvel::ZelOrvelRest::destroyInstance();
    engine::Log::setQuiet(false);
}
BENCHMARK(BM_PlatformBanLookupRequestBuilt);

// The same request on the frame when its envelope was sealed ahead on the background loader
// (the sealing is off the clock, as it is off the frame).
void BM_PlatformBanLookupRequestSealedAhead(benchmark::State& state) {
    engine::Log::setQuiet(true);
    Orvel::ZelOrvelRest* client = Orvel::ZelOrvelRest::getInstance();
    for (auto _ : state) {
        client->sealAhead("getBannedUser", kBanLookup);
        engine::BackgroundLoader::getInstance().finishAll();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(client->getHttpRequest("getBannedUser", kBanLookup));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    Orvel::ZelOrvelRest::destroyInstance();
    engine::Log::setQuiet(false);
}
BENCHMARK(BM_PlatformBanLookupRequestSealedAhead)->UseManualTime();

}  // namespace
