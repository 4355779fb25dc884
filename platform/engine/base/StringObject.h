#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A text held in a container (what the JSON converter makes of a JSON string).
class StringObject final : public Ref {
public:
    static StringObject* create(std::string text);
    const std::string& getString() const { return m_text; }
    const char* getCString() const { return m_text.c_str(); }
    int intValue() const;
    double doubleValue() const;

private:
    explicit StringObject(std::string text) : m_text(std::move(text)) {}
    std::string m_text;
};

}  // namespace engine
