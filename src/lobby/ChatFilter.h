#pragma once

#include <memory>
#include <string>

#include <json/value.h>

// The chat's word list, the "chattingTextFilter" array of "filter.json". The town opens the chat
// on every entry: the file's text is parsed again only when it changed. The first parse can be
// made on the background loader ahead of the first town; a chat that finds the file changed since
// (or the parse not done yet) parses it on its own frame.
class ChatFilter final {
public:
    struct Words {
        bool readable = false;                      // the file parsed into an object
        std::shared_ptr<const Json::Value> list;    // the array, or null when there is none
    };

    // Reads and parses the file on the background loader.
    static void readAhead();
    // The words of the file whose text is `text` (not empty).
    static Words of(const std::string& text);
};
