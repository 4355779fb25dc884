#pragma once

#include "engine/base/CreateNode.h"
#include "shop/VideoHelpPopupBase.h"

// The help of the diamond-and-ticket video: the ten steps of its cycle with each step's reward
// (every fifth step tickets, the others diamonds), today's count of the daily 20 and the next
// step. The town opens it from the information button beside that video (z 99999).
class VideoAdsHelpPopup final : public VideoHelpPopupBase {
public:
    ENGINE_CREATE_FUNC(VideoAdsHelpPopup)

    static constexpr int kSteps = 10;
    static constexpr int kDailyLimit = 20;
    // The reward of step n (1 to 10).
    static int amountOf(int step);
    static bool ticketStep(int step) { return step % 5 == 0; }

    VideoAdsHelpPopup() { setName("VideoAdsHelpPopup"); }
    ~VideoAdsHelpPopup() override;

    const char* getTypeName() const override { return "VideoAdsHelpPopup"; }

    bool init() override;
};
