/*
 * Creates autoreleased text objects, which a caller must retain to keep, and reads numbers from
 * their leading characters.
 */
#include "engine/base/StringObject.h"

#include <cstdlib>

namespace engine {

StringObject* StringObject::create(std::string text) {
    auto* s = new StringObject(std::move(text));
    s->autorelease();
    return s;
}

int StringObject::intValue() const { return std::atoi(m_text.c_str()); }
double StringObject::doubleValue() const { return std::strtod(m_text.c_str(), nullptr); }

}  // namespace engine
