/*
 * Turns the text of an input script into ScriptLine records, one for each line that holds more
 * than blanks or a comment. The parse that takes values does the work in a fixed order: cut off a
 * quoted typed text, drop the comment, put in the values, read the frame and the command word,
 * then read what follows as the command's row in kCommands asks. Blocks after the switch split or
 * check single kinds further. A failure empties the list and names its line, so a caller gets a
 * whole script or nothing. No state outlives a call.
 */
#include "InputScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <sstream>

#include "host/JavaSignature.h"

namespace {

// One row of the command table: `argument` picks the branch of parse's switch that reads what
// stands after the word, before any check that belongs to the kind alone.
struct Command {
    const char* word;
    ScriptLine::Kind kind;
    enum { None, Point, Text, Count } argument;
};

// Two rows share Kind::Restart, and commandName returns the first match, so "restart" has to stay
// above "reinstall" for messages to print it.
constexpr Command kCommands[] = {
    {"touch", ScriptLine::Kind::Touch, Command::Point},
    {"down", ScriptLine::Kind::Down, Command::Point},
    {"move", ScriptLine::Kind::Move, Command::Point},
    {"up", ScriptLine::Kind::Up, Command::Point},
    {"tap-text", ScriptLine::Kind::TapText, Command::Text},
    {"tap-text-of", ScriptLine::Kind::TapTextOf, Command::Text},
    {"tap-picture", ScriptLine::Kind::TapPicture, Command::Text},
    {"type", ScriptLine::Kind::Type, Command::Text},
    {"key", ScriptLine::Kind::Key, Command::Text},
    {"delete", ScriptLine::Kind::Delete, Command::Count},
    {"wait-scene", ScriptLine::Kind::WaitScene, Command::Text},
    {"wait-node", ScriptLine::Kind::WaitNode, Command::Text},
    {"wait-gone", ScriptLine::Kind::WaitGone, Command::Text},
    {"wait-text", ScriptLine::Kind::WaitText, Command::Text},
    {"wait-text-of", ScriptLine::Kind::WaitTextOf, Command::Text},
    {"wait-picture", ScriptLine::Kind::WaitPicture, Command::Text},
    {"wait-log", ScriptLine::Kind::WaitLog, Command::Text},
    {"wait-touchable", ScriptLine::Kind::WaitTouchable, Command::None},
    {"wait-limit", ScriptLine::Kind::WaitLimit, Command::Count},
    {"native", ScriptLine::Kind::Native, Command::Text},
    {"answer", ScriptLine::Kind::Answer, Command::Text},
    {"chat", ScriptLine::Kind::Chat, Command::Text},
    {"shot", ScriptLine::Kind::Shot, Command::Text},
    {"idle", ScriptLine::Kind::Idle, Command::None},
    {"end", ScriptLine::Kind::End, Command::None},
    {"restart", ScriptLine::Kind::Restart, Command::None},
    {"reinstall", ScriptLine::Kind::Restart, Command::None},
};

// The keys a script can press.
constexpr const char* kKeys[] = {"back", "return"};

// The '\r' is stripped as well, so a script saved with CRLF line ends reads the same; a text of
// blanks alone becomes empty.
std::string trim(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Digits only, no sign. Nine at most keeps the value at or below 999999999, which fits even a
// 32-bit long, so strtol cannot overflow; `out` is left alone on failure.
bool frameCount(const std::string& token, long& out) {
    if (token.empty() || token.size() > 9) return false;
    for (char c : token) {
        if (c < '0' || c > '9') return false;
    }
    out = std::strtol(token.c_str(), nullptr, 10);
    return true;
}

// A text in double quotes, read as it stands between them: blanks at its ends and an empty text
// too. \" is a quote and \\ a backslash inside it; nothing may follow the closing quote.
bool quotedText(const std::string& rest, std::string& out, std::string& why) {
    out.clear();
    // Starts at 1 because rest[0] is the opening quote.
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            if (i + 1 != rest.size()) return why = "nothing may follow the closing quote", false;
            return true;
        }
        // A backslash before any other character, or at the very end, is kept as it stands: \n
        // stays two characters, while \" adds just the quote.
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            out += rest[++i];
            continue;
        }
        out += c;
    }
    return why = "the quoted text has no closing quote", false;
}

// Where the quoted text of a "type" line starts ("FRAME type \"..."), or npos.
std::size_t typedQuoteAt(const std::string& raw) {
    std::size_t at = raw.find_first_not_of(" \t");
    if (at == std::string::npos) return std::string::npos;
    at = raw.find_first_of(" \t", at);  // past the frame
    if (at == std::string::npos) return std::string::npos;
    at = raw.find_first_not_of(" \t", at);
    // For `12 type "hi"` the word starts at 3 and the quote is found at 8. A space must follow
    // "type"; with a tab there the line is read as an unquoted text.
    if (at == std::string::npos || raw.compare(at, 5, "type ") != 0) return std::string::npos;
    at = raw.find_first_not_of(" \t", at + 5);
    return at != std::string::npos && raw[at] == '"' ? at : std::string::npos;
}

