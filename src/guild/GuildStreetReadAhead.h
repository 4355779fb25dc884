#pragma once

// The skeletons of the hub's buildings in every town (the guild town, the World town, the
// world-guild town), read and parsed on the background loader ahead of the first hub, so that
// no hub entry parses a building on its frame. A file that is missing or broken is met by the
// hub as before.
class GuildStreetReadAhead final {
public:
    static void start();
};
