/*
 * Encrypts and decrypts with Rijndael, for keys and blocks of 16, 24 or 32 bytes, one block at a
 * time or over whole buffers. MakeKey comes first: it derives the round keys of both directions
 * and sets the starting chain, and the other public operations throw until it has succeeded. In
 * CBC and CFB the buffer calls carry m_chain from one call to the next, so a message may be split
 * at block borders, and ResetChain begins a new one. One object therefore serves one chained
 * stream in one direction at a time.
 */
#include "core/CRijndael.h"

#include <openssl/crypto.h>

#include <array>
#include <cstring>
#include <exception>
#include <utility>

namespace Orvel {

namespace {

// The cipher's tables, computed from the definition of the field GF(2^8) modulo
// x^8 + x^4 + x^3 + x + 1 when the program is compiled.
constexpr uint8_t xtime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }

// Multiplies bit by bit: for each set bit of b the matching doubling of a is added by xor. gmul(3,
// 7) adds 3, 6 and 12, which gives 9.
constexpr uint8_t gmul(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return r;
}

constexpr uint8_t ginverse(uint8_t x) {
    // x^254 is the multiplicative inverse (and 0 stays 0).
    uint8_t result = 1, base = x;
    // Square and multiply: 254 has bits 1 to 7 set, so the product takes x^2, x^4 and so on up to
    // x^128, whose exponents add up to 254.
    for (unsigned e = 254; e; e >>= 1) {
        if (e & 1) result = gmul(result, base);
        base = gmul(base, base);
    }
    return result;
}

constexpr uint8_t rotl8(uint8_t x, int n) { return static_cast<uint8_t>((x << n) | (x >> (8 - n))); }
// n must lie between 1 and 31, since 0 would shift by the full 32 bits. The tables use 8, 16 and
// 24.
constexpr uint32_t rotr32(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
constexpr uint32_t word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    return (uint32_t{b0} << 24) | (uint32_t{b1} << 16) | (uint32_t{b2} << 8) | b3;
}

struct Tables {
    uint8_t S[256];
    uint8_t Si[256];
    uint32_t T1[256], T2[256], T3[256], T4[256];  // SubBytes + MixColumn, one table per row
    uint32_t T5[256], T6[256], T7[256], T8[256];  // InvSubBytes + InvMixColumn
    uint32_t U1[256], U2[256], U3[256], U4[256];  // InvMixColumn alone, for the decryption keys
    // The highest entry read is 28, for a 16-byte key with a 32-byte block: 120 key words, the
    // last multiple of 4 being 116, and 116 / 4 - 1 = 28.
    uint8_t rcon[30];
};

constexpr Tables makeTables() {
    Tables t{};
    for (int i = 0; i < 256; ++i) {
        // The S-box is the field inverse followed by a bit mix and a constant. As it maps the 256
        // bytes one to one, the same pass fills its inverse.
        uint8_t b = ginverse(static_cast<uint8_t>(i));
        uint8_t s = static_cast<uint8_t>(b ^ rotl8(b, 1) ^ rotl8(b, 2) ^ rotl8(b, 3) ^ rotl8(b, 4) ^ 0x63);
        t.S[i] = s;
        t.Si[s] = static_cast<uint8_t>(i);
    }
    // This needs a loop of its own: Si is filled in the order of the S values, so it is complete
    // only when the first loop has ended.
    for (int i = 0; i < 256; ++i) {
        uint8_t s = t.S[i];
        // One column of MixColumn for the substituted byte. For i = 0, s is 0x63 and the entry is
        // 0xC66363A5; T2 holds it turned by one byte, 0xA5C66363.
        uint32_t e = word(gmul(s, 2), s, s, gmul(s, 3));
        t.T1[i] = e;
        t.T2[i] = rotr32(e, 8);
        t.T3[i] = rotr32(e, 16);
        t.T4[i] = rotr32(e, 24);
        uint8_t si = t.Si[i];
        uint32_t d = word(gmul(si, 14), gmul(si, 9), gmul(si, 13), gmul(si, 11));
        t.T5[i] = d;
        t.T6[i] = rotr32(d, 8);
        t.T7[i] = rotr32(d, 16);
        t.T8[i] = rotr32(d, 24);
        uint8_t x = static_cast<uint8_t>(i);
        uint32_t u = word(gmul(x, 14), gmul(x, 9), gmul(x, 13), gmul(x, 11));
        t.U1[i] = u;
        t.U2[i] = rotr32(u, 8);
        t.U3[i] = rotr32(u, 16);
        t.U4[i] = rotr32(u, 24);
    }
    uint8_t r = 1;
    for (int i = 0; i < 30; ++i) {
        t.rcon[i] = r;
        r = xtime(r);
    }
    return t;
}

constexpr Tables kTables = makeTables();
// A wrong table stops the build here instead of giving wrong output at run time.
static_assert(kTables.S[0x00] == 0x63 && kTables.S[0x53] == 0xED && kTables.Si[0x63] == 0x00);
static_assert(kTables.rcon[9] == 0x36 && kTables.rcon[29] == 0x91);

// Reads four bytes with the first one on top: 01 02 03 04 becomes 0x01020304. The copy allows any
// alignment, and the swap expects a little-endian machine.
inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return __builtin_bswap32(v);
}
inline void store(uint8_t* p, uint32_t v) {
    v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}
