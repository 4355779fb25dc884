/*
 * Keeps a short list of marks in the settings store: a count under one key and the marks under
 * numbered keys from 0. Each change reads the whole list through ids, edits that copy and writes
 * it back through store. The slots therefore stay in the order the marks were added, oldest first.
 */
#include "net/ClaimedPlatformMail.h"

#include <algorithm>

#include "engine/storage/SettingsStore.h"

namespace {

constexpr const char* kCountKey = "savorvelclaimedcount";
// The slot number follows directly, so the first mark lies under "savorvelclaimed0". The count key
// shares the prefix but goes on with a letter, so no slot can overwrite it.
constexpr const char* kIdKey = "savorvelclaimed";
// More claims than this waiting for their delete are not kept: the oldest goes first.
constexpr std::size_t kLimit = 99;

std::string idKey(std::size_t i) { return kIdKey + std::to_string(i); }

// The marks of mails without an id begin with a control character, which no id the platform
// hands out holds.
constexpr char kWithoutId = '\x1f';

}  // namespace

std::string ClaimedPlatformMail::markOf(const std::string& mailId, const std::string& item, int place) {
    if (!mailId.empty()) return mailId;
    // The place keeps two mails with the same item apart: the second one with item "gold" gets
    // control character, "2", control character, "gold".
    return std::string(1, kWithoutId) + std::to_string(place) + kWithoutId + item;
}

bool ClaimedPlatformMail::isWithoutId(const std::string& mark) { return !mark.empty() && mark.front() == kWithoutId; }

std::vector<std::string> ClaimedPlatformMail::ids() {
    const engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    // A stored count outside 0..99 is pulled into range, as a negative one would become a huge
    // size in the casts below.
    const int count = std::clamp(settings.getInt(kCountKey), 0, static_cast<int>(kLimit));
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) out.push_back(settings.getString(idKey(i)));
    return out;
}

bool ClaimedPlatformMail::holds(const std::string& mark) {
    if (mark.empty()) return false;
    const std::vector<std::string> held = ids();
    return std::find(held.begin(), held.end(), mark) != held.end();
}

void ClaimedPlatformMail::add(const std::string& mark) {
    if (mark.empty()) return;
    std::vector<std::string> held = ids();
    if (std::find(held.begin(), held.end(), mark) != held.end()) return;
    held.push_back(mark);
    // ids gives at most 99 marks, so one erase is enough.
    if (held.size() > kLimit) held.erase(held.begin());
    store(held);
}

void ClaimedPlatformMail::keepListed(const std::vector<std::string>& listed, bool complete) {
    if (!complete) return;
    std::vector<std::string> held = ids();
    // The comparison is exact, so listed must hold marks made by markOf; with bare ids, the marks
    // of mails without an id would be dropped.
    const auto gone = [&listed](const std::string& id) {
        return std::find(listed.begin(), listed.end(), id) == listed.end();
    };
    const std::size_t before = held.size();
    held.erase(std::remove_if(held.begin(), held.end(), gone), held.end());
    if (held.size() != before) store(held);
}

void ClaimedPlatformMail::store(const std::vector<std::string>& held) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    // Read before the count is overwritten: when five marks shrink to three, it tells the second
    // loop to blank slots 3 and 4.
    const int old = settings.getInt(kCountKey);
    for (std::size_t i = 0; i < held.size(); ++i) settings.setString(idKey(i), held[i]);
    for (int i = static_cast<int>(held.size()); i < old; ++i) settings.setString(idKey(static_cast<std::size_t>(i)), "");
    settings.setInt(kCountKey, static_cast<int>(held.size()));
}
