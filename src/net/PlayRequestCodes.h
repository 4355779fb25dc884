#pragma once

class RequestDispatch;

// The request codes of the stages, dungeons, quests, skills, arenas and rankings endpoints.
class PlayRequestCodes final {
public:
    static void addTo(RequestDispatch& dispatch);

    // The wait of the refresh an arena result leaves through (arena 1 Vs, 2 Pure): in the
    // cross-server town the cross-server refresh (127, one reply), else the local one and its
    // ticket re-read (56, two replies). The close button and the back key use it alike; the
    // screen then adds the runner.
    static void startArenaRefresh(int arena);
};