inline uint8_t b0(uint32_t w) { return static_cast<uint8_t>(w >> 24); }
inline uint8_t b1(uint32_t w) { return static_cast<uint8_t>(w >> 16); }
inline uint8_t b2(uint32_t w) { return static_cast<uint8_t>(w >> 8); }
inline uint8_t b3(uint32_t w) { return static_cast<uint8_t>(w); }

// ShiftRow offsets of rows 1 to 3 by block words.
template <int BC> constexpr int kShift1 = 1;
// A 32-byte block shifts rows 2 and 3 by 3 and 4 columns; the smaller blocks use 2 and 3.
template <int BC> constexpr int kShift2 = BC == 8 ? 3 : 2;
template <int BC> constexpr int kShift3 = BC == 8 ? 4 : 3;

// Every refusal throws the same bare exception, so a caller cannot tell from it which check
// failed.
[[noreturn]] void refuse() { throw std::exception(); }

bool validLength(int n) { return n == 16 || n == 24 || n == 32; }

}  // namespace

CRijndael::CRijndael() = default;

CRijndael::~CRijndael() {
    // A plain memset just before the object ends could be dropped by the optimizer;
    // OPENSSL_cleanse is made not to be.
    OPENSSL_cleanse(m_Ke, sizeof m_Ke);
    OPENSSL_cleanse(m_Kd, sizeof m_Kd);
}

