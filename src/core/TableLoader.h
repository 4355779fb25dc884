#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TableRecord.h"
#include "engine/resources/JsonConverter.h"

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

    // While one lives, the table loads of its thread read the enciphered files in the first of
    // `folders` that holds them ("Button/_library.txt" in folder + "/Button/_library.txt") and
    // decipher them with `key`, whatever the search paths, GameManager::cipheredTables and the
    // deployment settings say, and take nothing made ahead: a second reader of the game's tables
    // in the process (the local game server) keeps a copy of its own.
    class FolderScope final {
    public:
        FolderScope(std::vector<std::string> folders, std::string key);
        ~FolderScope();
        FolderScope(const FolderScope&) = delete;
        FolderScope& operator=(const FolderScope&) = delete;

        const std::vector<std::string>& folders() const { return m_folders; }
        const std::string& key() const { return m_key; }

    private:
        std::vector<std::string> m_folders;
        std::string m_key;
        const FolderScope* m_previous;
    };

    // The table's document, or null with a log line naming the file when it is missing, does not
    // decipher or is not a JSON object (no line at all when `quiet`). GameManager::cipheredTables
    // picks the path unless `ciphered` is given.
    static engine::JsonConverter::Tree loadDocument(const Layout& layout, bool quiet = false,
                                                    std::optional<bool> ciphered = std::nullopt);

    // Calls `visit` for every record object, groups in order and records in order within each.
    // Answers false (with a log line unless `quiet`) when the document does not have the table's
    // shape: no array under the list key, a group that is not an object or lacks its record array,
    // or a record that is not an object. Records visited before the fault have been visited. JSON
    // nulls in the lists are passed over. `source` names the text in the log.
    static bool forEachRecord(const cJSON* document, const Layout& layout, std::string_view source,
                              const std::function<void(const TableRecord&)>& visit, bool quiet = false);
    // The file the current path reads: the enciphered resource, or the developer file.
    static const char* sourceName(const Layout& layout);

    // The deciphered text of an envelope, cut after its last "}"; nothing when it does not open.
    static std::optional<std::string> decipherTableText(const std::string& envelopeText, bool quiet = false);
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
    // The same rules for a record read where the parser left it.
    static int readInt(const TableRecord& record, std::string_view key);
    static double readDouble(const TableRecord& record, std::string_view key);
    static float readFloat(const TableRecord& record, std::string_view key);
    static std::string readString(const TableRecord& record, std::string_view key);
    static bool readBool(const TableRecord& record, std::string_view key);

    // One record per record object, filled by `read(record, object)`; none at all (logged unless
    // `quiet`) when the document does not have the table's shape.
    template <typename T, typename Read>
    static std::vector<T*> buildRecords(const cJSON* document, const Layout& layout, std::string_view source,
                                        Read read, bool quiet = false) {
        std::vector<T*> records;
        const bool whole = forEachRecord(
            document, layout, source,
            [&](const TableRecord& object) {
                T* record = new T();
                read(*record, object);
                records.push_back(record);
            },
            quiet);
        if (!whole) releaseAll(records);
        return records;
    }

    // A table load: clears the list, then fills it from the table's file. A file that is missing,
    // does not decipher or has the wrong shape leaves the list empty (logged). Records made ahead
    // by prepareTable from the very same file and key are taken instead of reading it again; a
    // table read ahead once is read ahead again for its next load, since screens load it anew.
    template <typename T, typename Read>
    static void loadTable(std::vector<T*>& list, const Layout& layout, Read read) {
        releaseAll(list);
        if (std::shared_ptr<void> prepared = takePrepared(layout)) {
            list.swap(*std::static_pointer_cast<std::vector<T*>>(prepared));
            prepareTable<T>(layout, read);
            return;
        }
        engine::JsonConverter::Tree document = loadDocument(layout);
        if (document) list = buildRecords<T>(document.get(), layout, sourceName(layout), read);
    }

    // Reads, deciphers and parses the table's file and makes its records on the background loader,
    // for the next loadTable of the layout; a file that fails any step is left to that load, which
    // logs what it meets. Only the enciphered path is read ahead. `read` must touch nothing but
    // the record it fills.
    template <typename T, typename Read>
    static void prepareTable(const Layout& layout, Read read) {
        prepare(layout, [&layout, read](const cJSON* document) {
            auto records = std::shared_ptr<std::vector<T*>>(new std::vector<T*>(), [](std::vector<T*>* list) {
                releaseAll(*list);
                delete list;
            });
            *records = buildRecords<T>(document, layout, layout.resource, read, true);
            return records->empty() ? std::shared_ptr<void>() : std::shared_ptr<void>(records);
        });
    }
    // Drops every table made ahead and not yet taken.
    static void dropPrepared();

    // Drops the table's reference to every record and empties the list.
    template <typename T>
    static void releaseAll(std::vector<T*>& list) {
        std::vector<T*> old;
        old.swap(list);
        for (T* record : old) record->release();
    }

private:
    // Reads, deciphers and parses the layout's file on the background loader, then keeps what
    // `build` makes of the document with the file text and key it came from. Records do not depend
    // on when they are made, only on that text and key.
    static void prepare(const Layout& layout, std::function<std::shared_ptr<void>(const cJSON*)> build);
    // The records kept for the layout when its file still holds the text they were made from.
    static std::shared_ptr<void> takePrepared(const Layout& layout);
};
