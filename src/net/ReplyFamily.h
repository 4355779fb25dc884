#pragma once

#include <string_view>

#include <json/value.h>

// The members of one reply object read by distinct keys, a numbered family mostly ("gearindex0"
// to "gearindex199"): replies name a few entries of families that readers read by the hundred.
// Once as many keys have been found as the object has members, every later key is known to be
// missing and reads as its fallback without a look-up. Each key is asked at most once.
class ReplyFamily final {
public:
    explicit ReplyFamily(const Json::Value& object);

    // What ServerReply::intOf answers for the object's member.
    int intOf(std::string_view key, int fallback = 0);
    // The same for the member NumberedKey(stem, number, zeroBelowTen) names; the key is made only
    // while members are left to find.
    int intOfNumbered(std::string_view stem, int number, bool zeroBelowTen, int fallback = 0);

private:
    const Json::Value& m_object;
    Json::ArrayIndex m_unread;  // members not found yet
};
