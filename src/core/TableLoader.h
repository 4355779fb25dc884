#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Dictionary;
}

// What the data-table managers share: reading one table document (enciphered, or plain JSON on
// the developer path), walking its groups and records in document order, and the rules by which
// a record field is read.
class TableLoader final {
public:
    struct Layout {
        const char* resource;       // the enciphered file, e.g. "Button/_plugin.txt"
        const char* developerFile;  // the plain JSON file of the developer path
        const char* banner;         // logged before the envelope on the developer path
        const char* listKey;
        const char* recordKey;
    };

    // The table's document, or null with a log line naming the file when it is missing, does not
    // decipher or is not a JSON object. GameManager::cipheredTables picks the path. The result is
    // autoreleased.
    static engine::Dictionary* loadDocument(const Layout& layout);

    // Calls `visit` for every record object, groups in order and records in order within each.
    // Answers false (with a log line) when the document does not have the table's shape: no
    // array under the list key, a group that is not an object or lacks its record array, or a
    // record that is not an object. Records visited before the fault have been visited.
    // `source` names the text in the log.
    static bool forEachRecord(engine::Dictionary* document, const Layout& layout, std::string_view source,
                              const std::function<void(engine::Dictionary*)>& visit);
    // The file the current path reads: the enciphered resource, or the developer file.
    static const char* sourceName(const Layout& layout);

    // The deciphered text of an envelope, cut after its last "}"; nothing when it does not open.
    static std::optional<std::string> decipherTableText(const std::string& envelopeText);
    // Everything up to and including the last "}"; empty text when there is none.
    static std::string cutAfterLastBrace(const std::string& text);
    // The developer path's log of an envelope: the banner, the text in pieces of at most 1000
    // characters, then the closing lines.
    static void logEnvelope(const char* banner, const std::string& envelopeText);

    // Field reading. A key that is absent, or holds a value of another kind, reads as the
    // default: integer -1, double and float 0.0, text empty, flag false. Integers are the JSON
    // number truncated toward zero, held to the 32-bit range.
    static int readInt(engine::Dictionary* record, std::string_view key);
    static double readDouble(engine::Dictionary* record, std::string_view key);
    static float readFloat(engine::Dictionary* record, std::string_view key);
    static std::string readString(engine::Dictionary* record, std::string_view key);
    static bool readBool(engine::Dictionary* record, std::string_view key);

    // One record per record object, filled by `read(record, object)`; none at all (logged) when
    // the document does not have the table's shape.
    template <typename T, typename Read>
    static std::vector<T*> buildRecords(engine::Dictionary* document, const Layout& layout, std::string_view source,
                                        Read read) {
        std::vector<T*> records;
        const bool whole = forEachRecord(document, layout, source, [&](engine::Dictionary* object) {
            T* record = new T();
            read(*record, object);
            records.push_back(record);
        });
        if (!whole) releaseAll(records);
        return records;
    }

    // A table load: clears the list, then fills it from the table's file. A file that is missing,
    // does not decipher or has the wrong shape leaves the list empty (logged).
    template <typename T, typename Read>
    static void loadTable(std::vector<T*>& list, const Layout& layout, Read read) {
        releaseAll(list);
        engine::Dictionary* document = loadDocument(layout);
        if (document) list = buildRecords<T>(document, layout, sourceName(layout), read);
    }

    // Drops the table's reference to every record and empties the list.
    template <typename T>
    static void releaseAll(std::vector<T*>& list) {
        std::vector<T*> old;
        old.swap(list);
        for (T* record : old) record->release();
    }
};
