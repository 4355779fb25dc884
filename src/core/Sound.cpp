/*
 * Turns named sound requests into calls on the shared audio engine, with file paths fixed here or
 * built from a number. Most requests pass through music() or effect(), which read the stored
 * switch at that moment; those that need a built name or the engine's id check the switch
 * themselves. Preloading, stopping and pausing music ignore the switches. No state is kept between
 * calls, so a request refused while a switch is off is not played later.
 */
#include "core/Sound.h"

#include <string>

#include "audio/AudioEngine.h"
#include "core/GameManager.h"
#include "core/SaveData.h"

namespace {

// Looked up at each use, so a Sound object holds no pointer to the engine.
audio::AudioEngine& engineAudio() { return *audio::AudioEngine::getInstance(); }

// The tracks of the eleven fixed-name music methods and of backingamesound for chapters 1 to 7. A
// path here must be spelled as the playing method spells it, or the preload is for a different
// file.
constexpr const char* kPreloadedMusic[] = {
    "Sound/backdonggul.mp3", "Sound/backdragon.mp3",  "Sound/backguild.mp3",   "Sound/backtower.mp3",
    "Sound/backhell.mp3",    "Sound/backingame1.mp3", "Sound/backingame2.mp3", "Sound/backingame3.mp3",
    "Sound/backingame4.mp3", "Sound/backingame5.mp3", "Sound/backingame6.mp3", "Sound/backingame7.mp3",
    "Sound/illusionstage.mp3", "Sound/backintro.mp3", "Sound/backmain.mp3",    "Sound/backmirror.mp3",
    "Sound/backpure.mp3",    "Sound/backvs.mp3",
};

// Loaded through the engine's effect calls, which are separate from its music calls, so a file
// belongs in the list that matches how it is played.
constexpr const char* kPreloadedEffects[] = {
    "Sound/active31d1.mp3",  "Sound/active31d2.mp3",   "Sound/active31d3.mp3",   "Sound/active31d4.mp3",
    "Sound/active32.mp3",    "Sound/active32d1.mp3",   "Sound/active32d2.mp3",   "Sound/active32d3.mp3",
    "Sound/active32d4.mp3",  "Sound/active32d6.mp3",   "Sound/active33d1.mp3",   "Sound/active33d2.mp3",
    "Sound/active33d3.mp3",  "Sound/active34.mp3",     "Sound/active34d2.mp3",   "Sound/active35.mp3",
    "Sound/card0.mp3",       "Sound/card1.mp3",        "Sound/card2.mp3",        "Sound/card3.mp3",
    "Sound/diy.mp3",         "Sound/diymon.mp3",       "Sound/dragonfire.mp3",   "Sound/eatbox.mp3",
    "Sound/gagin.mp3",       "Sound/gaginupgrade.mp3", "Sound/gearwear.mp3",     "Sound/goldgift.mp3",
    "Sound/lose.mp3",        "Sound/lvup.mp3",         "Sound/normalbutton.mp3", "Sound/passive5.mp3",
    "Sound/passive9.mp3",    "Sound/passive10.mp3",    "Sound/passive15.mp3",    "Sound/passive16.mp3",
    "Sound/passive17.mp3",   "Sound/passive20.mp3",    "Sound/passive21.mp3",    "Sound/passive25.mp3",
    "Sound/passive26.mp3",   "Sound/passive27.mp3",    "Sound/passive29.mp3",    "Sound/passive30.mp3",
    "Sound/passiveheal.mp3", "Sound/passivehit.mp3",   "Sound/revival.mp3",      "Sound/sword1.mp3",
    "Sound/sword2.mp3",      "Sound/title.mp3",        "Sound/tutorialeye.mp3",  "Sound/tutorialhit.mp3",
    "Sound/walk.mp3",        "Sound/warning.mp3",      "Sound/warning2.mp3",     "Sound/win.mp3",
    "Sound/wintitle.mp3",    "Sound/typing.mp3",
};

// Counts the entries at compile time. A comma lost between two paths would silently join them into
// one string; the count would then be 17 and the build would stop here.
static_assert(sizeof kPreloadedMusic / sizeof kPreloadedMusic[0] == 18);
static_assert(sizeof kPreloadedEffects / sizeof kPreloadedEffects[0] == 58);

// The value of GameManager's language for which voicesound plays.
constexpr int kKorean = 8;

}  // namespace