// Lengths are in bytes. The key must hold keylength bytes and the chain blockSize bytes; a null
// chain means zeros. The checks come before any member changes, so a refused call leaves an
// earlier key working.
void CRijndael::MakeKey(const char* key, const char* chain, int keylength, int blockSize) {
    if (!key || !validLength(keylength) || !validLength(blockSize)) refuse();
    const int KC = keylength / 4, BC = blockSize / 4;
    // The longer of key and block sets the rounds: 16 and 16 give 10, a 24-byte key with a 16-byte
    // block gives 12, and 32 on either side gives 14.
    const int rounds = (KC > BC ? KC : BC) + 6;

    // Key expansion: (rounds + 1) * BC words, laid out round by round.
    uint32_t w[(MAX_ROUNDS + 1) * MAX_BC];
    const int total = (rounds + 1) * BC;
    const auto* k = reinterpret_cast<const uint8_t*>(key);
    for (int i = 0; i < KC; ++i) w[i] = load(k + 4 * i);
    const auto& T = kTables;
    for (int i = KC; i < total; ++i) {
        uint32_t temp = w[i - 1];
        // Each KC-th word is turned by one byte, substituted and mixed with a round constant. Only
        // 32-byte keys (KC = 8) get the additional substitution halfway, at i % KC == 4.
        if (i % KC == 0) {
            temp = word(T.S[b1(temp)], T.S[b2(temp)], T.S[b3(temp)], T.S[b0(temp)]) ^
                   (uint32_t{T.rcon[i / KC - 1]} << 24);
        } else if (KC > 6 && i % KC == 4) {
            temp = word(T.S[b0(temp)], T.S[b1(temp)], T.S[b2(temp)], T.S[b3(temp)]);
        }
        w[i] = w[i - KC] ^ temp;
    }

    m_keylength = keylength;
    m_blockSize = blockSize;
    m_iROUNDS = rounds;
    std::memset(m_Ke, 0, sizeof m_Ke);
    std::memset(m_Kd, 0, sizeof m_Kd);
    for (int r = 0; r <= rounds; ++r)
        for (int j = 0; j < BC; ++j) {
            m_Ke[r][j] = w[r * BC + j];
            // The decryption keys are stored in reverse round order, so runRounds can walk either
            // schedule upward from 0.
            m_Kd[rounds - r][j] = w[r * BC + j];
        }
    // Only the inner rounds mix columns, so the first and last keys stay as they are. The U tables
    // are used because T5 to T8 would also apply the inverse S-box.
    for (int r = 1; r < rounds; ++r)
        for (int j = 0; j < BC; ++j) {
            uint32_t v = m_Kd[r][j];
            m_Kd[r][j] = T.U1[b0(v)] ^ T.U2[b1(v)] ^ T.U3[b2(v)] ^ T.U4[b3(v)];
        }
    OPENSSL_cleanse(w, sizeof w);

    std::memset(m_chain0, 0, sizeof m_chain0);
    if (chain) std::memcpy(m_chain0, chain, static_cast<std::size_t>(blockSize));
    // m_chain0 keeps the starting value, while m_chain changes with each chained block.
    std::memcpy(m_chain, m_chain0, sizeof m_chain);
    m_bKeyInit = true;
}

// Starts a new message under the same key. A null chain sets zeros; it does not bring back the
// chain given to MakeKey.
void CRijndael::ResetChain(const char* chain) {
    requireKey();
    std::memset(m_chain0, 0, sizeof m_chain0);
    if (chain) std::memcpy(m_chain0, chain, static_cast<std::size_t>(m_blockSize));
    std::memcpy(m_chain, m_chain0, sizeof m_chain);
}

