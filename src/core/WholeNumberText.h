#pragma once

#include <string>

// A value rounded to a whole number and written as "%.0f" writes it (ties to the even one,
// "-0" for a negative zero, "inf" and "nan" as they are), without going through printf, whose
// floating-point path costs more than the rest of a balance's text.
class WholeNumberText final {
public:
    static std::string of(double value);

    WholeNumberText() = delete;
};
