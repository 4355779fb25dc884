#pragma once

#include <cstdint>
#include <type_traits>

#include "chat/Object.h"

namespace ExitGames::Common {

// A typed view of an Object: getDataCopy() gives the value when the Object holds that kind, else
// the kind's empty value.
template <typename T>
class ValueObject final : public Object {
    static_assert(std::is_same_v<T, JString> || std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                      std::is_same_v<T, int64_t> || std::is_same_v<T, double>,
                  "chat values are texts, bools and numbers");

public:
    ValueObject(const T& value) : Object(value) {}
    ValueObject(const Object& object) : Object(object) {}

    T getDataCopy() const {
        if constexpr (std::is_same_v<T, JString>) {
            return getString();
        } else if constexpr (std::is_same_v<T, bool>) {
            return getBool();
        } else if constexpr (std::is_same_v<T, double>) {
            return getType() == Type::Double ? getDouble() : 0.0;
        } else {
            return (getType() == Type::Int || getType() == Type::Int64) ? static_cast<T>(getInteger()) : T{};
        }
    }
};

}  // namespace ExitGames::Common
