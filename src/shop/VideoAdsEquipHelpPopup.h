#pragma once

#include "engine/base/CreateNode.h"
#include "shop/VideoHelpPopupBase.h"

// The help of the equipment video: its three steps, each a range of gear, today's count of the
// daily 3 and the next step. The town opens it from the information button beside that video
// (z 99999).
class VideoAdsEquipHelpPopup final : public VideoHelpPopupBase {
public:
    ENGINE_CREATE_FUNC(VideoAdsEquipHelpPopup)

    static constexpr int kSteps = 3;
    static constexpr int kDailyLimit = 3;

    VideoAdsEquipHelpPopup() { setName("VideoAdsEquipHelpPopup"); }
    ~VideoAdsEquipHelpPopup() override;

    const char* getTypeName() const override { return "VideoAdsEquipHelpPopup"; }

    bool init() override;
};
