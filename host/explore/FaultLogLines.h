#pragma once

#include <string_view>

// The engine and game log lines that tell of a fault, whatever screen writes them: a text the
// table lacks, a node added twice, an index out of range. The explorer stops at the first.
class FaultLogLines final {
public:
    enum class Kind { None, Fault, UnresolvedText };

    static Kind of(std::string_view line);
};
