#pragma once

#include "engine/base/Ref.h"

namespace engine {

// An integer held in a container (what the JSON converter makes of a whole JSON number).
class IntegerObject final : public Ref {
public:
    static IntegerObject* create(int value);
    int getValue() const { return m_value; }

private:
    explicit IntegerObject(int value) : m_value(value) {}
    int m_value;
};

}  // namespace engine
