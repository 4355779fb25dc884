#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeleton/Skin.h"

using skeleton::Attachment;
using skeleton::Skin;

namespace {

Attachment named(const std::string& name, const std::string& path = "") {
    Attachment a;
    a.name = name;
    a.path = path.empty() ? name : path;
    return a;
}

// A character's skin has the same few names in many slots and many names in one: each (slot,
// name) pair is its own attachment, found again after the table has grown many times over.
TEST(Skin, FindsEachSlotAndNameItHoldsAndNothingElse) {
    Skin skin("default");
    EXPECT_EQ(skin.find(0, "head"), nullptr);  // nothing held yet

    std::vector<const Attachment*> first;
    for (int slot = 0; slot < 40; ++slot)
        for (const char* name : {"head", "arm", "weapon_long_name_past_any_inline_buffer"}) {
            skin.add(slot, named(name, std::string(name) + "#" + std::to_string(slot)));
            if (slot == 0) first.push_back(skin.find(0, name));
        }
    ASSERT_EQ(skin.size(), 120u);

    for (int slot = 0; slot < 40; ++slot)
        for (const char* name : {"head", "arm", "weapon_long_name_past_any_inline_buffer"}) {
            const Attachment* found = skin.find(slot, name);
            ASSERT_NE(found, nullptr) << slot << " " << name;
            EXPECT_EQ(found->name, name);
            EXPECT_EQ(found->path, std::string(name) + "#" + std::to_string(slot));
        }
    // The first ones stand where they were before the table grew: a skeleton keeps them.
    EXPECT_EQ(skin.find(0, "head"), first[0]);
    EXPECT_EQ(skin.find(0, "arm"), first[1]);
    EXPECT_EQ(skin.find(0, "weapon_long_name_past_any_inline_buffer"), first[2]);

    struct Missing {
        int slot;
        const char* name;
    };
    for (const Missing& m : {Missing{40, "head"}, Missing{-1, "head"}, Missing{3, "hea"}, Missing{3, "headx"},
                             Missing{3, ""}, Missing{3, "Head"}, Missing{3, "weapon_long_name_past_any_inline_buffe"}})
        EXPECT_EQ(skin.find(m.slot, m.name), nullptr) << m.slot << " '" << m.name << "'";
}

// A second attachment of a slot and name replaces the first in place, as the reader's last one
// wins; a slot showing the first then shows the second.
TEST(Skin, ASecondAttachmentOfTheSameSlotAndNameTakesTheFirstOnesPlace) {
    Skin skin("1");
    skin.add(2, named("body", "old"));
    skin.add(3, named("body", "other slot"));
    const Attachment* shown = skin.find(2, "body");
    skin.add(2, named("body", "new"));
    EXPECT_EQ(skin.size(), 2u);
    EXPECT_EQ(skin.find(2, "body"), shown);
    EXPECT_EQ(shown->path, "new");
    EXPECT_EQ(skin.find(3, "body")->path, "other slot");
}

// A skeleton's data keeps its skins in a list that grows as they are read: what a skin handed out
// stays where it is, and its look-ups find it there.
TEST(Skin, WhatItHandedOutStaysWhileTheListOfSkinsGrows) {
    std::vector<Skin> skins;
    skins.emplace_back("default");
    for (int slot = 0; slot < 12; ++slot) skins[0].add(slot, named("part" + std::to_string(slot)));
    const Attachment* held = skins[0].find(7, "part7");
    ASSERT_NE(held, nullptr);
    for (int i = 1; i < 40; ++i) skins.emplace_back(std::to_string(i));
    EXPECT_EQ(skins[0].find(7, "part7"), held);
    EXPECT_EQ(held->name, "part7");
    for (int slot = 0; slot < 12; ++slot) {
        const Attachment* found = skins[0].find(slot, "part" + std::to_string(slot));
        ASSERT_NE(found, nullptr) << slot;
        EXPECT_EQ(found->path, "part" + std::to_string(slot));
    }
}

TEST(Skin, NamesASlotsAttachmentsInNameOrder) {
    Skin skin("2");
    for (const char* name : {"c", "a", "b"}) skin.add(1, named(name));
    skin.add(0, named("z"));
    skin.add(1, named("a", "again"));
    EXPECT_EQ(skin.namesFor(1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(skin.namesFor(0), (std::vector<std::string>{"z"}));
    EXPECT_TRUE(skin.namesFor(5).empty());
}

}  // namespace
