#pragma once

// The game server's answer to the sign-in lookup (request 51), found in serverreturnvalue.
enum GoogleLoginResult : int {
    GOOGLE_LOGIN_LINKED = 1,         // the identity is now linked to the running account
    GOOGLE_LOGIN_REFUSED = 2,        // the server refuses this identity
    GOOGLE_LOGIN_ACCOUNT_FOUND = 3,  // an account tied to the identity exists on the target server
    GOOGLE_LOGIN_ERROR = 4,          // error, or no account found
};
