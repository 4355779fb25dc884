/*
 * Lays out a grid of test-code buttons and sends the pressed one's code to the server as request
 * 1000. A press leaves the code in devToolValue, starts the wait and puts the loading popup on
 * top; scheduleFunction then watches the saved loading state and ends in finishRequest or
 * failRequest. Both clear the wait first, so the same request is not handled again on the next
 * call. The code must stay in devToolValue until then, because the success banner is chosen by it.
 */
#include "tools/testPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/MainScene.h"
#include "net/ReloadCode.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "tools/ToolBanner.h"
#include "ui/AlarmPopup.h"

namespace {

// The label is the button's caption, the banner the message shown once the request has succeeded.
struct TestCode {
    const char* label;
    const char* banner;
};

// Code n is entry n - 1, and the code is what the request carries, so inserting or reordering
// entries changes what the buttons ask for. New entries belong at the end, together with a higher
// kCodes; a place left without an entry would hold null pointers, from which shadowed would build
// a string.
const TestCode kTestCodes[testPopup::kCodes] = {
    {"재화 증가", "소탕권 1000개, 다이아 10000개, 골드 10000000개, 티켓 1000개"},
    {"레벨99,stage올클\n스킬1번환생만렙", "일반,정예,펫 스테이지 올 클리어, 레벨 99, 모든 스킬 만렙, 스킬 환생 완료"},
    {"재료 증가", "스킬 강화재료 10000개씩, 강화석 10000개씩, 게임 다시 시작"},
    {"모든컨텐츠 초기화", "모든 컨텐츠 횟수 초기화"},
    {"골드채광 완료", "골드 채광 완료"},
    {"재화 초기화", "소탕권 0개, 다이아 0개, 골드 0개"},
    {"모든스킬1로", "모든 스킬 1로 초기화, 게임 다시 시작"},
    {"모든스킬환생전으로", "모든 스킬 환생 전으로 (스킬 레벨은 변화 없음), 게임 다시 시작"},
    {"캐릭레벨1로", "레벨 1로 초기화"},
    {"6성 투구 종류별 획득", "투구 6성장비가 종류별로 추가 되었습니다."},
    {"6성 갑옷 종류별 획득", "갑옷 6성장비가 종류별로 추가 되었습니다."},
    {"6성 무기 종류별 획득", "무기 6성장비가 종류별로 추가 되었습니다."},
    {"6성 악세 종류별 획득", "악세사리 6성장비가 종류별로 추가 되었습니다."},
    {"6성 펫 종류별 획득", "펫 6성장비가 종류별로 추가 되었습니다."},
    {"랭킹 초기화", "랭킹이 초기화 되었습니다."},
    {"길드 관련 전부 초기화", "길드 레벨1 길드, 길드 기부금 0, 개인 기부금 0 되었습니다."},
    {"7성 투구 종류별 획득", "투구 7성장비가 종류별로 추가 되었습니다."},
    {"7성 갑옷 종류별 획득", "갑옷 7성장비가 종류별로 추가 되었습니다."},
    {"7성 무기 종류별 획득", "무기 7성장비가 종류별로 추가 되었습니다."},
    {"7성 악세 종류별 획득", "악세사리 7성장비가 종류별로 추가 되었습니다."},
    {"7성 펫 종류별 획득", "펫 7성장비가 종류별로 추가 되었습니다."},
    {"스킬 2번환생 만렙", "스킬 2번환생 만렙"},
    {"생명 마법석 추가", "생명 마법석 추가"},
    {"방어 마법석 추가", "방어 마법석 추가"},
    {"공격 마법석 추가", "공격 마법석 추가"},
    {"최고 생명 마법석 추가", "최고 생명 마법석 추가"},
    {"최고 방어 마법석 추가", "최고 방어 마법석 추가"},
    {"최고 공격 마법석 추가", "최고 공격 마법석 추가"},
    {"전체 마법석 추가", "전체 마법석 추가"},
    {"슈퍼 패스 초기화", "슈퍼 패스 초기화"},
    {"슈퍼 패스 날짜 증가", "슈퍼 패스 날짜 증가"},
    {"입장권 사용 증가", "입장권 사용 증가"},
    {"골드 채광 초기화", "골드 채광 초기화"},
    {"월드 랜덤 유저", "월드 랜덤 유저"},
};

// The refusal shown when the request failed: it is not sent again by itself.
constexpr int kFailedMessage = 70;
constexpr int kColumns = 6;
const engine::Color3B kYellow(255, 255, 0);

engine::Label* shadowed(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, GameManager::getInstance()->getLanguageString3(), size);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    return label;
}

}  // namespace

testPopup::~testPopup() = default;

// Codes count from 1, so 0 and anything above kCodes give an empty text instead of reading outside
// the table.
const char* testPopup::labelOf(int code) { return code >= 1 && code <= kCodes ? kTestCodes[code - 1].label : ""; }

const char* testPopup::bannerOf(int code) { return code >= 1 && code <= kCodes ? kTestCodes[code - 1].banner : ""; }