bool coordinate(const std::string& token, float& out) {
    if (token.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    // The whole token has to be used up, so "12px" fails. strtod also accepts "nan" and "inf"; a
    // NaN would slip through the range comparison, hence the separate isfinite.
    if (errno != 0 || end == nullptr || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 100000.0)
        return false;
    out = static_cast<float>(value);
    return true;
}

// "native METHOD DESCRIPTOR ARG...": one word per argument, integers where the descriptor has them.
bool nativeCall(const std::string& rest, std::vector<std::string>& words, std::string& why) {
    std::istringstream in(rest);
    // Splitting at blanks means a text argument cannot hold one. words[0] is the method, words[1]
    // the descriptor, and argument i stands at words[i + 2].
    for (std::string word; in >> word;) words.push_back(word);
    if (words.size() < 2) return why = "native needs a method and its descriptor", false;
    const std::optional<host::JavaSignature> signature = host::JavaSignature::parse(words[1]);
    if (!signature) return why = "\"" + words[1] + "\" is no type descriptor", false;
    const std::vector<char>& types = signature->arguments();
    if (types.size() != words.size() - 2) return why = "native " + words[0] + " takes " + std::to_string(types.size()) + " arguments", false;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const std::string& value = words[i + 2];
        long count = 0;
        // frameCount takes no sign, so "-12" is checked as "12" and a lone "-" as an empty token,
        // which fails. The number itself is dropped; the word is handed on as text.
        const bool negative = !value.empty() && value[0] == '-';
        if (types[i] == 'I' && !frameCount(negative ? value.substr(1) : value, count))
            return why = "\"" + value + "\" is no integer", false;
        if (types[i] != 'I' && types[i] != 'S') return why = "native arguments are integers and texts", false;
    }
    return true;
}

// Each "${NAME}" or "${NAME:-DEFAULT}" of the text replaced by its value; false with why on the
// first one that has no value or no closing brace.
bool substituteValues(std::string& text, const ScriptValues& values, std::string& why) {
    // Built aside and moved into `text` only at the end, so a failure leaves the text unchanged.
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find("${"); at != std::string::npos; at = text.find("${", from)) {
        out.append(text, from, at - from);
        // The first '}' closes the name, so a default cannot contain one.
        const std::size_t close = text.find('}', at + 2);
        if (close == std::string::npos) return why = "\"${\" without its closing \"}\"", false;
        const std::string inside = text.substr(at + 2, close - at - 2);
        const std::size_t fallback = inside.find(":-");
        // In "a${N:-b}c" the inside is "N:-b" and fallback is 1, giving the name "N" and the
        // default "b": the result is "abc". Without ":-" fallback is npos and the whole inside is
        // the name.
        const std::string name = inside.substr(0, fallback);
        if (!InputScript::isValueName(name)) return why = "\"${" + inside + "}\" names no value", false;
        const auto value = values.find(name);
        // A value given as an empty text still counts as given; the default serves only a name
        // that is absent from the map.
        if (value != values.end()) {
            out += value->second;
        } else if (fallback != std::string::npos) {
            out.append(inside, fallback + 2);
        } else {
            return why = "no value for ${" + name + "}: give one with --set " + name + "=TEXT", false;
        }
        // The search goes on behind the brace in the source text, so a "${" brought in by a value
        // is not expanded again and cannot loop.
        from = close + 1;
    }
    out.append(text, from);
    text = std::move(out);
    return true;
}

}  // namespace

bool InputScript::isValueName(const std::string& name) {
    // The casts matter: isalpha and isalnum are undefined for negative char values, which bytes
    // above 127 can be.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    }
    return true;
}

const ScriptLine* InputScript::firstOf(const std::vector<ScriptLine>& lines, ScriptLine::Kind kind) {
    for (const ScriptLine& line : lines) {
        // Points into the caller's vector, so it holds only until that vector is changed or
        // destroyed.
        if (line.kind == kind) return &line;
    }
    return nullptr;
}

const char* InputScript::commandName(ScriptLine::Kind kind) {
    for (const Command& command : kCommands) {
        if (command.kind == kind) return command.word;
    }
    return "?";
}

bool InputScript::parse(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
    return parse(text, ScriptValues{}, lines, error);
}