namespace {

// The round helpers must melt into the block function, or the state leaves the registers.
#define ROUND_INLINE inline __attribute__((always_inline))

// The round tables and S-box of one direction of the cipher.
template <bool Inverse> struct RoundTables;
template <> struct RoundTables<false> {
    static const uint32_t* t1() { return kTables.T1; }
    static const uint32_t* t2() { return kTables.T2; }
    static const uint32_t* t3() { return kTables.T3; }
    static const uint32_t* t4() { return kTables.T4; }
    static const uint8_t* box() { return kTables.S; }
};
template <> struct RoundTables<true> {
    static const uint32_t* t1() { return kTables.T5; }
    static const uint32_t* t2() { return kTables.T6; }
    static const uint32_t* t3() { return kTables.T7; }
    static const uint32_t* t4() { return kTables.T8; }
    static const uint8_t* box() { return kTables.Si; }
};

// One full round over all columns, with every column index fixed at compile time so that the
// state stays in registers: out[j] = T1[row 0 of column j] ^ T2[row 1 of column j + c1] ^ ...
template <bool Inverse, int BC, int C1, int C2, int C3, std::size_t... J>
ROUND_INLINE void tableRound(const uint32_t (&in)[BC], uint32_t (&out)[BC], const uint32_t* key,
                             std::index_sequence<J...>) {
    using T = RoundTables<Inverse>;
    ((out[J] = T::t1()[b0(in[J])] ^ T::t2()[b1(in[(J + C1) % BC])] ^ T::t3()[b2(in[(J + C2) % BC])] ^
               T::t4()[b3(in[(J + C3) % BC])] ^ key[J]),
     ...);
}

// The final round has no column mixing, so it takes plain S-box bytes. It reads only the local
// state, and out may therefore be the buffer the block was loaded from.
template <bool Inverse, int BC, int C1, int C2, int C3, std::size_t... J>
ROUND_INLINE void lastRound(const uint32_t (&in)[BC], uint8_t* out, const uint32_t* key,
                            std::index_sequence<J...>) {
    const uint8_t* box = RoundTables<Inverse>::box();
    (store(out + 4 * J, word(box[b0(in[J])], box[b1(in[(J + C1) % BC])], box[b2(in[(J + C2) % BC])],
                             box[b3(in[(J + C3) % BC])]) ^
                            key[J]),
     ...);
}

template <int BC, std::size_t... J>
ROUND_INLINE void loadState(const uint8_t* in, uint32_t (&a)[BC], const uint32_t* key, std::index_sequence<J...>) {
    ((a[J] = load(in + 4 * J) ^ key[J]), ...);
}

// rounds - 1 table rounds, ping-ponging between the two state arrays, then the last round.
template <bool Inverse, int BC, int C1, int C2, int C3>
ROUND_INLINE void runRounds(const uint32_t (&keys)[CRijndael::MAX_ROUNDS + 1][CRijndael::MAX_BC], int rounds,
                            const uint8_t* in, uint8_t* out) {
    constexpr auto J = std::make_index_sequence<BC>{};
    uint32_t a[BC], t[BC];
    loadState<BC>(in, a, keys[0], J);
    int r = 1;
    for (; r + 1 < rounds; r += 2) {
        tableRound<Inverse, BC, C1, C2, C3>(a, t, keys[r], J);
        tableRound<Inverse, BC, C1, C2, C3>(t, a, keys[r + 1], J);
    }
    // The round count is 10, 12 or 14 and r is odd, so one table round is left over here. With 10
    // rounds the loop does rounds 1 to 8, this branch does 9, and the last round uses keys[10].
    if (r < rounds) {
        tableRound<Inverse, BC, C1, C2, C3>(a, t, keys[r], J);
        lastRound<Inverse, BC, C1, C2, C3>(t, out, keys[rounds], J);
    } else {
        lastRound<Inverse, BC, C1, C2, C3>(a, out, keys[rounds], J);
    }
}

#undef ROUND_INLINE

}  // namespace

template <int BC>
void CRijndael::encryptBlockT(const uint8_t* in, uint8_t* out) const {
    runRounds<false, BC, kShift1<BC>, kShift2<BC>, kShift3<BC>>(m_Ke, m_iROUNDS, in, out);
}

// The inverse offsets come to 3, 2, 1 for a 16-byte block and 7, 5, 4 for a 32-byte one.
template <int BC>
void CRijndael::decryptBlockT(const uint8_t* in, uint8_t* out) const {
    // Inverse ShiftRow: row i takes the column BC - shift to the right.
    runRounds<true, BC, BC - kShift1<BC>, BC - kShift2<BC>, BC - kShift3<BC>>(m_Kd, m_iROUNDS, in, out);
}

template <int BC>
void CRijndael::cbcDecryptT(const uint8_t* in, uint8_t* out, std::size_t blocks) {
    constexpr std::size_t B = 4 * BC;
    uint8_t cipher[B];
    for (std::size_t n = 0; n < blocks; ++n, in += B, out += B) {
        std::memcpy(cipher, in, B);  // the output may overwrite the input
        decryptBlockT<BC>(cipher, out);
        for (std::size_t i = 0; i < B; ++i) out[i] ^= m_chain[i];
        // The ciphertext block is the chain for the next one, also across calls.
        std::memcpy(m_chain, cipher, B);
    }
}

void CRijndael::requireKey() const {
    if (!m_bKeyInit) refuse();
}

// The default case stands for 32, the one size left that MakeKey accepts.
void CRijndael::encryptOne(const uint8_t* in, uint8_t* out) const {
    switch (m_blockSize) {
        case 16: encryptBlockT<4>(in, out); break;
        case 24: encryptBlockT<6>(in, out); break;
        default: encryptBlockT<8>(in, out); break;
    }
}

void CRijndael::decryptOne(const uint8_t* in, uint8_t* out) const {
    switch (m_blockSize) {
        case 16: decryptBlockT<4>(in, out); break;
        case 24: decryptBlockT<6>(in, out); break;
        default: decryptBlockT<8>(in, out); break;
    }
}

