/*
 * Expands a key once in the constructor and then encrypts or decrypts a single block per call.
 * Both directions copy the bytes into a matrix, change it in place round by round with the stored
 * key words, and write it out at the end, so input and output may be the same buffer. The byte
 * tables are shared by the rounds and the key expansion and are built on first use. Lengths are
 * not checked: the caller passes whole 4-byte words for key and block.
 */
#pragma once

#include <cstdint>
#include <vector>

// A deliberately plain Rijndael, written from the cipher's definition: the S-box comes from a
// brute-force field inverse and the bitwise affine map, the state is a 4 x Nb byte matrix and each
// step of a round (SubBytes, ShiftRows, MixColumns with field multiplication, AddRoundKey) is done
// on its own. It is slow and only serves to check the table-driven cipher for block lengths that
// no other library offers.
namespace rijndael_reference {

// Doubles a field element. When the top bit is shifted out, 0x1B folds it back in: 0xAE becomes
// 0x15C, then 0x47 after the XOR and the cast.
inline uint8_t xtime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }

// Adds, by XOR, one doubled copy of a for each set bit of b. For mul(3, 7) the copies are 3, 6 and
// 12, and the result is 9.
inline uint8_t mul(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (b & 1) r ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return r;
}

inline uint8_t inverse(uint8_t x) {
    if (x == 0) return 0;
    for (int y = 1; y < 256; ++y)
        if (mul(x, static_cast<uint8_t>(y)) == 1) return static_cast<uint8_t>(y);
    // Every non-zero element has an inverse, so the loop has already returned by here.
    return 0;
}

// Zero has no inverse and is passed on as zero, which leaves just the constant: computeSbox(0) is
// 0x63.
inline uint8_t computeSbox(uint8_t x) {
    uint8_t b = inverse(x), r = 0x63;
    // bit i of the result: b_i + b_(i+4) + b_(i+5) + b_(i+6) + b_(i+7) + c_i (indexes mod 8)
    uint8_t out = 0;
    for (int i = 0; i < 8; ++i) {
        int bit = ((b >> i) ^ (b >> ((i + 4) % 8)) ^ (b >> ((i + 5) % 8)) ^ (b >> ((i + 6) % 8)) ^
                   (b >> ((i + 7) % 8)) ^ (r >> i)) & 1;
        out |= static_cast<uint8_t>(bit << i);
    }
    return out;
}

struct Boxes {
    uint8_t forward[256];
    uint8_t backward[256];
    Boxes() {
        for (int x = 0; x < 256; ++x) {
            forward[x] = computeSbox(static_cast<uint8_t>(x));
            // The S-box maps no two inputs to one output, so this fills every slot of backward
            // although it is written out of order.
            backward[forward[x]] = static_cast<uint8_t>(x);
        }
    }
};

inline const Boxes& boxes() {
    static const Boxes b;
    return b;
}
inline uint8_t sbox(uint8_t x) { return boxes().forward[x]; }
inline uint8_t inverseSbox(uint8_t y) { return boxes().backward[y]; }

struct Cipher {
    // Columns of the block, words of the key, and rounds. The constructor computes nr from the
    // other two, so they must stay declared before it.
    int nb, nk, nr;
    std::vector<std::vector<uint8_t>> w;  // expanded key, one 4-byte word per entry

