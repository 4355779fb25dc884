#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <json/value.h>

// Where each member of each object inside a reply's tree is, found by object and key with one
// hash look-up instead of a walk down the object's ordered members. Built with the tree, off the
// frame (ReplyTree), and owned by the ServerReply that reads the tree: while that reply lives,
// ServerReply::member looks members of its objects up here. The index points into the tree, so it
// must not outlive it, and the tree is not changed while it lives.
//
// Members that are texts are read as numbers when the index is built (servers send most numbers
// as texts), so that a reader of numbers does not parse them on the frame.
class ReplyIndex final {
public:
    // A text member as a number, as ServerReply's readers read a text (ServerReply::numberOfText).
    struct TextNumber {
        bool number = false;  // the text holds a number
        double real = 0.0;
        int64_t integer = 0;
    };

    // Every object below the root (the root itself is left out: it moves with the tree).
    explicit ReplyIndex(const Json::Value& root);
    ReplyIndex(const ReplyIndex&) = delete;
    ReplyIndex& operator=(const ReplyIndex&) = delete;

    // The member of one of the tree's objects: true with `found` set (null when the object has no
    // such member) and `number` set to the member's reading when it is a text (else null); false
    // when the object is not one of the tree's.
    bool find(const Json::Value& object, std::string_view key, const Json::Value*& found,
              const TextNumber*& number) const;

    // The indexes of the replies being read on this thread, newest first; ServerReply keeps it.
    static void activate(const ReplyIndex* index);
    static void deactivate(const ReplyIndex* index);
    // The member as the active indexes know it; false when none knows the object.
    static bool lookUp(const Json::Value& object, std::string_view key, const Json::Value*& found,
                       const TextNumber*& number);
    static bool lookUp(const Json::Value& object, std::string_view key, const Json::Value*& found);

private:
    static constexpr uint32_t kOwnEntry = 0xFFFFFFFFu;  // size of an object's own entry
    static constexpr uint32_t kNoNumber = 0xFFFFFFFFu;

    struct Slot {
        const Json::Value* object = nullptr;  // null: an empty slot
        const char* name = nullptr;
        const Json::Value* value = nullptr;
        uint32_t size = 0;                    // kOwnEntry: the object's own entry
        uint32_t number = kNoNumber;          // the member's reading in m_numbers, when a text
        uint32_t tag = 0;                     // low bits of the hash: most other keys differ here
    };

    void add(const Json::Value& node);
    void insert(const Json::Value* object, const char* name, uint32_t size, const Json::Value* value);
    const Slot* slotOf(const Json::Value* object, const char* name, uint32_t size) const;
    // The entry's hash: its top bits give the position, its low bits the tag.
    static uint64_t hashOf(const Json::Value* object, const char* name, uint32_t size);
    bool knows(const Json::Value* object) const;

    std::vector<Slot> m_slots;  // open addressing, a power of two long, at most a quarter full
    std::vector<TextNumber> m_numbers;
    unsigned m_shift = 64;      // a hash's top bits give its position
    // The next older active index on this thread.
    mutable const ReplyIndex* m_older = nullptr;
};
