#pragma once

class RequestDispatch;

// The request codes of the version check, server list, account, session, title ranking, user
// values, tickets, full user load, server time, checks, test code and game-master endpoints.
class AccountRequestCodes final {
public:
    static void addTo(RequestDispatch& dispatch);
};
