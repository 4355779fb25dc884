#pragma once

#include <string>
#include <vector>

#include "engine/base/CreateNode.h"

namespace testsupport {

// Any node class that writes its name into a list when it is freed.
template <typename Base>
class Counted : public Base {
public:
    static Counted* make(const std::string& name, std::vector<std::string>& freed) {
        auto* node = engine::createNode<Counted>();
        node->count(name, freed);
        return node;
    }
    ~Counted() override { m_freed->push_back(m_name); }

protected:
    void count(const std::string& name, std::vector<std::string>& freed) {
        m_name = name;
        m_freed = &freed;
    }
    const std::string& name() const { return m_name; }
    std::vector<std::string>& freedList() const { return *m_freed; }

private:
    std::string m_name;
    std::vector<std::string>* m_freed = nullptr;
};

}  // namespace testsupport
