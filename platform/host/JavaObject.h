#pragma once

#include <string>

namespace host {

// An object of a host class handed to native code (the running activity, for instance). Its
// instance methods are registered on the bridge by class name.
class JavaObject final {
public:
    explicit JavaObject(std::string className) : m_className(std::move(className)) {}
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& getClassName() const { return m_className; }

private:
    std::string m_className;
};

}  // namespace host
