/*
 * Walks a fixed list of picture paths a few at a time, loads into the texture cache those it
 * lacks, and keeps a counted reference to each one it loaded. The cursor and the references are
 * shared by the whole program, so there is a single walk and it carries on from call to call. It
 * begins with restart, goes on with loadSome until that returns false, and ends with release.
 */
#include "lobby/TownPicturesAhead.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

#include "engine/resources/TextureCache.h"

namespace {

// In the order the town asks for them.
const char* const kPictures[] = {
    "Popup/popupblackcover.png", "MainScene/dummy.png", "chating/chatingBar.png", "chating/chatingIcon.png", "chating/chatingDownBtn.png",
    "MainScene/background.png", "MainScene/backgroundcity.png", "MainScene/backgroundmount.png",
    "MainScene/backgroundsky.png", "MainScene/background4.png", "MainScene/building.png", "GuildScene/spine/building.png",
    "MainScene/contentsname.png", "MainScene/contens23.png", "MainScene/contens24.png",
    "MainScene/contens25.png", "MainScene/contens1.png", "MainScene/conshadow1.png", "MainScene/contens3.png",
    "MainScene/conshadow3.png", "MainScene/conshadow4.png", "MainScene/conshadow5.png",
    "MainScene/contens7.png", "MainScene/contens8.png", "MainScene/contens9.png", "MainScene/contens10.png",
    "MainScene/contens11.png", "MainScene/newred.png", "MainScene/world/light.png",
    "MainScene/world/woldgate.png", "MainScene/ticketinforpopup.png", "MainScene/contensani1-1.png",
    "MainScene/contensani1-2.png", "MainScene/contensani1-3.png", "MainScene/contensani7-1.png",
    "MainScene/contensani7-2.png", "MainScene/contensani7-3.png", "MainScene/contensani7-4.png",
    "MainScene/contens8light.png", "MainScene/contensani10.png", "MainScene/contens11light.png",
    "MainScene/contens11light2.png", "MainScene/valueframe_1.png", "MainScene/valueframe_2.png",
    "MainScene/valueframe_3.png", "MainScene/valueframe_4.png", "Button/rankbutton3.png",
    "MainScene/lvframe.png", "MainScene/xpbar.png", "Button/videobutton.png",
    "videoRewardPopup/mulumbutton.png", "Button/ticketpackage.png", "MainScene/daily_popup_icon.png",
    "MainScene/ticketbutton.png", "Button/levelpass.png", "videoRewardPopup/ticketbutton.png",
    "videoRewardPopup/diabutton.png", "Button/btnBackImg.png", "Button/eventIbtn.png",
    "MainScene/bottombutton_1.png", "MainScene/bottombutton_2.png", "MainScene/bottombutton_3.png",
    "MainScene/bottombutton_4.png", "MainScene/bottombutton_5.png", "MainScene/bottombutton_6.png",
    "Button/starPackage.png", "chating/boxIcon.png", "chating/chIcon2.png", "chating/chIcon3.png",
    "chating/chIcon4.png", "chating/chatingLine.png", "GuildScene/guildchangebutton.png",
    "GuildScene/guildmakebutton.png", "Button/setbutton.png", "chating/localChIcon.png",
    "chating/chatingUpBtn.png", "MainScene/alarmpopup3.png",
};

// Index of the next picture to look at. Once it equals the length of the list, loadSome does
// nothing until restart.
std::size_t g_next = 0;
// Held until the town leaves: its entry drops unused pictures, and the bars and the chat are
// made on the frames after it.
std::vector<engine::RefPtr<engine::Texture2D>> g_held;

}  // namespace

void TownPicturesAhead::restart() {
    g_next = 0;
    g_held.clear();
}

// The cursor stays where it is, so a later loadSome goes on from there and does not reload what
// was let go.
void TownPicturesAhead::release() { g_held.clear(); }

bool TownPicturesAhead::loadSome(int count) {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    // Only pictures loaded here use up the count. With count 2 and the first three cached, a call
    // from the start passes those three, loads the fourth and fifth, and leaves g_next at 5.
    for (int loaded = 0; loaded < count && g_next < std::size(kPictures); ++g_next) {
        const std::string picture = kPictures[g_next];
        // A picture cached by someone else gets no reference here, so release has no effect on it.
        if (textures.getTextureForKey(picture)) continue;
        g_held.emplace_back(textures.addImage(picture));
        ++loaded;
    }
    // False can come from the same call that loaded the last picture.
    return g_next < std::size(kPictures);
}

std::size_t TownPicturesAhead::count() { return std::size(kPictures); }
