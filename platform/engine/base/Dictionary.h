#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Text keys to reference-counted objects; it keeps a reference to each value. Keys keep the
// order in which they were first set, so a walk over a converted JSON object is repeatable.
class Dictionary final : public Ref {
public:
    static Dictionary* create();

    void setObject(Ref* object, const std::string& key);
    Ref* objectForKey(std::string_view key) const;  // null when absent
    void removeObjectForKey(std::string_view key);
    std::size_t count() const { return m_map.size(); }
    const std::vector<std::string>& allKeys() const { return m_keys; }

private:
    Dictionary() = default;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, RefPtr<Ref>, Hash, std::equal_to<>> m_map;
    std::vector<std::string> m_keys;
};

}  // namespace engine
