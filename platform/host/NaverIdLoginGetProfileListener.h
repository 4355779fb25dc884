#pragma once

#include <string>

namespace cafe {

// The profile of the signed-in community account, as the SDK's text.
class NaverIdLoginGetProfileListener {
public:
    virtual ~NaverIdLoginGetProfileListener() = default;
    virtual void onNaverIdProfileResult(const std::string& profile) = 0;
};

}  // namespace cafe