void CRijndael::EncryptBlock(const char* in, char* result) {
    requireKey();
    if (m_blockSize == DEFAULT_BLOCK_SIZE) return DefEncryptBlock(in, result);
    encryptOne(reinterpret_cast<const uint8_t*>(in), reinterpret_cast<uint8_t*>(result));
}

void CRijndael::DecryptBlock(const char* in, char* result) {
    requireKey();
    if (m_blockSize == DEFAULT_BLOCK_SIZE) return DefDecryptBlock(in, result);
    decryptOne(reinterpret_cast<const uint8_t*>(in), reinterpret_cast<uint8_t*>(result));
}

// Handles exactly 16 bytes whatever m_blockSize holds; EncryptBlock comes here only for the
// default size.
void CRijndael::DefEncryptBlock(const char* in, char* result) {
    requireKey();
    encryptBlockT<4>(reinterpret_cast<const uint8_t*>(in), reinterpret_cast<uint8_t*>(result));
}

void CRijndael::DefDecryptBlock(const char* in, char* result) {
    requireKey();
    decryptBlockT<4>(reinterpret_cast<const uint8_t*>(in), reinterpret_cast<uint8_t*>(result));
}

// There is no padding: n must be a multiple of the block size and not 0, so 17 bytes are refused
// before anything is written. in and result may be the same buffer.
void CRijndael::Encrypt(const char* in, char* result, std::size_t n, int iMode) {
    requireKey();
    const std::size_t B = static_cast<std::size_t>(m_blockSize);
    if (n == 0 || n % B != 0) refuse();
    const auto* src = reinterpret_cast<const uint8_t*>(in);
    auto* dst = reinterpret_cast<uint8_t*>(result);
    uint8_t block[MAX_BLOCK_SIZE];
    for (std::size_t off = 0; off < n; off += B) {
        if (iMode == CBC) {
            // The plaintext is mixed into the chain itself, which is then encrypted; the result
            // becomes the next chain.
            for (std::size_t i = 0; i < B; ++i) m_chain[i] ^= src[off + i];
            encryptOne(m_chain, dst + off);
            std::memcpy(m_chain, dst + off, B);
        } else if (iMode == CFB) {
            // Here the cipher makes a key stream from the chain, and the finished ciphertext block
            // is fed back whole.
            encryptOne(m_chain, block);
            for (std::size_t i = 0; i < B; ++i) dst[off + i] = block[i] ^ src[off + i];
            std::memcpy(m_chain, dst + off, B);
        } else {
            // With other modes each block stands alone and the chain is not touched.
            encryptOne(src + off, dst + off);
        }
    }
}

void CRijndael::Decrypt(const char* in, char* result, std::size_t n, int iMode) {
    requireKey();
    const std::size_t B = static_cast<std::size_t>(m_blockSize);
    if (n == 0 || n % B != 0) refuse();
    const auto* src = reinterpret_cast<const uint8_t*>(in);
    auto* dst = reinterpret_cast<uint8_t*>(result);
    // The block size is chosen once for the whole buffer, not again for each block.
    if (iMode == CBC) {
        switch (m_blockSize) {
            case 16: return cbcDecryptT<4>(src, dst, n / B);
            case 24: return cbcDecryptT<6>(src, dst, n / B);
            default: return cbcDecryptT<8>(src, dst, n / B);
        }
    }
    uint8_t block[MAX_BLOCK_SIZE], cipher[MAX_BLOCK_SIZE];
    for (std::size_t off = 0; off < n; off += B) {
        if (iMode == CFB) {
            // The ciphertext is saved first, because writing the output may destroy it and the
            // chain still needs it.
            std::memcpy(cipher, src + off, B);
            // CFB also decrypts with the forward cipher: the same key stream is made again and the
            // xor takes it off.
            encryptOne(m_chain, block);
            for (std::size_t i = 0; i < B; ++i) dst[off + i] = block[i] ^ cipher[i];
            std::memcpy(m_chain, cipher, B);
        } else {
            decryptOne(src + off, dst + off);
        }
    }
}

}  // namespace Orvel
