#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "ui/MadeInLanguage.h"

namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
}  // namespace engine

// The street of one of the hub's towns (lobby mode 0 the guild town, 1 the World town, 3 the
// world-guild town): the street's layer with the backgrounds and the buildings, the three strips
// behind it, and the buildings' plates and captions. None of it depends on the player, only on
// the town and the language of the plates (the rank hall's mark and guild name are left to the
// hub: the mark's place comes first among the hall's children, the name's label is made empty).
//
// It is made in parts, one a call. A hub that has been quiet for a while makes the streets of the
// towns that may come next a part a frame, so that the next hub's entry frame takes its street
// made instead of making some 60 nodes and seven skeletons. The plates of a street made ahead
// stand hidden until the hub's dress steps show them, on the frames they would have been made;
// a street taken before they were made leaves them to those steps.
class GuildStreetPicture final {
public:
    // The plate groups, in the hub's words.
    enum Plates { kRankHallAndHouses, kShopAndVersus, kWorldGateAndArena, kWorldTempleAndGates, kPlateGroups };

    explicit GuildStreetPicture(int mode);
    ~GuildStreetPicture();
    GuildStreetPicture(const GuildStreetPicture&) = delete;
    GuildStreetPicture& operator=(const GuildStreetPicture&) = delete;

    // Makes the next part (the street's first, then the plates, hidden); false once all are made.
    bool makeNext();
    bool isMade() const { return madeParts >= partCount(); }
    // The street the hub enters on: backgrounds and buildings.
    bool hasStreet() const { return madeParts >= streetParts(); }
    int parts() const { return madeParts; }
    int partCount() const;
    bool fitsLanguage() const;

    // Shows a plate group: made hidden ahead, or made now. The rank hall's group writes the
    // guild name the game knows now into its label.
    void showPlates(Plates group);

    // The street for a hub in `mode`: the one made ahead (its street finished now if need be), or
    // a new one with its street made now. The slot is empty after.
    static std::unique_ptr<GuildStreetPicture> take(int mode);
    // One part of the streets a hub in `mode` may lead to (its own town again, and the one its gate
    // opens: the guild town leads back to itself and, through the lobby, to the World town; the
    // World and world-guild towns to each other and themselves); false once all are made.
    static bool makeAheadFor(int mode);
    static int aheadParts(int mode);
    // What a new process starts with: nothing made ahead.
    static void dropAhead();

    const int mode;

    engine::RefPtr<engine::Layer> layer;
    engine::RefPtr<engine::Sprite> strips[3];
    engine::Sprite* background = nullptr;
    engine::Sprite* backgroundCopies[2] = {};
    engine::Sprite* backLayerCopies[5] = {};
    engine::Layer* farLayer = nullptr;
    engine::Layer* nearLayer = nullptr;

    engine::Node* markHall = nullptr;
    // The first-place guild's mark on the rank hall, hidden and without a picture: the hub dresses
    // it or takes it away.
    engine::Sprite* markPlace = nullptr;
    engine::Node* infoHall = nullptr;
    engine::Node* towerHall = nullptr;
    engine::Node* shopHall = nullptr;
    engine::Sprite* shopLight = nullptr;
    engine::Node* vsHall = nullptr;
    engine::Node* vsRankHall = nullptr;
    engine::Node* worldTower = nullptr;
    engine::Node* worldGate = nullptr;
    engine::Node* arenaHall = nullptr;
    engine::Node* templeHall = nullptr;
    engine::Node* raidGate = nullptr;
    engine::Node* worldGuildGate = nullptr;

private:
    int streetParts() const;
    void makeBackgrounds();
    void makeGuildHalls();
    void makeShopAndVersusHalls();
    void makeWorldGateArenaAndTower();
    void makeWorldTempleAndGates();
    void makePlates(Plates group);
    void makeRankHallAndHouses();
    void makeShopAndVersusPlates();
    void makeWorldGateAndArenaPlates();
    void makeWorldTempleAndGatesPlates();
    void addPlate(engine::Node* building, const engine::Vec2& at, float scale, const std::string& key);
    void addWorldPlate(const engine::Vec2& at, const std::string& key);
    void keep(engine::Node* plate);
    engine::Node* makeBuilding(const std::string& name, const std::string& animation, const engine::Vec2& at,
                               float scale, int tag, int z);

    int madeParts = 0;
    MadeInLanguage madeIn;
    // The plate groups made, and the nodes each shows (hidden while made ahead).
    bool made[kPlateGroups] = {};
    bool shown[kPlateGroups] = {};
    std::vector<engine::Node*> plates[kPlateGroups];
    engine::Label* guildName = nullptr;
    // The group whose nodes makePlates is making.
    Plates making = kRankHallAndHouses;
    bool makingAhead = false;
};
