#pragma once

// What the scenes after the logo open first, read and parsed off the frame thread while the logo
// shows, so that their first frames find it done: the skeletons of the tutorial battle, the title,
// the town, the guild hub's buildings and the stage battles, the data tables the title loads and the chat's word list. A file that is missing or broken is met by
// its scene as before.
class BootPreloads final {
public:
    // `tutorial`: the logo hands over to the tutorial's battle, not to the title.
    static void start(bool tutorial);
};
