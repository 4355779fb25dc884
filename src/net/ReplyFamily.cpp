/*
 * Counts down the members not yet found as keys are read, so a family of hundreds of keys costs
 * look-ups only until the object's last member turns up; a value that is no object starts at zero
 * and yields fallbacks alone.
 */
#include "net/ReplyFamily.h"

#include "net/NumberedKey.h"
#include "net/ServerReply.h"

ReplyFamily::ReplyFamily(const Json::Value& object)
    : m_object(object), m_unread(object.isObject() ? object.size() : 0) {}

int ReplyFamily::intOf(std::string_view key, int fallback) {
    if (m_unread == 0) return fallback;
    bool present = false;
    const int value = ServerReply::intOf(m_object, key, fallback, present);
    if (present) --m_unread;
    return value;
}

int ReplyFamily::intOfNumbered(std::string_view stem, int number, bool zeroBelowTen, int fallback) {
    if (m_unread == 0) return fallback;
    return intOf(NumberedKey(stem, number, zeroBelowTen), fallback);
}