bool InputScript::parse(const std::string& text, const ScriptValues& values, std::vector<ScriptLine>& lines,
                        std::string& error) {
    lines.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    // Returns false itself, so that callers can write `return fail(...)`.
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        lines.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages match the line numbers
        // an editor shows.
        ++number;
        // A typed text in quotes runs to the line's end, comment marks and all.
        std::string typedQuote;
        // Cut off before comments and values are handled, so a '#' in the quotes survives and a
        // value holding a quote or backslash cannot upset the unescaping.
        if (const std::size_t quote = typedQuoteAt(raw); quote != std::string::npos) {
            typedQuote = trim(raw.substr(quote));
            raw.erase(quote);
        }
        // A '#' starts a comment as a word of its own, so texts to tap may hold one ("Rank #1").
        std::size_t hash = raw.find('#');
        const auto blank = [&raw](std::size_t at) { return at >= raw.size() || raw[at] == ' ' || raw[at] == '\t' || raw[at] == '\r'; };
        // Moves on while the '#' touches other text, unless it is the first mark on the line.
        // "#note" and "5 idle # done" hold comments; in "5 tap-text Rank #1" the '#' is kept.
        while (hash != std::string::npos && !((hash == 0 || blank(hash - 1)) && blank(hash + 1)) &&
               raw.find_first_not_of(" \t") != hash)
            hash = raw.find('#', hash + 1);
        std::string content = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (content.empty()) continue;
        // Values are put in once the comment is gone: a comment may speak of "${NAME}".
        std::string why;
        if (!substituteValues(content, values, why)) return fail(why);
        // Trimmed again because a value may bring blanks to either end.
        content = trim(content);

        std::istringstream words(content);
        std::string when;
        std::string word;
        words >> when >> word;
        ScriptLine line;
        line.number = number;
        // "+30" gives relative with frame 30, "30" an absolute frame; "+" alone leaves an empty
        // number, which is refused.
        line.relative = !when.empty() && when[0] == '+';
        if (!frameCount(line.relative ? when.substr(1) : when, line.frame))
            return fail("\"" + when + "\" is neither a frame number nor +frames");
        const Command* command = nullptr;
        for (const Command& c : kCommands) {
            if (word == c.word) command = &c;
        }
        if (command == nullptr) return fail(word.empty() ? "a command is missing" : "unknown command \"" + word + "\"");
        line.kind = command->kind;
        // Both restart words have the same kind, so the word is kept in `text` for telling them
        // apart.
        if (line.kind == ScriptLine::Kind::Restart) line.text = command->word;

        std::string rest;
        std::getline(words, rest);
        rest = trim(rest);
        switch (command->argument) {
            case Command::None:
                if (!rest.empty()) return fail(std::string(command->word) + " takes nothing after it");
                break;
            case Command::Point: {
                std::istringstream coordinates(rest);
                std::string x, y, extra;
                // A missing coordinate stays empty and is refused by coordinate(); `extra` catches
                // a third word.
                coordinates >> x >> y >> extra;
                if (!coordinate(x, line.x) || !coordinate(y, line.y) || !extra.empty())
                    return fail(std::string(command->word) + " needs two coordinates");
                break;
            }
            case Command::Text:
                // Tests the raw quoted text, quotes included, so `type ""` gets here and yields an
                // empty text, where an unquoted empty one is refused.
                if (!typedQuote.empty()) {
                    // Unescape first, then substitute: values go in exactly as given.
                    if (!quotedText(typedQuote, line.text, why) || !substituteValues(line.text, values, why))
                        return fail(why);
                    break;
                }
                if (rest.empty()) return fail(std::string(command->word) + " needs a text");
                line.text = rest;
                break;
            case Command::Count:
                if (!frameCount(rest, line.count) || line.count == 0)
                    return fail(std::string(command->word) +
                                (line.kind == ScriptLine::Kind::Delete ? " needs a number of presses above 0"
                                                                        : " needs a number of frames above 0"));
                break;
        }
        if (line.kind == ScriptLine::Kind::WaitTextOf || line.kind == ScriptLine::Kind::TapTextOf) {
            std::istringstream keys(rest);
            // Each word is a key of its own; `text` still holds them all as written.
            for (std::string key; keys >> key;) line.words.push_back(key);
        }
        if (line.kind == ScriptLine::Kind::Native) {
            if (!nativeCall(rest, line.words, why)) return fail(why);
        }
        if (line.kind == ScriptLine::Kind::Answer) {
            // `rest` is trimmed, so a blank in it means a text follows: "getName Bob Lee" gives
            // "getName" and "Bob Lee".
            const std::size_t gap = rest.find_first_of(" \t");
            if (gap == std::string::npos) return fail("answer needs a method and a text");
            line.words = {rest.substr(0, gap), trim(rest.substr(gap))};
        }
        if (line.kind == ScriptLine::Kind::Chat) {
            std::istringstream parts(rest);
            parts >> line.channel >> line.sender;
            // The switch put the whole rest here. With "world bob" the stream is already at its
            // end and getline leaves its target untouched, so without clearing, the missing
            // message would go unnoticed.
            line.text.clear();
            std::getline(parts, line.text);
            line.text = trim(line.text);
            if (line.sender.empty() || line.text.empty()) return fail("chat needs a channel, a sender and a message");
        }
        // A shot's name is a file's name in the shots' folder, never a way out of it.
        if (line.kind == ScriptLine::Kind::Shot &&
            (line.text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") !=
                 std::string::npos ||
             line.text[0] == '.'))
            return fail("a shot's name is letters, digits, '.', '-' and '_', not beginning with '.'");
        if (line.kind == ScriptLine::Kind::Key) {
            bool known = false;
            // The match is exact, upper and lower case included.
            for (const char* key : kKeys) known = known || line.text == key;
            if (!known) return fail("unknown key \"" + line.text + "\"");
        }
        lines.push_back(std::move(line));
    }
    // A script without commands succeeds with an empty list.
    return true;
}
