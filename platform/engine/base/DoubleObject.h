#pragma once

#include "engine/base/Ref.h"

namespace engine {

// A floating-point number held in a container (what the JSON converter makes of a JSON number).
class DoubleObject final : public Ref {
public:
    static DoubleObject* create(double value);
    double getValue() const { return m_value; }

private:
    explicit DoubleObject(double value) : m_value(value) {}
    double m_value;
};

}  // namespace engine
