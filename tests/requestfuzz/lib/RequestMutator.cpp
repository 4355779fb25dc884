#include "RequestMutator.h"

#include <vector>

namespace requestfuzz {

namespace {

bool isInteger(const std::string& text) {
    if (text.empty() || text.size() > 20) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// The separator of a joined list ("_" of uids, "," of rewards), or 0 for a single value.
char separatorOf(const std::string& text) {
    if (text.find(',') != std::string::npos) return ',';
    if (text.find('_') != std::string::npos && isInteger(text.substr(0, text.find('_')))) return '_';
    return 0;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    parts.push_back(part);
    return parts;
}

std::string join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? std::string(1, separator) : "") + parts[i];
    return text;
}

constexpr const char* kEnds[] = {"2147483647", "-2147483648", "2147483648", "4294967295", "9223372036854775807",
                                 "-9223372036854775808", "99999999999999999999"};

}  // namespace

int RequestMutator::roll(int low, int high) {
    return low + static_cast<int>(m_random() % static_cast<std::uint64_t>(high - low + 1));
}

std::string RequestMutator::value(const std::string& value, std::string& how) {
    const char separator = separatorOf(value);
    if (separator && roll(0, 2) == 0) {
        std::vector<std::string> parts = split(value, separator);
        const std::size_t at = static_cast<std::size_t>(roll(0, static_cast<int>(parts.size()) - 1));
        if (roll(0, 1) == 0) {
            parts.insert(parts.begin() + static_cast<long>(at), parts[at]);
            how = "an entry doubled";
        } else {
            parts.erase(parts.begin() + static_cast<long>(at));
            how = "an entry dropped";
        }
        return join(parts, separator);
    }
    if (separator) {
        // One entry's number changed in place.
        std::vector<std::string> parts = split(value, separator);
        const std::size_t at = static_cast<std::size_t>(roll(0, static_cast<int>(parts.size()) - 1));
        std::string inner;
        parts[at] = this->value(parts[at], inner);
        how = "entry " + std::to_string(at + 1) + " " + inner;
        return join(parts, separator);
    }
    if (isInteger(value)) {
        const long long n = value.size() < 19 ? std::stoll(value) : 0;
        switch (roll(0, 7)) {
        case 7: {
            // The same number written otherwise: a sign, a leading zero, a space, a fraction,
            // an exponent, hexadecimal.
            static constexpr const char* kForms[] = {"+", "0", " ", "", "", "0x"};
            static constexpr const char* kTails[] = {"", "", "", ".5", "e3", ""};
            const int form = roll(0, 5);
            how = "written as \"" + std::string(kForms[form]) + value + kTails[form] + "\"";
            return kForms[form] + value + kTails[form];
        }
        case 0:
            how = "shifted by +1";
            return std::to_string(n + 1);
        case 1:
            how = "shifted by -1";
            return std::to_string(n - 1);
        case 2:
            how = "set to 0";
            return "0";
        case 3:
            how = "set to -1";
            return "-1";
        case 4:
            how = "set to a large number";
            return std::to_string(n * 1000 + 999);
        default: {
            const std::string end = kEnds[roll(0, static_cast<int>(std::size(kEnds)) - 1)];
            how = "set to " + end;
            return end;
        }
        }
    }
    switch (roll(0, 3)) {
    case 0:
        how = "emptied";
        return "";
    case 1:
        how = "stretched";
        return value + std::string(64, 'x');
    case 2:
        how = "given a byte that is no UTF-8";
        return value + "\xFF";
    default:
        how = "set to a number";
        return "1";
    }
}

void RequestMutator::values(FuzzStep& step) {
    if (step.params.empty()) {
        step.params.emplace_back("code", std::to_string(roll(-1, 40)));
        step.note = "a value it does not name added";
        return;
    }
    const std::size_t at = static_cast<std::size_t>(roll(0, static_cast<int>(step.params.size()) - 1));
    auto& [key, value] = step.params[at];
    switch (roll(0, 9)) {
    case 0:
        step.note = "\"" + key + "\" dropped";
        step.params.erase(step.params.begin() + static_cast<long>(at));
        return;
    case 1: {
        std::string how;
        const std::string other = this->value(value, how);
        step.note = "\"" + key + "\" named twice, the second " + how;
        step.params.emplace_back(key, other);
        return;
    }
    case 2:
        if (key == "code" || key == "vspure" || key == "step" || key == "category" || key == "grade") {
            value = std::to_string(roll(0, 1) == 0 ? roll(-3, 0) : roll(11, 250));
            step.note = "\"" + key + "\" out of range";
            return;
        }
        [[fallthrough]];
    default: {
        std::string how;
        value = this->value(value, how);
        step.note = "\"" + key + "\" " + how;
        return;
    }
    }
}

void RequestMutator::frame(FuzzStep& step) {
    static constexpr Frame kFrames[] = {Frame::OtherAccount, Frame::StaleStamp, Frame::NoAccount, Frame::OtherServer};
    static constexpr const char* kNotes[] = {"framed for another account", "with a stale login stamp",
                                             "framed for no account", "framed for another server"};
    const int i = roll(0, 3);
    step.frame = kFrames[i];
    step.note = kNotes[i];
}

std::int64_t RequestMutator::advance(std::int64_t now, std::string& how) {
    constexpr std::int64_t kDay = 86400;
    const std::int64_t dayTime = ((now % kDay) + kDay) % kDay;
    switch (roll(0, 5)) {
    case 0:
        how = "a day later";
        return kDay;
    case 1: {
        // Just across one of the resets the game names: midnight, 04:00 or noon (UTC).
        static constexpr std::int64_t kHours[] = {0, 4, 12};
        const std::int64_t hour = kHours[roll(0, 2)] * 3600;
        const std::int64_t to = (hour - dayTime + kDay) % kDay;
        const std::int64_t side = roll(0, 1) == 0 ? -1 : 1;
        how = "to " + std::to_string(hour / 3600) + ":00 " + (side < 0 ? "less" : "and") + " a second";
        return std::max<std::int64_t>(1, to + side);
    }
    case 2:
        how = "31 minutes later";
        return 31 * 60;
    case 3:
        how = "two hours later";
        return 2 * 3600 + roll(0, 60);
    default:
        how = "a while later";
        return roll(1, 900);
    }
}

}  // namespace requestfuzz