    Cipher(const uint8_t* key, int keyBytes, int blockBytes)
        : nb(blockBytes / 4), nk(keyBytes / 4), nr((nk > nb ? nk : nb) + 6) {
        // One block of key words for each round and one for the start. A 16-byte key with a
        // 32-byte block has 14 rounds and needs 8 * 15 = 120 words.
        int total = nb * (nr + 1);
        uint8_t rc = 1;
        for (int i = 0; i < total; ++i) {
            if (i < nk) {
                w.push_back({key[4 * i], key[4 * i + 1], key[4 * i + 2], key[4 * i + 3]});
                continue;
            }
            // A copy, because the steps below change t while the previous word must stay as
            // stored.
            std::vector<uint8_t> t = w[i - 1];
            if (i % nk == 0) {
                t = {sbox(t[1]), sbox(t[2]), sbox(t[3]), sbox(t[0])};
                t[0] ^= rc;
                // Doubling in the field keeps the round constant going past 0x80, which wide
                // blocks with short keys need.
                rc = xtime(rc);
            } else if (nk > 6 && i % nk == 4) {
                for (auto& b : t) b = sbox(b);
            }
            for (int k = 0; k < 4; ++k) t[k] ^= w[i - nk][k];
            w.push_back(t);
        }
    }

    int shift(int row) const {
        if (row == 0) return 0;
        if (nb == 8) return row == 1 ? 1 : row == 2 ? 3 : 4;
        return row;
    }

    using State = std::vector<std::vector<uint8_t>>;  // [row][column]

    State load(const uint8_t* in) const {
        State s(4, std::vector<uint8_t>(nb));
        for (int c = 0; c < nb; ++c)
            for (int r = 0; r < 4; ++r) s[r][c] = in[4 * c + r];
        return s;
    }
    void save(const State& s, uint8_t* out) const {
        for (int c = 0; c < nb; ++c)
            for (int r = 0; r < 4; ++r) out[4 * c + r] = s[r][c];
    }
    void addRoundKey(State& s, int round) const {
        for (int c = 0; c < nb; ++c)
            for (int r = 0; r < 4; ++r) s[r][c] ^= w[round * nb + c][r];
    }
    void shiftRows(State& s, bool inverse) const {
        for (int r = 1; r < 4; ++r) {
            std::vector<uint8_t> row = s[r];
            for (int c = 0; c < nb; ++c) {
                // Adding nb keeps the index from going negative: column 0 with shift 3 in a
                // 4-column block reads column (0 - 3 + 4) % 4 = 1.
                int from = inverse ? (c - shift(r) + nb) % nb : (c + shift(r)) % nb;
                s[r][c] = row[from];
            }
        }
    }
    void mixColumns(State& s, bool inverse) const {
        const uint8_t fwd[4] = {2, 3, 1, 1}, inv[4] = {14, 11, 13, 9};
        const uint8_t* m = inverse ? inv : fwd;
        for (int c = 0; c < nb; ++c) {
            // All four results need the old column, so it is copied before the first one is
            // overwritten.
            uint8_t col[4] = {s[0][c], s[1][c], s[2][c], s[3][c]};
            for (int r = 0; r < 4; ++r) {
                uint8_t v = 0;
                // m is the first row of the matrix and each further row is turned right by one:
                // row 1 of the forward matrix is 1, 2, 3, 1.
                for (int k = 0; k < 4; ++k) v ^= mul(m[(k - r + 4) % 4], col[k]);
                s[r][c] = v;
            }
        }
    }

    void encrypt(const uint8_t* in, uint8_t* out) const {
        State s = load(in);
        addRoundKey(s, 0);
        for (int round = 1; round <= nr; ++round) {
            for (auto& row : s)
                for (auto& b : row) b = sbox(b);
            shiftRows(s, false);
            if (round != nr) mixColumns(s, false);
            addRoundKey(s, round);
        }
        save(s, out);
    }

    void decrypt(const uint8_t* in, uint8_t* out) const {
        State s = load(in);
        addRoundKey(s, nr);
        for (int round = nr; round >= 1; --round) {
            shiftRows(s, true);
            for (auto& row : s)
                for (auto& b : row) b = inverseSbox(b);
            addRoundKey(s, round - 1);
            // Encryption mixes before it adds the key, so here the key comes off first. Key 0 was
            // added without mixing, so round 1 skips this step.
            if (round != 1) mixColumns(s, true);
        }
        save(s, out);
    }
};

}  // namespace rijndael_reference
