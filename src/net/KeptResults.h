#pragma once

#include <string>

#include "net/IdempotencyKey.h"

// The reports the game server has not acknowledged: a battle's end (the request of a result
// code) and a coupon's grant. A report is kept in the settings store ("savkeptresults") from its
// first sending, with its page, its body and its idempotency key, until an answer of it has been
// read; its runner meanwhile re-sends it with that key, under the reload popup once it gave up.
// One still kept when the app ended (the player left it under the reload popup) goes out again,
// with its key, ahead of the next start's full load, and at every start after that until the
// server answers it: the server answers a report it applied as its first sending, and applies
// one it never received. Its key's re-send bound (IdempotencyKey) holds here too: a report past
// it is let go of, logged, and the device keeps what the failure left it.
//
// A report keeps its page, not its address: it goes to the game server the device talks to when
// it goes out again, the one the player is signed in to, never to the host of its first sending.
//
// The session's login stamp ("uniid") is a credential: it is not kept, and a report sent again
// carries the stamp of the session that sends it. A report of another account or server than the
// one signed in waits for that one.
class KeptResults final {
public:
    // The settings key of the kept reports.
    static constexpr const char* kStoreKey = "savkeptresults";
    // At most this many are kept, read or written; the oldest goes first (logged).
    static constexpr int kMostKept = 16;

    // Whether the requests of a request code are reports kept until answered.
    static bool isResult(int code);

    // A report of that code goes out (the first sending and every re-send, with the key it carries
    // and when that key was made), to its address.
    static void keep(int code, const std::string& key, const IdempotencyKey::Made& made, const std::string& url,
                     const std::string& body);
    // An answer of the report of this key was read: it is no longer kept.
    static void answered(const std::string& key);
    // Reports kept now.
    static int count();

    // Sends every kept report of the signed-in account again, each with its key and the login
    // stamp of this session, on the HTTP client's one queue: ahead of whatever is sent after it.
    // An answered one is let go of; one that fails again stays for the next start (a re-send of
    // the load sends it once more, with the same key). Outside every wait: the screen that fires
    // this waits for its own requests only. The kept coupon check follows (KeptCoupon).
    static void sendAgain();

    // A coupon's grant of that many diamonds, reported now outside every runner: kept as a report
    // of its own (a fresh key) and sent, its answer read after the replies paced before it. Its
    // answer adds the diamonds on the device, as the settings popup's own report does.
    static void reportCouponGrant(int diamonds);

    // The body without its login stamp, as it is kept; and with the stamp of this session.
    static std::string withoutStamp(const std::string& body);
    static std::string withStamp(const std::string& body, long long stamp);

    KeptResults() = delete;
};