bool testPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    // Falls back to the 1280 design width while no window width is set; the title and the back
    // button are placed from this value.
    const float width = manager->winWidth > 0 ? static_cast<float>(manager->winWidth) : 1280.f;
    m_board = engine::Layer::create();
    m_board->setAnchorPoint(engine::Vec2(0.f, 0.f));
    m_board->setContentSize(engine::Size(width, 720.f));
    addChild(m_board, 20001);

    // The buttons take their own touches: only the back key is listened to here.
    LayerListeners::keys(this);

    manager->blackSpriteCreate(m_board, 150);
    engine::Label* title = shadowed("Cheat Popup", 28.f);
    title->enableOutline(engine::Color4B::BLACK, 1);
    title->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    title->setPosition(width / 2.f, 705.f);
    m_board->addChild(title, 13);

    m_cover = engine::Sprite::create("ButtonCover/xcover.png");
    m_cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    m_cover->setPosition(1042.f, 600.f);
    addChild(m_cover, 100);

    // One handler serves the code buttons and the back button, which it tells apart by tag. It
    // holds a bare this, which works because the buttons hang below this layer and go away with
    // it.
    const auto onClick = [this](engine::Ref* sender, TouchEventType type) { onClickTestCode(sender, type); };
    for (int code = 1; code <= kCodes; ++code) {
        engine::ui::Button* button = engine::ui::Button::create("GuildScene/guildnormalbutton2.png");
        button->setTag(code);
        button->setAnchorPoint(engine::Vec2(0.f, 0.f));
        // Fills rows of six from the top left. Code 8 is place 7, so column 1, row 1, at (210,
        // 440); code 34 is place 33, so column 3, row 5, at (610, 80).
        const int place = code - 1;
        button->setPosition(10.f + 200.f * static_cast<float>(place % kColumns),
                            530.f - 90.f * static_cast<float>(place / kColumns));
        button->addTouchEventListener(onClick);
        m_board->addChild(button, 5);
        engine::Label* label = shadowed(labelOf(code), 20.f);
        label->setPosition(94.f, 38.f);
        button->addChild(label, 13);
    }
    engine::ui::Button* back = engine::ui::Button::create("Button/backbutton.png");
    back->setTag(kBackTag);
    back->setAnchorPoint(engine::Vec2(1.f, 1.f));
    back->setPosition(width - 100.f, 705.f);
    back->addTouchEventListener(onClick);
    m_board->addChild(back, 5);

    schedule(&testPopup::scheduleFunction);
    return true;
}

void testPopup::onClickTestCode(engine::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // Acts on the release only; the other touch phases of the same press arrive here too and must
    // not send the code again.
    if (type != TouchEventType::ENDED || !button) return;
    const int tag = button->getTag();
    // Tested before the developer-build check, so the panel can be closed in any build. The return
    // matters: after removeFromParent this object may no longer exist.
    if (tag == kBackTag) {
        m_cover->setVisible(false);
        removeFromParent();
        return;
    }
    GameManager* manager = GameManager::getInstance();
    if (!manager->developerBuild) {
        engine::log("!!!! testPopup: not a developer build, test code %d not sent", tag);
        return;
    }
    // Stored before the wait starts, so the code is in place when the request begins.
    manager->devToolValue = tag;
    ServerWait::start(kRequest, 2);
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
        runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        runner->setPosition(engine::Vec2(0.f, 0.f));
        // Well above the board's 20001, so the loading popup covers the buttons.
        addChild(runner, 100000);
    }
}

void testPopup::scheduleFunction(float) {
    if (data.getbackbuttoncnt() >= 1) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    // The countdown above runs on every call, but the loading state is read only while it belongs
    // to this panel's request; another request's progress is not taken for an answer.
    if (data.getwhatserverloading() != kRequest) return;
    // Giving up is tested first, since the loading counters alone could otherwise let a failed
    // request pass as finished.
    if (data.getreloadonoff() == RELOAD_GAVE_UP) {
        failRequest();
    } else if (data.getnowloadingcnt() >= data.getfullloadingcnt()) {
        finishRequest();
    }
}

void testPopup::finishRequest() {
    ServerWait::clear();
    GameManager* manager = GameManager::getInstance();
    // The town may not be the live scene; the cast then gives null and only the banner is shown.
    if (auto* town = dynamic_cast<MainScene*>(manager->liveMainScene)) town->valueFunction();
    ToolBanner::show(this, bannerOf(manager->devToolValue), kYellow);
}

// A test change may not be repeatable: the failure is shown, and only the player sends again.
void testPopup::failRequest() {
    ServerWait::clear();
    // The alarm number travels through the saved data, so it is set before the popup is created.
    data.setalarmcnt(kFailedMessage);
    if (AlarmPopup* banner = AlarmPopup::create()) {
        banner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        banner->setPosition(engine::Vec2(0.f, 0.f));
        addChild(banner, ToolBanner::kZ);
    }
}

void testPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Ignored until the counter is back at 0; from 3 that takes three calls of scheduleFunction.
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    ToolBanner::closeByBackKey(this);
}

// The cover picture's own touches; the panel registers no touch listener, so only a caller that
// hands touches on reaches them.
bool testPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (GameManager::getInstance()->containsPointWorld(m_cover, touch->getLocation(), 50)) m_cover->setVisible(true);
    return true;
}

void testPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!GameManager::getInstance()->containsPointWorld(m_cover, touch->getLocation(), 0)) m_cover->setVisible(false);
}

void testPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Hidden before the hit test, because a hit removes this layer and the cover with it.
    m_cover->setVisible(false);
    if (GameManager::getInstance()->containsPointWorld(m_cover, touch->getLocation(), 50)) removeFromParent();
}
