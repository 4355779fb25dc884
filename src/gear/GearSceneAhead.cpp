// What the equipment screen makes ahead on its quiet frames: the fits of the texts a view's first
// list sets and the crystal view's tab pictures, so that the reply frame that shows them finds the
// fits remembered and the pictures loaded. Nothing on the screen changes.
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "gear/GearScene.h"

namespace {

constexpr int kGearView = 0;
constexpr int kCristalView = 1;
constexpr int kLastAheadPart = 5;

}  // namespace

void GearScene::makeAheadStep() {
    if (!isBuilt() || aheadPart > kLastAheadPart) return;
    if (!quiet.tick(*this)) return;
    // One part a frame: a part with nothing to make gives its frame to the next.
    while (aheadPart <= kLastAheadPart && !makeAheadPart(aheadPart++)) {
    }
}

// Answers false when the part has nothing to make.
bool GearScene::makeAheadPart(int part) {
    // The gear view's tabs are fitted again by its first list; the crystal view only opens after
    // its stage, and once shown has fitted its texts.
    const bool gearFirstList = slotView == 0;
    const bool cristalAhead = slotView != 2 && savedata.getnowstage() > kCristalViewStage;
    switch (part) {
        case 0:
        case 1: {
            if (!gearFirstList) return false;
            for (int tab = part == 0 ? 0 : 3; tab < (part == 0 ? 3 : 5); ++tab) {
                fitAhead(tabTexts[kGearView][tab], kTabCaptionSize, kTabCaptionWidth);
            }
            return true;
        }
        case 2: {
            if (!cristalAhead) return false;
            fitAhead(textOf(kTitleKeys[kCristalView]), kTitleSize, kTitleWidth);
            for (const char* key : kCaptionKeys[kCristalView]) {
                fitAhead(textOf(key), kCaptionSize, kCaptionWidths[kCristalView]);
            }
            return true;
        }
        case 3:
        case 4: {
            if (!cristalAhead) return false;
            for (int tab = part == 3 ? 0 : 3; tab < (part == 3 ? 3 : 5); ++tab) {
                std::string& text = tabTexts[kCristalView][tab];
                if (text.empty()) text = textOf(kTabTextKeys[kCristalView][tab]);
                fitAhead(text, kTabCaptionSize, kTabCaptionWidth);
            }
            return true;
        }
        case 5: {
            if (!cristalAhead) return false;
            // Held until the screen goes.
            engine::TextureCache& textures = engine::TextureCache::getInstance();
            for (int tab = 0; tab < 5; ++tab) {
                aheadPictures.emplace_back(textures.addImage("Popup/gearIcon" + std::to_string(tab + 7) + ".png"));
            }
            return true;
        }
        default: return false;
    }
}

// The fit is remembered for the label that shows the text later; the scratch label is never shown.
void GearScene::fitAhead(const std::string& text, float size, float width) {
    if (!fitScratch) fitScratch = engine::Label::createWithTTF("", font(), size);
    fitted(fitScratch.get(), text, size, width);
}
