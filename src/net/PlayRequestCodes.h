#pragma once

class RequestDispatch;

// The request codes of the stages, dungeons, quests, skills, arenas and rankings endpoints.
class PlayRequestCodes final {
public:
    static void addTo(RequestDispatch& dispatch);
};
