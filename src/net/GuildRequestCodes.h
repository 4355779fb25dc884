#pragma once

class RequestDispatch;

// The request codes of the guilds, guild tower defence, guild versus, the world guild war and its dolls endpoints.
class GuildRequestCodes final {
public:
    static void addTo(RequestDispatch& dispatch);
};
