/*
 * Looks a text up on first use and answers from its maps afterwards; the returned references last
 * as long as this object, since map entries do not move and none are erased.
 */
#include "ui/ScreenTexts.h"

#include "core/GameManager.h"

const std::string& ScreenTexts::of(const std::string& key) {
    auto it = m_byKey.find(key);
    if (it == m_byKey.end()) it = m_byKey.emplace(key, GameManager::getInstance()->getLanguageString(key)).first;
    return it->second;
}

const std::string& ScreenTexts::of(int number) {
    auto it = m_byNumber.find(number);
    if (it == m_byNumber.end()) {
        it = m_byNumber.emplace(number, GameManager::getInstance()->getLanguageString("globalstr" + std::to_string(number)))
                 .first;
    }
    return it->second;
}
