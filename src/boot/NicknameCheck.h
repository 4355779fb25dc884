#pragma once

#include <string>
#include <vector>

// The device's checks of a typed nickname before the server is asked: spaces are dropped, then
// the name that will be sent is searched for special characters and for the forbidden words of
// "filter.json" (member "textFilter" of member "text"), and a change needs 300 diamonds.
class NicknameCheck final {
public:
    enum Result { PASSED, SPECIAL_CHARACTER, FORBIDDEN_WORD, DIAMONDS };

    static constexpr int kChangePrice = 300;
    // ! @ # $ % ^ & * ( ) / < > . " \ [ ]
    static constexpr const char* kSpecialCharacters = "!@#$%^&*()/<>.\"\\[]";

    // The typed text without its spaces (other white space stays): the name that is stored and sent.
    static std::string stripSpaces(const std::string& raw);
    static bool hasSpecialCharacter(const std::string& name);
    // The forbidden words of a list of "filter.json" -> "text" ("textFilter" for names); empty
    // when the file is missing, empty, not JSON or has no such list. Entries that are not texts
    // are skipped.
    static std::vector<std::string> forbiddenWords(const std::string& list = "textFilter");
    static bool hasForbiddenWord(const std::string& name, const std::vector<std::string>& words);

    // The checks in their order of precedence: a forbidden word outranks a special character,
    // too few diamonds (when counted) outrank both. `name` receives the name to send.
    static Result check(const std::string& raw, int diamonds, bool countDiamonds, std::string& name);
    // The message kind of a refusal; 0 for PASSED.
    static int alarmKind(Result result);
    // The message kind of the server's answer to a nickname code that did not take the name; 0 for
    // an answer the client has no message for.
    static int serverRefusalKind(int result);
};
