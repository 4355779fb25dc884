#pragma once

// How a session is opened: the "code" of the session request.
enum LoginKind : int {
    LOGIN_GUEST = 1,        // the device identity "savuuid"
    LOGIN_GOOGLE = 2,
    LOGIN_GAME_CENTER = 3,
    LOGIN_APPLE_ID = 4,
};
