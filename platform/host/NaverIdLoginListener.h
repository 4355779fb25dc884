#pragma once

namespace cafe {

// The end of a sign-in through the community SDK.
class NaverIdLoginListener {
public:
    virtual ~NaverIdLoginListener() = default;
    virtual void onNaverIdLoggedIn(bool success) = 0;
};

}  // namespace cafe
