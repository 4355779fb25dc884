/*
 * Keeps one sending per user index and compares the whole request text, so a difference in method,
 * path or form makes it a new request.
 */
#include "RepeatMemo.h"

namespace gameserver {

std::string RepeatMemo::key(const std::string& method, const std::string& path, const std::string& form) {
    return method + " " + path + "?" + form;
}

std::optional<RepeatMemo::Answer> RepeatMemo::repeatOf(int userIndex, const std::string& method,
    const std::string& path, const std::string& form) const {
    auto it = m_last.find(userIndex);
    if (it == m_last.end() || it->second.request != key(method, path, form)) return std::nullopt;
    return it->second.answer;
}

void RepeatMemo::remember(int userIndex, const std::string& method, const std::string& path,
    const std::string& form, Answer answer) {
    // Replaces the account's earlier sending, which from then on is no longer recognised as a
    // repeat.
    m_last[userIndex] = Sending{key(method, path, form), std::move(answer)};
}

void RepeatMemo::forget(int userIndex) { m_last.erase(userIndex); }

}  // namespace gameserver
