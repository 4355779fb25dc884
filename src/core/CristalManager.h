#pragma once

#include <string>
#include <vector>

#include "core/CRISTAL_KIND.h"
#include "core/ObjCristalInfo.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
class Sprite;
}  // namespace engine

// The crystal table, from "Button/_library.txt", and the crystal rules and prices read from it.
// A query on a kind and step uses the first row of that kind and step in table order.
class CristalManager final : public engine::Ref {
public:
    static CristalManager* pCristalManagerInstance_;
    static CristalManager* getInstance();

    CristalManager() = default;
    ~CristalManager() override;
    virtual bool init() { return true; }

    void createList();
    // Makes the list's records ahead on the background loader, for the next createList.
    static void prepareList();
    void erase();
    const std::vector<ObjCristalInfo*>& getCristalArray() const { return m_cristals; }
    int GetIntFromDictionary(std::string key, engine::Dictionary* dictionary);

    void settingGangWhaJeru(int id) { m_gangWhaJeruUid = id; }
    int getGanaWhaJeruUid() const { return m_gangWhaJeruUid; }

    // Whether the table holds a row of this kind and step.
    bool hasRow(CRISTAL_KIND kind, int step) const { return findRow(kind, step) != nullptr; }
    // Increase at a level: 0..4 their own, anything else the +5 value. 0 without a row.
    int getIncreaseData(CRISTAL_KIND kind, int step, int level) const;
    // The highest level 5..1 whose increase is above 0; 0 when none or without a row.
    int getMaxGangwha(CRISTAL_KIND kind, int step) const;
    // Whether the crystal can be enhanced from this level.
    bool checkGangwha(CRISTAL_KIND kind, int step, int level) const;
    // Whether the crystal can be refined at this level (enhancement closed, not the last step at +5).
    bool checkSegong(CRISTAL_KIND kind, int step, int level) const;
    // Price of enhancing from a level: 1..4 their own, anything else the price from +0.
    int getGangWhaPrice(CRISTAL_KIND kind, int step, int level) const;
    int getSegonPrice(CRISTAL_KIND kind, int step) const;
    int getSeperatePrice(CRISTAL_KIND kind, int step) const;

    // The kind's name in the current language; empty for an unknown kind.
    std::string getItemString(CRISTAL_KIND kind) const;
    // Star grade 1..5 of a step 1..25; 0 outside.
    int getStarData(int step) const;
    // "Gear/gearingframe" + digit + ".png" of a star grade.
    std::string getFrameName(int grade) const;
    // "Item/9/<kind>-<step>.png"; empty for a step below 1.
    std::string getImagePath(CRISTAL_KIND kind, int step) const;

    // Dresses a sprite as the picture of one crystal: the picture, the +level badge above +0
    // (child tag 200, its y moved by badgeOffsetY), and on request the kind's name below it (300),
    // the number cover (400) and the star with the step (500). Each call replaces the badges of
    // the one before; a step below 1 leaves the sprite as it is.
    void setImageSprite(engine::Sprite* sprite, CRISTAL_KIND kind, int step, int level, bool showName,
                        int badgeOffsetY, bool showCover, bool showStar) const;
    // Takes the children that setImageSprite adds (tags 100 to 500) off the sprite; null is ignored.
    void removeImageSprite(engine::Sprite* sprite) const;

    static constexpr int kBadgeTag = 200;
    static constexpr int kNameTag = 300;
    static constexpr int kCoverTag = 400;
    static constexpr int kStarTag = 500;

private:
    const ObjCristalInfo* findRow(CRISTAL_KIND kind, int step) const;

    // The kind and step of each row, in the rows' order: a look-up reads these, which lie
    // together, rather than every row up to the one it wants.
    struct RowKey {
        int kind;
        int step;
    };

    int m_gangWhaJeruUid = 0;
    std::vector<ObjCristalInfo*> m_cristals;
    std::vector<RowKey> m_keys;
};
