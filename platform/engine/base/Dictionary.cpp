/*
 * Keeps a hash map and a key list in step: a new key enters both, replacing a value leaves the key
 * in its place, and a removal searches the list, so its cost grows with the number of keys.
 */
#include "engine/base/Dictionary.h"

#include <algorithm>

namespace engine {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    auto [it, inserted] = m_map.try_emplace(key, object);
    if (inserted)
        m_keys.push_back(key);
    else
        it->second = object;
}

Ref* Dictionary::objectForKey(std::string_view key) const {
    auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : it->second.get();
}

void Dictionary::removeObjectForKey(std::string_view key) {
    auto it = m_map.find(key);
    if (it == m_map.end()) return;
    m_map.erase(it);
    m_keys.erase(std::find(m_keys.begin(), m_keys.end(), key));
}

}  // namespace engine