// Read from the save data on each call, so a changed switch takes effect at the next request. A
// stored value other than 1 counts as off.
bool Sound::musicOn() { return SaveData().getbackgroundsoundonoff() == 1; }

// Independent of the music switch: with music at 0 and effects at 1, walksound plays and
// backmainsound does nothing.
bool Sound::effectsOn() { return SaveData().geteffectsoundonoff() == 1; }

// With the switch off the engine is not called at all, so a track already playing goes on until
// StopBackground. After the switch is turned on again, the screen has to ask for its track anew.
void Sound::music(const char* file) {
    if (musicOn()) {
        engineAudio().playBackgroundMusic(file, true);
    }
}

// The id the engine returns is dropped, so a single effect started here cannot be stopped alone;
// Stopeffect ends them all together.
void Sound::effect(const char* file) {
    if (effectsOn()) {
        engineAudio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

// Runs through both lists without asking the switches, so a player who turns sound on later finds
// the files already loaded.
void Sound::soundload() {
    for (const char* file : kPreloadedMusic) {
        engineAudio().preloadBackgroundMusic(file);
    }
    for (const char* file : kPreloadedEffects) {
        engineAudio().preloadEffect(file);
    }
}

// Not tied to the switch, because music must still be stoppable after the switch has been stored
// as 0.
void Sound::StopBackground() { engineAudio().stopBackgroundMusic(false); }

void Sound::pauseBackground() { engineAudio().pauseBackgroundMusic(); }

// If the switch is turned off between pauseBackground and this call, the music stays paused.
void Sound::resumeBackground() {
    if (musicOn()) {
        engineAudio().resumeBackgroundMusic();
    }
}

// The switch is read here too, so to silence running effects this has to be called before the
// effect switch is stored as 0.
void Sound::Stopeffect() {
    if (effectsOn()) {
        engineAudio().stopAllEffects();
    }
}

// None of these checks whether its track is already playing; each call is a new play request to
// the engine.
void Sound::backintrosound() { music("Sound/backintro.mp3"); }
void Sound::backmainsound() { music("Sound/backmain.mp3"); }
void Sound::backguildsound() { music("Sound/backguild.mp3"); }
void Sound::backvssound() { music("Sound/backvs.mp3"); }
void Sound::backdragonsound() { music("Sound/backdragon.mp3"); }
void Sound::backmirrorsound() { music("Sound/backmirror.mp3"); }
void Sound::backhellsound() { music("Sound/backhell.mp3"); }
void Sound::backpuresound() { music("Sound/backpure.mp3"); }
void Sound::illusionsound() { music("Sound/illusionstage.mp3"); }
void Sound::backtowersound() { music("Sound/backtower.mp3"); }
void Sound::backdonggulsound() { music("Sound/backdonggul.mp3"); }

// Chapter 3 plays "Sound/backingame3.mp3". The number goes into the name unchecked, so the caller
// must pass a chapter that has a file.
void Sound::backingamesound(int chapter) {
    if (musicOn()) {
        engineAudio().playBackgroundMusic("Sound/backingame" + std::to_string(chapter) + ".mp3", true);
    }
}

// Number 2 plays "Sound/backmain2.mp3". Number 0 asks for "Sound/backmain0.mp3", not for the
// unnumbered track of backmainsound.
void Sound::tbackmainsound(int number) {
    if (musicOn()) {
        engineAudio().playBackgroundMusic("Sound/backmain" + std::to_string(number) + ".mp3", true);
    }
}

// The path is written out both here and in kPreloadedEffects, so a renamed file has to be changed
// in both places.
void Sound::normalbuttonsound() { effect("Sound/normalbutton.mp3"); }
void Sound::warningsound() { effect("Sound/warning.mp3"); }
void Sound::warning2sound() { effect("Sound/warning2.mp3"); }
void Sound::card0sound() { effect("Sound/card0.mp3"); }
void Sound::card1sound() { effect("Sound/card1.mp3"); }
void Sound::card2sound() { effect("Sound/card2.mp3"); }
void Sound::card3sound() { effect("Sound/card3.mp3"); }
void Sound::gearwearsound() { effect("Sound/gearwear.mp3"); }
void Sound::gaginsound() { effect("Sound/gagin.mp3"); }
void Sound::gagin2sound() { effect("Sound/gagin2.mp3"); }
void Sound::gaginupgradesound() { effect("Sound/gaginupgrade.mp3"); }
void Sound::titlesound() { effect("Sound/title.mp3"); }
void Sound::winsound() { effect("Sound/win.mp3"); }
void Sound::losesound() { effect("Sound/lose.mp3"); }
void Sound::wintitlesound() { effect("Sound/wintitle.mp3"); }
void Sound::lvupsound() { effect("Sound/lvup.mp3"); }
void Sound::eatboxsound() { effect("Sound/eatbox.mp3"); }
void Sound::goldgiftsound() { effect("Sound/goldgift.mp3"); }
void Sound::passive5sound() { effect("Sound/passive5.mp3"); }
void Sound::passive9sound() { effect("Sound/passive9.mp3"); }
void Sound::passive10sound() { effect("Sound/passive10.mp3"); }
void Sound::passive15sound() { effect("Sound/passive15.mp3"); }
void Sound::passive16sound() { effect("Sound/passive16.mp3"); }
void Sound::passive17sound() { effect("Sound/passive17.mp3"); }
void Sound::passive20sound() { effect("Sound/passive20.mp3"); }
void Sound::passive21sound() { effect("Sound/passive21.mp3"); }
void Sound::passive25sound() { effect("Sound/passive25.mp3"); }
void Sound::passive26sound() { effect("Sound/passive26.mp3"); }
void Sound::passive27sound() { effect("Sound/passive27.mp3"); }
void Sound::passive29sound() { effect("Sound/passive29.mp3"); }
void Sound::passive30sound() { effect("Sound/passive30.mp3"); }
void Sound::passivehitsound() { effect("Sound/passivehit.mp3"); }
void Sound::passivehealsound() { effect("Sound/passiveheal.mp3"); }
void Sound::revivalsound() { effect("Sound/revival.mp3"); }
// The caller picks the variant: active32sound, for instance, plays a file of its own and does not
// choose among the d1 to d6 sounds.
void Sound::active31d1sound() { effect("Sound/active31d1.mp3"); }
void Sound::active31d2sound() { effect("Sound/active31d2.mp3"); }
void Sound::active31d3sound() { effect("Sound/active31d3.mp3"); }
void Sound::active31d4sound() { effect("Sound/active31d4.mp3"); }
void Sound::active32sound() { effect("Sound/active32.mp3"); }
void Sound::active32d1sound() { effect("Sound/active32d1.mp3"); }
void Sound::active32d2sound() { effect("Sound/active32d2.mp3"); }
void Sound::active32d3sound() { effect("Sound/active32d3.mp3"); }
void Sound::active32d4sound() { effect("Sound/active32d4.mp3"); }
void Sound::active32d5sound() { effect("Sound/active32d5.mp3"); }
void Sound::active32d6sound() { effect("Sound/active32d6.mp3"); }
void Sound::active33d1sound() { effect("Sound/active33d1.mp3"); }
void Sound::active33d2sound() { effect("Sound/active33d2.mp3"); }
void Sound::active33d3sound() { effect("Sound/active33d3.mp3"); }
void Sound::active34sound() { effect("Sound/active34.mp3"); }
void Sound::active34d2sound() { effect("Sound/active34d2.mp3"); }
void Sound::active35sound() { effect("Sound/active35.mp3"); }
void Sound::sword1sound() { effect("Sound/sword1.mp3"); }
void Sound::sword2sound() { effect("Sound/sword2.mp3"); }
void Sound::walksound() { effect("Sound/walk.mp3"); }
void Sound::diysound() { effect("Sound/diy.mp3"); }
void Sound::diymonsound() { effect("Sound/diymon.mp3"); }
void Sound::dragonfiresound() { effect("Sound/dragonfire.mp3"); }
void Sound::tutorialeyesound() { effect("Sound/tutorialeye.mp3"); }
void Sound::tutorialhitsound() { effect("Sound/tutorialhit.mp3"); }

// Calls the engine directly because effect() neither loops nor returns the id. The id is not kept
// here, so a caller that wants to end just this loop must hold on to it.
unsigned Sound::typingsount() {
    if (!effectsOn()) return 0;
    return engineAudio().playEffect("Sound/typing.mp3", true, 1.0f, 0.0f, 1.0f);
}

// Number 12 plays "Sound/voice12.mp3" once. The language is tested first, so in other languages
// the effect switch is not even read.
void Sound::voicesound(int number) {
    if (GameManager::getInstance()->language == kKorean && effectsOn()) {
        engineAudio().playEffect("Sound/voice" + std::to_string(number) + ".mp3", false, 1.0f, 0.0f, 1.0f);
    }
}
