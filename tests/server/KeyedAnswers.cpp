/*
 * Keeps answers in a map and their keys in a queue, oldest first, and lets stale ones go before
 * each lookup and each store.
 */
#include "KeyedAnswers.h"

namespace gameserver {

std::optional<KeyedAnswers::Answer> KeyedAnswers::find(const std::string& key, std::int64_t now) {
    dropOld(now);
    auto it = m_answers.find(key);
    if (it == m_answers.end()) return std::nullopt;
    return it->second.answer;
}

void KeyedAnswers::keep(const std::string& key, Answer answer, std::int64_t now) {
    dropOld(now);
    auto [it, made] = m_answers.insert_or_assign(key, Kept{std::move(answer), now});
    // A key kept again gets a new time but keeps its place, so the queue holds it only once.
    if (made) m_order.push_back(key);
    while (m_answers.size() > m_most && !m_order.empty()) {
        m_answers.erase(m_order.front());
        m_order.pop_front();
    }
}

void KeyedAnswers::dropOld(std::int64_t now) {
    while (!m_order.empty()) {
        auto it = m_answers.find(m_order.front());
        if (it != m_answers.end() && now - it->second.at < kKeptForSeconds) break;
        if (it != m_answers.end()) m_answers.erase(it);
        m_order.pop_front();
    }
}

}  // namespace gameserver
