/*
 * Makes random request keys, counts them, and judges by age and count whether an old key may still
 * go out. The count lives in g_made or, while a kept request relies on it, in the settings store;
 * countWhileKept moves it between the two. A caller keeps the Made that make fills in and later
 * hands it to sendableAgain.
 */
#include "net/IdempotencyKey.h"

#include <openssl/rand.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/Saturate.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr const char* kMadeKey = "savkeysmade";
// The count while nothing kept relies on it (it is then in no store).
std::int64_t g_made = 0;

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

// The presence of the stored entry decides which count holds, so no separate flag is needed.
std::int64_t keysMade() { return store().hasKey(kMadeKey) ? store().getInt64(kMadeKey) : g_made; }

}  // namespace

std::string IdempotencyKey::make(Made* made) {
    unsigned char bits[16];
    if (RAND_bytes(bits, sizeof bits) != 1) {
        // The system's own source, as the library would have read it.
        engine::log("!!!! the random source is not ready: the request key comes from the system's device");
        std::random_device device;
        for (std::size_t i = 0; i < sizeof bits; i += 4) {
            // Each word fills four bytes, lowest first, so four words make up the sixteen.
            const std::uint32_t word = device();
            for (std::size_t j = 0; j < 4; ++j) bits[i + j] = static_cast<unsigned char>(word >> (8 * j));
        }
    }
    static const char* hex = "0123456789abcdef";
    std::string key;
    key.reserve(2 * sizeof bits);
    for (unsigned char byte : bits) {
        // High half first: byte 0xAF becomes "af".
        key += hex[byte >> 4];
        key += hex[byte & 0xF];
    }
    g_made = Saturate::wideAdd(keysMade(), 1);
    if (store().hasKey(kMadeKey)) store().setInt64(kMadeKey, g_made);
    // Taken after counting, so the key's serial includes itself: the first key has serial 1, and
    // none were made after it.
    if (made) *made = now();
    return key;
}

IdempotencyKey::Made IdempotencyKey::now() { return Made{engine::Clock::wallSeconds(), keysMade()}; }

void IdempotencyKey::countWhileKept(bool kept) {
    if (kept == store().hasKey(kMadeKey)) return;
    if (kept) {
        store().setInt64(kMadeKey, g_made);
    } else {
        // The count must be taken out before the entry is removed, or it would fall back to an
        // older g_made.
        g_made = store().getInt64(kMadeKey);
        store().removeKey(kMadeKey);
    }
}

bool IdempotencyKey::sendableAgain(const Made& made, std::string& why) {
    const Made current = now();
    const std::int64_t age = Saturate::wideSubtract(current.at, made.at);
    const std::int64_t after = Saturate::wideSubtract(current.serial, made.serial);
    // Seven days are 604800 s: an age of 604799 passes this test and 604800 does not.
    if (age >= kSentAgainForSeconds) {
        why = "made " + std::to_string(age) + " s ago";
    } else if (age <= -kClockSlackSeconds) {
        // A clock put back 86399 s is still accepted, 86400 s is not.
        why = "the clock stands " + std::to_string(-age) + " s before its making";
    } else if (after >= kSentAgainWithinKeys || after < 0) {
        // A negative number means the count started over since the key was made, so it can no
        // longer tell how many followed.
        why = std::to_string(after) + " keys made after it";
    } else {
        return true;
    }
    return false;
}

void IdempotencyKey::setHeader(engine::HttpRequest& request, const std::string& key) {
    // The colon is part of the comparison, so a header whose name merely begins the same way is
    // kept.
    const std::string name = std::string(kHeader) + ":";
    std::vector<std::string> lines;
    for (const std::string& line : request.headers()) {
        if (line.compare(0, name.size(), name) != 0) lines.push_back(line);
    }
    lines.push_back(name + " " + key);
    request.setHeaders(std::move(lines));
}
