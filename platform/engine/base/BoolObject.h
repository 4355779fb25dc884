#pragma once

#include "engine/base/Ref.h"

namespace engine {

// A truth value held in a container (what the JSON converter makes of true and false).
class BoolObject final : public Ref {
public:
    static BoolObject* create(bool value);
    bool getValue() const { return m_value; }

private:
    explicit BoolObject(bool value) : m_value(value) {}
    bool m_value;
};

}  // namespace engine
