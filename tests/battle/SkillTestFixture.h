#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CombatTestFixture.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "battle/BattleScene.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace battle_test {

// Casts of either side, as the HUD starts them, in a battle whose figures stand still: only the
// skill figures move, and their motions' events time the blows.
class SkillTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        audio::AudioEngine::end();
        savedata.seteffectsoundonoff(1);
        savedata.setautoonoff(0);
        savedata.settimemagiconoff(0);
        savedata.settimemagiconoff2(0);
        savedata.settimemagicrealonoff(0);
        savedata.settimemagicrealonoff2(0);
    }
    void TearDown() override {
        CombatTest::TearDown();
        audio::AudioEngine::end();
    }

    // A battle in its exchange with plain values: each side hits 5 before its skill percentages
    // (a base below 10 has no spread), both at 100000 of 200000 HP, no gear passives.
    BattleScene* field(BATTLE_TYPE type) {
        BattleScene* b = exchange(type);
        removeHud(b);
        for (int s = 0; s < 2; ++s) {
            b->attack[s] = b->baseattack[s] = 1005;
            b->defence[s] = b->basedefence[s] = 1000;
            b->hp[s] = 100000;
            b->maxhp[s] = 200000;
            b->critical[s] = 0;
        }
        for (auto& p : b->mygearpassive) p = {};
        for (auto& p : b->sangdegearpassive) p = {};
        return b;
    }

    // The skills of a side: grade and the percentages of skills 1 to 3 (damage, tiers 3, 4, 5),
    // skill 4's heal and skill 5's three gains; a tier is owned from its grade.
    struct SkillSet {
        int grade[5];
        int damage[3];
        int tier[3][3];
        float heal;
        float buff[3];
    };
    static void equip(BattleScene* b, int side, const SkillSet& set) {
        int* grade = side == 0 ? b->myskilllv : b->sangdeskilllv;
        int* value[3] = {side == 0 ? &b->myskill1value : &b->sangdeskill1value,
                         side == 0 ? &b->myskill2value : &b->sangdeskill2value,
                         side == 0 ? &b->myskill3value : &b->sangdeskill3value};
        int* up[3] = {side == 0 ? b->myskill1up : b->sangdeskill1up, side == 0 ? b->myskill2up : b->sangdeskill2up,
                      side == 0 ? b->myskill3up : b->sangdeskill3up};
        int* upvalue[3] = {side == 0 ? b->myskill1upvalue : b->sangdeskill1upvalue,
                           side == 0 ? b->myskill2upvalue : b->sangdeskill2upvalue,
                           side == 0 ? b->myskill3upvalue : b->sangdeskill3upvalue};
        for (int k = 0; k < 5; ++k) grade[k] = set.grade[k];
        for (int k = 0; k < 3; ++k) {
            *value[k] = set.damage[k];
            for (int t = 0; t < 3; ++t) {
                up[k][t] = set.grade[k] >= 3 + t ? 1 : 0;
                upvalue[k][t] = set.tier[k][t];
            }
        }
        (side == 0 ? b->myskill4heal : b->sangdeskill4heal)[0] = set.heal;
        const int steps[3] = {1, 3, 5};
        for (int i = 0; i < 3; ++i) {
            (side == 0 ? b->myskill5up : b->sangdeskill5up)[i] = set.grade[4] >= steps[i] ? 1 : 0;
            (side == 0 ? b->myskill5value : b->sangdeskill5value)[i] = set.buff[i];
        }
        int& ticks = side == 0 ? b->myskill5time : b->sangdeskill5time;
        ticks = set.grade[4] >= 5 ? 80 : set.grade[4] >= 3 ? 60 : 40;
    }

    // What the HUD does when it starts a cast.
    void cast(int side, int skill) {
        savedata.setskilluseonoff(side == 0 ? 1 : 3);
        savedata.setskillusecnt(skill);
        if (skill == 5) {
            if (side == 0) {
                savedata.setactiveskillbuffonoff(1);
            } else {
                savedata.setactiveskillbuffonoff2(1);
            }
        }
    }

    static skeleton::SkeletonAnimation* skillFigure(BattleScene* b, int side) {
        return side == 0 ? b->heroskilldouble : b->sangdeskilldouble;
    }
    static double targetHp(BattleScene* b, int side) { return b->hp[1 - side]; }

    // A cast played out frame by frame: its length, the frames (counted from the cast's first)
    // on which the target's HP fell, and the frames on which the skill figure's motion passed
    // one of its events.
    struct Played {
        int frames = 0;
        std::vector<int> hits;
        std::vector<int> events;
        std::set<std::string> pictures;  // shown by the cast's effect, sparks and scatter pieces
    };
    static void collectPictures(BattleScene* b, int side, std::set<std::string>& pictures) {
        auto take = [&](const engine::Sprite* sprite) {
            if (sprite && sprite->isVisible() && sprite->getTexture()) pictures.insert(sprite->getTexture()->getPath());
        };
        take(side == 0 ? b->myskilleffect : b->sangdeskilleffect);
        for (int i = 0; i < 9; ++i) take((side == 0 ? b->myskillhit : b->sangdeskillhit)[i]);
        for (int i = 0; i < 4; ++i) take((side == 0 ? b->myskill32sprite : b->sangdeskill32sprite)[i]);
    }
    using Events = std::map<std::string, std::vector<float>>;
    Played playOut(BattleScene* b, int side, const Events& events, int limit = 3000) {
        Played played;
        double hp = targetHp(b, side);
        std::string motion;
        float previous = 0.f;
        while (savedata.getskilluseonoff() != 0 && played.frames < limit) {
            harness->step();
            ++played.frames;
            if (targetHp(b, side) < hp) played.hits.push_back(played.frames);
            hp = targetHp(b, side);
            collectPictures(b, side, played.pictures);
            const skeleton::TrackEntry* entry = skillFigure(b, side)->getCurrent(0);
            if (!entry) continue;
            const std::string name = entry->getAnimation().getName();
            const float now = entry->getTrackTime();
            if (name != motion || now < previous) {  // a new motion plays from its start
                motion = name;
                previous = 0.f;
            }
            const float length = entry->getAnimation().getDuration();
            const auto found = events.find(name);
            if (found != events.end() && length > 0.f) {
                for (float e : found->second) {
                    // An event at e fires in every loop whose time e the frame passed.
                    if (std::floor((now - e) / length) > std::floor((previous - e) / length)) {
                        played.events.push_back(played.frames);
                    }
                }
            }
            previous = now;
        }
        return played;
    }

    // Each of the first `blows` hits lands on a frame on which an event came, or on the next one.
    static void expectTimedByEvents(const Played& p, int blows) {
        ASSERT_GE(static_cast<int>(p.hits.size()), blows);
        for (int k = 0; k < blows; ++k) {
            const int hit = p.hits[k];
            bool timed = false;
            for (int e : p.events) timed = timed || hit == e || hit == e + 1;
            EXPECT_TRUE(timed) << "a hit on frame " << hit << " without an event before it";
        }
    }

    // Seeds the C generator so that its next draws, taken % 100, pass the tests in turn.
    static void seedDraws(std::initializer_list<std::function<bool(int)>> tests) {
        for (unsigned seed = 1; seed < 1000000; ++seed) {
            std::srand(seed);
            bool all = true;
            for (const auto& test : tests) all = all && test(std::rand() % 100);
            if (all) {
                std::srand(seed);
                return;
            }
        }
        ADD_FAILURE() << "no seed draws as asked";
    }

    // Steps until the condition holds before a frame: the next frame is the one that acts on it.
    void stepTo(const std::function<bool()>& before, int limit = 3000) {
        ASSERT_LT(stepUntil(before, limit), limit);
    }

    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> files;
        for (const auto& c : audio::AudioEngine::getInstance()->getRecording()->commandsOfKind(
                 audio::AudioCommand::Kind::PlayEffect)) {
            files.push_back(c.file);
        }
        return files;
    }
    static bool played(const std::string& file) {
        for (const std::string& f : effectsPlayed()) {
            if (f == file) return true;
        }
        return false;
    }

};

}  // namespace battle_test
