// The start banner of a battle (a skeleton in the languages with banner art, a flying text in the
// others), the name plate with the battle's title, and the score and step labels of hell training
// and the illusion trial.
#include <cstdio>
#include <string>

#include "battle/BattleNodesAhead.h"
#include "battle/BattleScene.h"
#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/EaseExponentialOut.h"
#include "engine/director/actions/FadeOut.h"
#include "engine/director/actions/MoveTo.h"
#include "engine/director/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

// Builds the start banner first, then the hell score label, and last the plate with the title. The
// banner runs by itself once added, while the labels are kept in members so that their text can be
// changed later.
void BattleScene::InitTitle() {
    GameManager* gm = GameManager::getInstance();
    const std::string font = gm->getLanguageString3();

    if (isTextLanguage()) {
        // This key and the edge colour are the defaults. The switch overrides either or both, so
        // the mirror, illusion and hell battles keep the common text and differ only in colour.
        const char* key = "globalstr1405";
        engine::Color3B edge(68, 68, 114);
        switch (battletype) {
            case BATTLE_TYPE_ARENA:
            case BATTLE_TYPE_GUILDVS:
            case BATTLE_TYPE_PUREARENA: key = "globalstr1406"; break;
            case BATTLE_TYPE_DRAGONRAID: key = "globalstr1413"; edge = engine::Color3B(62, 34, 82); break;
            case BATTLE_TYPE_MIRROR:
            case BATTLE_TYPE_ILLUSION: edge = engine::Color3B(122, 110, 45); break;
            case BATTLE_TYPE_HELL: edge = engine::Color3B(255, 176, 64); break;
            case BATTLE_TYPE_TOWERDEFENCE: key = "globalstr1408"; break;
            case BATTLE_TYPE_CAVE: key = "globalstr1407"; break;
            default: break;
        }
        engine::Label* banner = makeTtfLabel(gm->getLanguageString(key), font, 55.f);
        banner->setTextColor(engine::Color4B(245, 245, 245, 255));
        banner->enableShadow(engine::Color4B(edge.r, edge.g, edge.b, 255), engine::Size(2.f, -2.f), 0);
        banner->enableOutline(engine::Color4B(edge.r, edge.g, edge.b, 255), 5);
        // Starts at x 1500 and glides to 650 within a second, slowing towards the end. It then
        // rests for half a second and fades for another half, two seconds in all. The sequence
        // doesn't remove the label, which stays a child of the scene at opacity 0. The closing
        // nullptr ends the argument list and must stay last.
        banner->setPosition(1500.f, 350.f);
        addChild(banner, 99999);
        banner->runAction(engine::Sequence::create(
            engine::EaseExponentialOut::create(engine::MoveTo::create(1.f, engine::Vec2(650.f, 350.f))),
            engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f), nullptr));
    } else {
        std::string json;
        std::string atlas;
        std::string animation = "start_fight";
        float scale = 0.8f;
        // Sets the skeleton and atlas paths together, because an atlas belongs to its skeleton.
        // Both are captured by reference, so a second call simply replaces the first choice.
        auto localized = [&](const char* folder, const char* jsonFile, const char* atlasFile) {
            json = gm->getLanguageString2(folder, jsonFile);
            atlas = gm->getLanguageString2(folder, atlasFile);
        };
        // The common start files are chosen before the switch. Mirror, illusion, hell and cave
        // battles keep them and change only the animation name, so those names must exist in that
        // skeleton.
        localized("Ingame", "start.json", "start.atlas");
        switch (battletype) {
            case BATTLE_TYPE_DRAGONRAID:
                localized("Ingame", "raid.json", "raid.atlas");
                animation = "start_raid";
                scale = 0.85f;
                break;
            case BATTLE_TYPE_MIRROR:
            case BATTLE_TYPE_ILLUSION:
                animation = "start_mirror";
                scale = 0.85f;
                break;
            case BATTLE_TYPE_HELL:
                animation = "start_hell";
                scale = 0.85f;
                break;
            case BATTLE_TYPE_TOWERDEFENCE:
                // In lobby mode 1 the paths are written out for two languages only: language 8
                // gets the kr files and the others the en files. Otherwise the guild files go
                // through the usual lookup.
                if (gm->lobbyMode == 1) {
                    const bool kr = gm->language == 8;
                    json = kr ? "MainScene/world/spine/kr/4_world_kr.json" : "MainScene/world/spine/en/4_world_en.json";
                    atlas = kr ? "MainScene/world/spine/kr/4_world_kr.atlas" : "MainScene/world/spine/en/4_world_en.atlas";
                } else {
                    localized("GuildScene/spine", "4.json", "4.atlas.txt");
                }
                animation = "start";
                scale = 0.85f;
                break;
            case BATTLE_TYPE_STAGE: {
                localized("Ingame", "training.json", "training.atlas");
                // The animations are named by chapter number and the highest one used is 6, so
                // chapter 9 plays "6".
                int chapter = savedata.getrealtempvalue8();
                if (chapter > 6) chapter = 6;
                animation = std::to_string(chapter);
                scale = 0.85f;
                break;
            }
            case BATTLE_TYPE_CAVE: animation = "start_cave"; break;
            default: break;
        }
        titleskeleton = BattleNodesAhead::skeleton(json, atlas);
        titleskeleton->setPosition(650.f, 280.f);
        // The last argument turns looping off, so the banner plays once.
        titleskeleton->setAnimation(0, animation, false);
        titleskeleton->setScale(scale);
        addChild(titleskeleton, 99999);
    }

    const engine::Color4B black(0, 0, 0, 255);
    // Only a hell battle gets this label here; code that uses hellscorelabel must allow for the
    // other battle types.
    if (battletype == BATTLE_TYPE_HELL) {
        hellscorelabel = makeTtfLabel(gm->getLanguageString("globalstr1414"), font, 27.f);
        hellscorelabel->setTextColor(engine::Color4B(255, 0, 0, 255));
        hellscorelabel->enableGlow(black);
        hellscorelabel->enableOutline(black, 2);
        hellscorelabel->setPosition(640.f, 630.f);
        addChild(hellscorelabel, 10);
    }

    // The plate is placed by its lower left corner and the frame by its upper left one, so the
    // frame hangs down from y 715. With orders 60 and 10 the plate is drawn over the frame.
    engine::Sprite* plate = BattleNodesAhead::sprite("Ingame/namemoonyang.png");
    plate->setAnchorPoint(engine::Vec2(0.f, 0.f));
    plate->setPosition(535.f, 677.f);
    addChild(plate, 60);
    engine::Sprite* frame = BattleNodesAhead::sprite("Ingame/nameframe.png");
    frame->setAnchorPoint(engine::Vec2(0.f, 1.f));
    frame->setPosition(513.f, 715.f);
    addChild(frame, 10);

    const bool chineseScript = gm->language == 20 || gm->language == 1;
    // Measured inside the frame, since the title becomes its child. Languages 20 and 1 get the
    // text 2 px higher.
    const engine::Vec2 titlePlace(126.f, chineseScript ? 32.f : 30.f);
    // Only styles and places the label; the caller has to attach it to a parent.
    auto makeTitle = [&](const std::string& text, float size) {
        engine::Label* label = makeTtfLabel(text, font, size);
        label->enableShadow(black, engine::Size(2.f, -2.f), 0);
        label->setTextColor(engine::Color4B(235, 235, 235, 255));
        label->setPosition(titlePlace);
        return label;
    };
    // Created empty because text and size depend on the battle type chosen below. As a child of
    // the frame it follows the frame's place and drawing order.
    wavelabel = makeTitle("", 0.f);
    frame->addChild(wavelabel, 11);

    // Types without a case, such as the stage and tower defence battles, leave the title empty
    // here.
    std::string title;
    float size = 28.f;
    switch (battletype) {
        case BATTLE_TYPE_ARENA: title = gm->getLanguageString("globalstr163"); break;
        case BATTLE_TYPE_GUILDVS: title = gm->getLanguageString("globalstr1858"); break;
        case BATTLE_TYPE_DRAGONRAID:
            // The name of the selected raid is itself a string key, so it goes through the
            // language table too.
            title = gm->getLanguageString(gm->selectedName);
            size = 24.f;
            // The raid lifts both above the rest of the scene's lower orders; 1000 against 999
            // keeps the plate in front of the frame.
            reorderChild(plate, 1000);
            reorderChild(frame, 999);
            break;
        case BATTLE_TYPE_MIRROR: title = gm->getLanguageString("globalstr1303"); break;
        case BATTLE_TYPE_HELL: title = gm->getLanguageString("globalstr167"); break;
        case BATTLE_TYPE_PUREARENA:
            title = gm->getLanguageString("globalstr164");
            size = 24.f;
            break;
        case BATTLE_TYPE_ILLUSION:
            title = gm->getLanguageString("globalstr1672");
            // The illusion trial starts on the first of five steps, and the label is kept in a
            // member for the later ones.
            illusionsteplabel = makeTtfLabel("1/5", font, 27.f);
            illusionsteplabel->setTextColor(engine::Color4B(222, 222, 222, 255));
            illusionsteplabel->enableGlow(black);
            illusionsteplabel->enableOutline(black, 2);
            illusionsteplabel->setPosition(640.f, 630.f);
            addChild(illusionsteplabel, 10);
            break;
        case BATTLE_TYPE_GUILDDOLL: title = gm->getLanguageString("globalstr2107"); break;
        case BATTLE_TYPE_INFINITETOWER: {
            // The text is a translated format with one integer: only that integer is filled in.
            title = substituteInteger(gm->getLanguageString("globalstr1743"), savedata.getMuhanStage());
            break;
        }
        case BATTLE_TYPE_CAVE: title = gm->getLanguageString("globalstr457"); break;
        default: break;
    }

    // The title is made one point smaller until it fits the plate's 160 px. Most fit at once; the
    // fit of a long one seen before is made at once.
    setTtfText(wavelabel, title, font, size);
    // The width can be judged only after the text has been set at its full size. Exactly 160 px
    // still counts as fitting.
    if (wavelabel->getContentSize().width > 160.f) LabelFit::fitToWidth(wavelabel, title, font, size, 160.f);
}
