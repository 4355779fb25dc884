#include "FuzzScript.h"

#include <cctype>
#include <sstream>

#include "net/FormParams.h"

namespace requestfuzz {

namespace {

struct FrameName {
    Frame frame;
    const char* name;
};

constexpr FrameName kFrames[] = {
    {Frame::OtherAccount, "other-account"},
    {Frame::StaleStamp, "stale-stamp"},
    {Frame::NoAccount, "no-account"},
    {Frame::OtherServer, "other-server"},
};

std::optional<long long> number(const std::string& text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// As the game encodes a form's value (a blank a "+"), so that a script's line holds no blank.
std::string FuzzScript::encode(const std::string& value) { return ::FormParams::encode(value); }

std::optional<std::string> FuzzScript::decode(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out.push_back(value[i] == '+' ? ' ' : value[i]);
            continue;
        }
        if (i + 2 >= value.size()) return std::nullopt;
        int high = std::isxdigit(static_cast<unsigned char>(value[i + 1])) ? std::stoi(value.substr(i + 1, 1), nullptr, 16) : -1;
        int low = std::isxdigit(static_cast<unsigned char>(value[i + 2])) ? std::stoi(value.substr(i + 2, 1), nullptr, 16) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

std::string FuzzScript::printStep(const FuzzStep& step) {
    std::string form;
    for (const auto& [key, value] : step.params) form += (form.empty() ? "" : "&") + encode(key) + "=" + encode(value);
    std::string line = std::to_string(step.actor) + " +" + std::to_string(step.advance) + " " + step.method + " " +
                       step.page + " " + (form.empty() ? "-" : form);
    for (const FrameName& f : kFrames) {
        if (f.frame == step.frame) line += std::string(" frame=") + f.name;
    }
    if (step.resendOf >= 0) line += " again=" + std::to_string(step.resendOf);
    if (!step.note.empty()) line += "  # " + step.note;
    return line;
}

std::string FuzzScript::print(const std::vector<FuzzStep>& steps) {
    std::string text;
    for (const FuzzStep& step : steps) text += printStep(step) + "\n";
    return text;
}

std::optional<std::vector<FuzzStep>> FuzzScript::parse(const std::string& text, std::string& error) {
    std::vector<FuzzStep> steps;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const std::size_t comment = line.find(" #");
        std::string note;
        if (comment != std::string::npos) {
            note = line.substr(comment + 2);
            while (!note.empty() && note.front() == ' ') note.erase(note.begin());
            line.erase(comment);
        }
        std::istringstream words(line);
        std::vector<std::string> word;
        for (std::string w; words >> w;) word.push_back(w);
        if (word.empty() || word[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        if (word.size() < 5) return fail("five fields at least: actor, +seconds, method, page, form");
        FuzzStep step;
        const auto actor = number(word[0]);
        const auto advance = word[1].size() > 1 && word[1][0] == '+' ? number(word[1].substr(1)) : std::nullopt;
        if (!actor || *actor > 99) return fail("no actor number: " + word[0]);
        if (!advance) return fail("no +seconds: " + word[1]);
        if (word[2] != "GET" && word[2] != "POST") return fail("no method: " + word[2]);
        if (word[3].empty() || word[3][0] != '/') return fail("no page: " + word[3]);
        step.actor = static_cast<int>(*actor);
        step.advance = *advance;
        step.method = word[2];
        step.page = word[3];
        step.note = note;
        if (word[4] != "-") {
            std::istringstream pairs(word[4]);
            for (std::string pair; std::getline(pairs, pair, '&');) {
                const std::size_t eq = pair.find('=');
                if (eq == std::string::npos) return fail("a form pair without \"=\": " + pair);
                auto key = decode(pair.substr(0, eq));
                auto value = decode(pair.substr(eq + 1));
                if (!key || !value) return fail("a form pair that does not decode: " + pair);
                step.params.emplace_back(*key, *value);
            }
        }
        for (std::size_t i = 5; i < word.size(); ++i) {
            bool known = false;
            for (const FrameName& f : kFrames) {
                if (word[i] == std::string("frame=") + f.name) {
                    step.frame = f.frame;
                    known = true;
                }
            }
            if (word[i].rfind("again=", 0) == 0) {
                const auto earlier = number(word[i].substr(6));
                if (!earlier || *earlier >= static_cast<long long>(steps.size())) return fail("again= names no earlier step");
                step.resendOf = static_cast<int>(*earlier);
                known = true;
            }
            if (!known) return fail("unknown field: " + word[i]);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace requestfuzz
