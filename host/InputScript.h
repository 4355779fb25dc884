#pragma once

#include <map>
#include <string>
#include <vector>

// A script of what a player does, line by line: when (an absolute frame, or a number of frames
// after the line before it was done), then one command. The format is in the host's help text.
struct ScriptLine {
    enum class Kind {
        Touch,
        Down,
        Move,
        Up,
        TapText,
        TapTextOf,  // a tap on the label showing a key's text in the device's language
        TapPicture,
        Type,
        Key,
        Delete,   // the on-screen keyboard's delete key, `count` times
        WaitScene,
        WaitNode,
        WaitGone,
        WaitText,
        WaitTextOf,
        WaitPicture,
        WaitLog,
        WaitTouchable,  // until the screen in front takes touches (host/TouchHold)
        WaitLimit,
        Native,   // the activity calls a native of the library, as a device's store or video client does
        Answer,   // the activity's text method answers a given text from now on
        Chat,
        Shot,     // the last frame drawn to a picture (host/shot)
        Idle,     // nothing: the frames before it pass
        Restart,  // the process ends here and starts again on its data folder ("reinstall": the settings store lost)
        End,
    };

    int number = 0;          // line number in the file, for messages
    bool relative = false;   // "+N": N frames after the line before was done
    long frame = 0;          // the frame, or the frames after the line before
    Kind kind = Kind::End;
    float x = 0.f;
    float y = 0.f;
    long count = 0;          // wait-limit, delete
    std::string text;        // class names, texts, picture paths, the key's name, a chat message
    std::string channel;     // chat: the channel and the other player's chat user id
    std::string sender;
    // native: the method, its type descriptor and one word per argument; answer: the method and
    // the text; wait-text-of and tap-text-of: the text keys, any one of which may be drawn.
    std::vector<std::string> words;

    bool isWait() const {
        return kind == Kind::WaitScene || kind == Kind::WaitNode || kind == Kind::WaitGone ||
               kind == Kind::WaitText || kind == Kind::WaitTextOf || kind == Kind::WaitPicture || kind == Kind::WaitLog ||
               kind == Kind::WaitTouchable;
    }
};

// The values a script's "${NAME}" stand for, given on the host's command line (--set NAME=TEXT).
using ScriptValues = std::map<std::string, std::string>;

class InputScript final {
public:
    // Reads the whole text; false with "line N: why" on the first line it cannot read. Each
    // "${NAME}" of a line stands for the value of NAME, "${NAME:-TEXT}" for TEXT when NAME has
    // none; a NAME with neither is a line it cannot read.
    static bool parse(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);
    static bool parse(const std::string& text, const ScriptValues& values, std::vector<ScriptLine>& lines,
                      std::string& error);
    // Whether a name can stand in "${NAME}": a letter or '_', then letters, digits, '_' and '-'.
    static bool isValueName(const std::string& name);
    // The first line of this kind, null when there is none.
    static const ScriptLine* firstOf(const std::vector<ScriptLine>& lines, ScriptLine::Kind kind);
    // The command word of a kind, as the script spells it.
    static const char* commandName(ScriptLine::Kind kind);
};
