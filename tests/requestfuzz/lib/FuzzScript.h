#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FuzzStep.h"

namespace requestfuzz {

// A sequence of steps as text a test can replay (`thornveil-request-fuzz --replay FILE`, or
// `FuzzScript::parse` and `FuzzWorld::send` in a test), one step a line:
//
//     <actor> +<seconds> <method> <page> <form or -> [frame=<how>] [again=<step>]  # note
//
// the form's values encoded as a form is, "frame" one of other-account, stale-stamp,
// no-account, other-server, and "again" the number (from 0) of the earlier step whose request
// this one sends again with its idempotency key. Lines starting with "#" and empty lines are
// comments.
class FuzzScript final {
public:
    static std::string print(const std::vector<FuzzStep>& steps);
    static std::string printStep(const FuzzStep& step);
    // The steps of a text, or nothing with `error` naming the line that does not read.
    static std::optional<std::vector<FuzzStep>> parse(const std::string& text, std::string& error);

    // A form's value encoded and decoded ("+" a blank, "%XX" a byte).
    static std::string encode(const std::string& value);
    static std::optional<std::string> decode(const std::string& value);
};

}  // namespace requestfuzz
