/*
 * Keeps the last parsed word list together with the text it came from, so that the same text is
 * not parsed twice in a row. readAhead fills this one entry from the background loader, and of
 * answers from it or replaces it. The mutex covers only the access to the entry; parsing runs
 * outside it, so neither thread waits for the other's parse.
 */
#include "lobby/ChatFilter.h"

#include <mutex>
#include <utility>
#include <vector>

#include <json/reader.h>

#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/FileBytes.h"
#include "engine/resources/FileUtils.h"

namespace {

const char* const kFile = "filter.json";

struct Parsed {
    std::string text;
    ChatFilter::Words words;
};

std::mutex g_mutex;
Parsed g_parsed;

Parsed parse(std::string text) {
    Parsed made;
    Json::Value root;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // The root must be an object, because JsonCpp does not allow looking up a name in an array or
    // a number.
    made.words.readable = reader->parse(text.data(), text.data() + text.size(), &root, &errors) && root.isObject();
    if (made.words.readable) {
        // A missing "text" yields a null value here, so the file still counts as readable but has
        // no list.
        Json::Value& group = root["text"];
        if (group.isObject() && group["chattingTextFilter"].isArray())
            made.words.list = std::make_shared<const Json::Value>(std::move(group["chattingTextFilter"]));
    }
    // Moved only after the parse, since the reader works on pointers into this string.
    made.text = std::move(text);
    return made;
}

}  // namespace

void ChatFilter::readAhead() {
    engine::BackgroundLoader::getInstance().post([] {
        // Read without the file utilities' log line: a failure here is met again on the frame.
        const std::string path = engine::FileUtils::getInstance().fullPathForFilename(kFile);
        if (path.empty()) return;
        std::vector<uint8_t> bytes;
        std::string error;
        if (!engine::FileBytes::read(path, bytes, error) || bytes.empty()) return;
        Parsed made = parse(std::string(bytes.begin(), bytes.end()));
        std::lock_guard<std::mutex> lock(g_mutex);
        g_parsed = std::move(made);
    });
}

ChatFilter::Words ChatFilter::of(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // An unreadable text is remembered too, so it is not parsed again while it stays the same.
        if (!g_parsed.text.empty() && g_parsed.text == text) return g_parsed.words;
    }
    Parsed made = parse(text);
    // Copied before the move below empties the entry; the copy shares the list, which therefore
    // outlives a later replacement.
    const Words words = made.words;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_parsed = std::move(made);
    return words;
}
