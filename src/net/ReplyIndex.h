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
class ReplyIndex final {
public:
    // Every object below the root (the root itself is left out: it moves with the tree).
    explicit ReplyIndex(const Json::Value& root);

    // The member of one of the tree's objects: true with `found` set (null when the object has no
    // such member); false when the object is not one of the tree's.
    bool find(const Json::Value& object, std::string_view key, const Json::Value*& found) const;

    // The indexes of the replies being read on this thread, newest last; ServerReply keeps it.
    static void activate(const ReplyIndex* index);
    static void deactivate(const ReplyIndex* index);
    // The member as the active indexes know it; false when none knows the object.
    static bool lookUp(const Json::Value& object, std::string_view key, const Json::Value*& found);

private:
    struct Slot {
        const Json::Value* object = nullptr;  // null: an empty slot
        const char* name = nullptr;           // null: the object's own entry
        std::size_t size = 0;
        const Json::Value* value = nullptr;
    };

    void add(const Json::Value& node);
    void insert(const Json::Value* object, const char* name, std::size_t size, const Json::Value* value);
    const Slot* slotOf(const Json::Value* object, const char* name, std::size_t size) const;
    static std::size_t hashOf(const Json::Value* object, const char* name, std::size_t size);

    std::vector<Slot> m_slots;  // open addressing, a power of two long, at most half full
};
