#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "lobby/TownStreetParts.h"
#include "ui/MadeInLanguage.h"

namespace engine {
class Label;
class Layer;
class Sprite;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}  // namespace skeleton

// The town's picture: the street's layer with the ground, the buildings, the tower, the eleven
// contents with their plates and animations, the cave and the world gate, and the sky, mountain
// and city behind it. None of it depends on the player's values (the tower's lights, the plates'
// red dots and the unlocked colours are set by the town that takes it), only on the language of
// the plates' names.
//
// It is made in parts, one a call, and the town takes it made. The town that shows makes the next
// town's picture a part a frame once it has been quiet for a while, and the title makes the first
// one while it waits for the player's touch, so that the entry frame of a town takes it ready
// instead of making some 180 nodes. A picture made for another language is dropped; a town that
// finds none, or one not finished, makes what is missing itself.
class TownPicture final : public TownStreetParts {
public:
    static constexpr int kParts = 9;
    static constexpr float kWidth = 2724.f;
    static constexpr float kHeight = 720.f;

    TownPicture();
    ~TownPicture();
    TownPicture(const TownPicture&) = delete;
    TownPicture& operator=(const TownPicture&) = delete;

    // Makes the next part; false once every part is made.
    bool makeNext();
    bool isMade() const { return madeParts >= kParts; }
    // Made in the language the game speaks now.
    bool fitsLanguage() const;

    // The picture made ahead for the next town: made on, or started, one part a call; false once
    // a picture in the current language is made.
    static bool makeAheadPart();
    // The picture made ahead, whole, or a new one made now when there is none in the current
    // language; the next town starts a new one.
    static std::unique_ptr<TownPicture> take();
    static int aheadParts();
    // What a new process starts with: nothing made ahead.
    static void dropAhead();

    // The street's layer, 2724 x 720, and what stands on it, in the order it was added.
    engine::RefPtr<engine::Layer> layer;
    // Behind the street, for the town itself: the sky three times, the mountain and the city.
    engine::RefPtr<engine::Sprite> sky[3];
    engine::RefPtr<engine::Sprite> mountain;
    engine::RefPtr<engine::Sprite> city;


private:
    void makeBackgrounds();
    void makeBuildings(int first, int last);
    void makeTower();
    void makeContents(int first, int last);
    void makeDotsCaveAndGate();
    void makeAnimations();
    skeleton::SkeletonAnimation* makeBuilding(const std::string& name, const engine::Vec2& at,
                                              const std::string& animation, float scale, int z, bool grey);
    engine::Label* makePlateLabel(engine::Sprite* plate, const std::string& key, float startSize) const;

    int madeParts = 0;
    MadeInLanguage madeIn;
};
