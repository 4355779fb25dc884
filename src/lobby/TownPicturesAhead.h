#pragma once

#include <cstddef>

// The pictures the town loads on its first entry and on the frames of its build under the cover:
// the chat's bar, the street, the buildings' pages, the contents and their animations, the bars
// and their buttons. The title loads them into the texture cache a few a frame while it waits for
// the player's touch, so that the first town finds them cached instead of loading them all on its
// entry frame. They are held until the town leaves (its entry drops from the cache what nothing
// uses, and its bars and chat are made on the frames after); a picture not loaded by then the town
// loads itself.
class TownPicturesAhead final {
public:
    // Starts over at the first picture (the title does so when it opens).
    static void restart();
    // Loads the next `count` pictures the cache does not hold; false once every one was seen.
    static bool loadSome(int count);
    // Lets go of the pictures loaded: the next scene's entry drops those nothing uses.
    static void release();
    static std::size_t count();
};
