#pragma once

// The one door to audio: music of each place, effects, the tutorial's typing loop and voice
// clips. Holds nothing; every screen embeds one beside its SaveData. Music plays only while the
// stored music switch is 1, effects (typing and voices too) only while the effect switch is 1,
// voices only in Korean. Files lie under "Sound/".
class Sound {
public:
    // Preloads the 18 music tracks and 58 effects that are played at once, whatever the switches.
    void soundload();

    // Control.
    void StopBackground();    // keeps the data loaded; whatever the switches say
    void pauseBackground();   // whatever the switches say
    void resumeBackground();  // music switch
    void Stopeffect();        // effect switch; ends the typing loop too

    // Music, looping.
    void backintrosound();
    void backmainsound();
    void backguildsound();
    void backvssound();
    void backdragonsound();
    void backmirrorsound();
    void backhellsound();
    void backpuresound();
    void illusionsound();
    void backtowersound();
    void backdonggulsound();
    void backingamesound(int chapter);
    void tbackmainsound(int number);

    // Effects, once.
    void normalbuttonsound();
    void warningsound();
    void warning2sound();
    void card0sound();
    void card1sound();
    void card2sound();
    void card3sound();
    void gearwearsound();
    void gaginsound();
    void gagin2sound();
    void gaginupgradesound();
    void titlesound();
    void winsound();
    void losesound();
    void wintitlesound();
    void lvupsound();
    void eatboxsound();
    void goldgiftsound();
    void passive5sound();
    void passive9sound();
    void passive10sound();
    void passive15sound();
    void passive16sound();
    void passive17sound();
    void passive20sound();
    void passive21sound();
    void passive25sound();
    void passive26sound();
    void passive27sound();
    void passive29sound();
    void passive30sound();
    void passivehitsound();
    void passivehealsound();
    void revivalsound();
    void active31d1sound();
    void active31d2sound();
    void active31d3sound();
    void active31d4sound();
    void active32sound();
    void active32d1sound();
    void active32d2sound();
    void active32d3sound();
    void active32d4sound();
    void active32d5sound();
    void active32d6sound();
    void active33d1sound();
    void active33d2sound();
    void active33d3sound();
    void active34sound();
    void active34d2sound();
    void active35sound();
    void sword1sound();
    void sword2sound();
    void walksound();
    void diysound();
    void diymonsound();
    void dragonfiresound();
    void tutorialeyesound();
    void tutorialhitsound();

    // The tutorial guide: a typing loop until the next Stopeffect (or until its id, answered here,
    // is stopped; 0 when effects are off), and its voice clips (Korean).
    unsigned typingsount();
    void voicesound(int number);

private:
    static bool musicOn();
    static bool effectsOn();
    static void music(const char* file);
    static void effect(const char* file);
};
