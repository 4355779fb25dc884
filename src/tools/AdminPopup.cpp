#include "tools/AdminPopup.h"

#include <climits>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/ui/TextField.h"
#include "guild/GuildCheckPopup.h"
#include "lobby/InformationPopup.h"
#include "net/CredentialMask.h"
#include "tools/ToolBanner.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;

namespace {

constexpr int kRequest = 1001;
constexpr int kNoHelpTopic = 9999;
constexpr int kTestServer = 999;

// Codes 0 to 70; 98 and 99 are answers only.
const char* const kCommands[] = {
    "0 = 지급 오류",
    "1 = 3,300원 결제,(120다이아) 지급",
    "2 = 5,500원 결제,(200다이아) 지급",
    "3 = 11,000원 결제,(400다이아) 지급",
    "4 = 33,000원 결제,(1200다이아) 지급",
    "5 = 55,000원 결제,(2000다이아) 지급",
    "6 = 110,000원 결제,(4000다이아) 지급",
    "7 = 5,500원 결제,(월정액 다이아) 지급",
    "8 = 5,500원 결제,(초급 패키지) 지급",
    "9 = 11,000원 결제,(중급 패키지) 지급",
    "10 = 55,000원 결제,(고급 패키지) 지급",
    "11 = 11,000원 결제,(월정액 입장권) 지급",
    "12 = 3,300원 결제,(120다이아) 회수",
    "13 = 5,500원 결제,(200다이아) 회수",
    "14 = 11,000원 결제,(400다이아) 회수",
    "15 = 33,000원 결제,(1200다이아) 회수",
    "16 = 55,000원 결제,(2000다이아) 회수",
    "17 = 110,000원 결제,(4000다이아) 회수",
    "18 = 5,500원 결제,(월정액 다이아) 회수",
    "19 = 5,500원 결제,(초급 패키지) 회수",
    "20 = 11,000원 결제,(중급 패키지) 회수",
    "21 = 55,000원 결제,(고급 패키지) 회수",
    "22 = 11,000원 결제,(월정액 입장권) 회수",
    "23 = 영구 차단",
    "24 = 환불 차단",
    "25 = 영구 or 환불 차단 해제",
    "26 = 무술대회 랭킹 정렬",
    "27 = 순수 무술대회 랭킹 정렬",
    "28 = 랭킹 포인트 정렬",
    "29 = 해당 유저 모든 임무, 컨텐츠 초기화",
    "30 = 해당 유저 랭킹 보상 재지급",
    "31 = 보따리 상점 횟수 1회 지급",
    "32 = 무술대회 횟수 1회 지급",
    "33 = 순수 무술대회 횟수 1회 지급",
    "34 = 드래곤 레이드 횟수 1회 지급",
    "35 = 거울 수련 횟수 1회 지급",
    "36 = 지옥 수련 횟수 1회 지급",
    "37 = 입장권 구매 횟수 1회 추가",
    "38 = 골드 구매 횟수 1회 추가",
    "39 = 쏜베일 수련 임무 초기화",
    "40 = 골드 구매하기 임무 초기화",
    "41 = 입장권 구매하기 임무 초기화",
    "42 = 투구 장비 뽑기 임무 초기화",
    "43 = 갑옷 장비 뽑기 임무 초기화",
    "44 = 무기 장비 뽑기 임무 초기화",
    "45 = 보조 장비 뽑기 임무 초기화",
    "46 = 소탕권 사용하기 임무 초기화",
    "47 = 장비 합성하기 임무 초기화",
    "48 = 지옥수련 도전하기 임무 초기화",
    "49 = 동굴 탐험하기 임무 초기화",
    "50 = 무술대회 참가하기 임무 초기화",
    "51 = 거울 수련 도전하기 임무 초기화",
    "52 = 드래곤 레이드 도전하기 임무 초기화",
    "53 = 보따리 상점 이용하기 임무 초기화",
    "54 = 채광골드 수거하기 임무 초기화",
    "55 = 순수 무술대회 참가하기 임무 초기화",
    "56 = 다이아 10개 지급",
    "57 = 다이아 50개 지급",
    "58 = 다이아 100개 지급",
    "59 = 전체 유저 다이아 100개 우편 지급",
    "60 = 전체 유저 다이아 200개 우편 지급",
    "61 = 전체 유저 다이아 300개 우편 지급",
    "62 = 전체 유저 다이아 400개 우편 지급",
    "63 = 전체 유저 다이아 500개 우편 지급",
    "64 = 전체 유저 다이아 600개 우편 지급",
    "65 = 전체 유저 다이아 700개 우편 지급",
    "66 = 전체 유저 다이아 800개 우편 지급",
    "67 = 전체 유저 다이아 900개 우편 지급",
    "68 = 전체 유저 다이아 1,000개 우편 지급",
    "69 = 구글코드 복사",
    "70 = 입장권 15장 지급",
};
constexpr const char* kNoMoreRankings = "98 = 더 이상 꼬인 랭킹이 없습니다.";
constexpr const char* kNoSuchUser = "99 = 존재하지 않는 유저입니다.";

const char* const kServerNames[] = {
    "01.드래곤슬레이어 서버", "02.데스나이트 서버", "03.대천사 서버", "04.마신 서버",   "05.수호신 서버",
    "06.손오공 서버",         "07.발록 서버",       "08.세계수 서버", "09.얼음왕 서버", "10.천공 서버",
    "11.대장군 서버",         "12.사신 서버",       "13.매 서버",     "14.성전사 서버", "15.사탄 서버",
    "16.뱀파이어 서버",       "17.용사 서버",       "18.요괴 서버",   "19.유니콘 서버", "20.엘프 서버",
    "21.닌자 서버",           "22.바이킹 서버",     "23.사무라이 서버", "24.저주 서버", "25.전사 서버",
    "26.용병 서버",           "27.병사 서버",       "28.모험가 서버", "29.경비병 서버", "30.수련생 서버",
};
constexpr const char* kTestServerName = "999.테스트 서버";

constexpr const char* kServerHint = "서버를 입력해주세요.";
constexpr const char* kResultStart = "통신결과 :";
const engine::Color3B kYellow(255, 255, 0);

std::string font() { return GameManager::getInstance()->getLanguageString3(); }

engine::Label* shadowed(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, font(), size);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    return label;
}

engine::Label* panelLabel(engine::Node* panel, const std::string& text, float size, float x, float y) {
    engine::Label* label = shadowed(text, size);
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(x, y);
    panel->addChild(label, 13);
    return label;
}

struct FieldPlace {
    const char* placeholder;
    float size;
    float x, y, width;
};

bool validServer(int server) { return (server >= 1 && server <= 30) || server == kTestServer; }

void setAllLetters(engine::Label* label, const engine::Color3B& color, int count) {
    for (int i = 0; i < label->getStringLength() && i < count; ++i) {
        if (engine::Sprite* letter = label->getLetter(i)) letter->setColor(color);
    }
}

}  // namespace

AdminPopup::~AdminPopup() = default;

int AdminPopup::readNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void AdminPopup::getServerNameStr(int number, std::string& text) {
    if (number >= 1 && number <= 30) text += kServerNames[number - 1];
    if (number == kTestServer) text += kTestServerName;
}

std::string AdminPopup::getCodeString(int code, bool flag) {
    std::string text;
    if (code >= 0 && code <= kLastCommand) text = kCommands[code];
    if (code == 98) return kNoMoreRankings;
    if (code == 99) return kNoSuchUser;
    if (code <= 97 && flag) {
        text += " 완료";
        ToolBanner::show(this, text, kYellow);
    }
    return text;
}

bool AdminPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    manager->devToolValue = 0;
    m_inner = engine::Layer::create();
    m_inner->setAnchorPoint(Vec2(0.f, 0.f));
    addChild(m_inner, 20001);
    manager->blackSpriteCreate(m_inner, 150);
    m_panel = engine::Sprite::create("Popup/bagpopup.png");
    m_panel->setAnchorPoint(Vec2(0.f, 0.f));
    m_panel->setPosition(200.f, 10.f);
    m_inner->addChild(m_panel, 11);

    engine::Label* title = shadowed("관리자 팝업", 28.f);
    title->enableOutline(engine::Color4B::BLACK, 1);
    title->setAnchorPoint(Vec2(0.5f, 1.f));
    title->setPosition(430.f, 635.f);
    m_panel->addChild(title, 13);

    m_closeCover = engine::Sprite::create("ButtonCover/xcover.png");
    m_closeCover->setAnchorPoint(Vec2(0.f, 0.f));
    m_closeCover->setPosition(1042.f, 600.f);
    addChild(m_closeCover, 20005);

    auto* help = ScreenWidgets::makeButton("Button/mulumbutton.png", -1, [this](engine::Ref* sender, TouchEventType type) {
        onClickHelpBtn(sender, type);
    });
    help->setScale(2.f);
    help->setAnchorPoint(Vec2(0.f, 0.f));
    help->setPosition(Vec2(200.f, 600.f));
    addChild(help, 20100);
    m_help = help;

    panelLabel(m_panel, "유저 고유넘버.", 20.f, 50.f, 505.f);
    panelLabel(m_panel, "유저 닉네임.", 20.f, 350.f, 505.f);
    panelLabel(m_panel, "보낼 코드(숫자).", 20.f, 50.f, 405.f);
    panelLabel(m_panel, "서버 번호(숫자).", 20.f, 50.f, 305.f);
    const FieldPlace places[] = {
        {"유저 고유넘버입력.", 20.f, 50.f, 450.f, 200.f},
        {"유저 닉네임입력.", 20.f, 250.f, 450.f, 300.f},
        {"보낼 코드(숫자).", 28.f, 50.f, 350.f, 300.f},
        {"서버 번호(숫자).", 28.f, 50.f, 250.f, 300.f},
    };
    engine::ui::TextField** fields[] = {&m_index, &m_nickname, &m_code, &m_server};
    for (int i = 0; i < 4; ++i) {
        const FieldPlace& p = places[i];
        auto* field = engine::ui::TextField::create(p.placeholder, font(), p.size);
        field->setAnchorPoint(Vec2(0.f, 0.f));
        field->setPosition(Vec2(p.x, p.y));
        field->setContentSize(engine::Size(p.width, 50.f));
        field->setTouchAreaEnabled(true);
        field->setTouchSize(engine::Size(p.width, 50.f));
        m_panel->addChild(field, 20005);
        *fields[i] = field;
        m_boxes[i] = engine::Rect(p.x, p.y, p.width, 50.f);
        manager->DebugLine(m_panel, Vec2(p.x, p.y), Vec2(p.width + 10.f, 50.f));
    }

    m_hint = panelLabel(m_panel, kServerHint, 27.f, 80.f, 180.f);
    panelLabel(m_panel, "a1 b2 c3 d4 e5 f6 g7 h8 i9 j10 k11 l12 m13 n14\no15 p16 q17 r18 s19 t20 u21 v22 w23 x24 y25 z26",
               23.f, 20.f, 120.f);
    m_result = panelLabel(m_panel, kResultStart, 20.f, 20.f, 40.f);
    m_result->setAnchorPoint(Vec2(0.f, 0.5f));
    m_result->setTextColor(engine::Color4B(255, 255, 0, 255));

    auto button = [this](const char* caption, float y, const ScreenWidgets::TouchHandler& handler) {
        engine::ui::Button* b = engine::ui::Button::create("GuildScene/guildnormalbutton2.png");
        b->setAnchorPoint(Vec2(0.f, 0.f));
        b->setPosition(Vec2(620.f, y));
        b->addTouchEventListener(handler);
        m_panel->addChild(b, 5);
        engine::Label* label = shadowed(caption, 20.f);
        label->setPosition(94.f, 38.f);
        b->addChild(label, 13);
        return b;
    };
    m_go = button("서버로 전송.", 420.f, [this](engine::Ref* s, TouchEventType t) { onClickGoBtn(s, t); });
    m_clear = button("입력값 모두 지우기.", 80.f, [this](engine::Ref* s, TouchEventType t) { onClickTextDeleteBtn(s, t); });

    LayerListeners::touchesAt(this, m_inner, true);
    LayerListeners::keys(this);
    schedule(&AdminPopup::scheduleFunction);
    return true;
}

void AdminPopup::closeKeyboards() {
    for (engine::ui::TextField* field : {m_nickname, m_server, m_index, m_code}) field->detachWithIME();
}

bool AdminPopup::inCloseCover(const Vec2& point) const {
    return GameManager::getInstance()->containsPointWorld(m_closeCover, point, 100);
}

bool AdminPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    closeKeyboards();
    GameManager* manager = GameManager::getInstance();
    manager->devToolValue = readNumber(m_server->getString());
    const int server = manager->devToolValue;
    if (server >= 1 && server <= 30) {
        std::string name;
        getServerNameStr(server, name);
        m_hint->setString(TextFormat::fill("[%s]를 입력했습니다.", {name}));
        setAllLetters(m_hint, engine::Color3B::WHITE, m_hint->getStringLength());
        // The bracketed name: its letters by the name's length in bytes.
        setAllLetters(m_hint, engine::Color3B(0, 240, 0), (static_cast<int>(name.size()) - 4) / 3 + 6);
    } else {
        m_hint->setString(kServerHint);
    }
    const Vec2 at = touch->getLocation();
    const Vec2 onPanel = m_panel->convertToNodeSpace(at);
    engine::ui::TextField* fields[] = {m_index, m_nickname, m_code, m_server};
    for (const int i : {3, 0, 2, 1}) {
        if (m_boxes[i].containsPoint(onPanel)) fields[i]->attachWithIME();
    }
    if (inCloseCover(at)) m_closeCover->setVisible(true);
    return true;
}

void AdminPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!GameManager::getInstance()->containsPointWorld(m_closeCover, touch->getLocation(), 0)) {
        m_closeCover->setVisible(false);
    }
}

void AdminPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!inCloseCover(touch->getLocation())) return;
    closeKeyboards();
    m_closeCover->setVisible(false);
    removeFromParent();
}

void AdminPopup::message(const std::string& text, const engine::Color3B& color) { ToolBanner::show(this, text, color); }

void AdminPopup::onClickGoBtn(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    GameManager* manager = GameManager::getInstance();
    manager->devToolValue = readNumber(m_server->getString());
    if (!validServer(manager->devToolValue)) return message("서버를 입력해주세요!", engine::Color3B(255, 200, 50));
    manager->guildSecondArg = readNumber(m_index->getString());
    if (manager->guildSecondArg == 0) manager->selectedTexts[1] = m_nickname->getString();
    // The nickname never reaches the server: a command needs its target's user index.
    if (manager->guildSecondArg < 1) {
        return message("유저인덱스 또는 닉네임을 입력하세요!", engine::Color3B(255, 220, 80));
    }
    manager->guildSelectIndex = readNumber(m_code->getString());
    const int code = manager->guildSelectIndex;
    // Only the legend's commands are sent.
    if (code < 1 || code > kLastCommand) return message("코드를 입력해주세요!", engine::Color3B(255, 220, 80));
    if (!manager->developerBuild) {
        engine::log("!!!! AdminPopup: not a developer build, command %d not sent", code);
        return;
    }
    std::string text = getCodeString(code, false);
    text += "\n\n" + TextFormat::fill("[ %d ] 고유인덱스를 선택했습니다.", {manager->guildSecondArg});
    std::string server;
    getServerNameStr(manager->devToolValue, server);
    text += "\n\n" + TextFormat::fill("[ %s ]를 선택했습니다.", {server});
    manager->sessionText = text;
    openConfirmation();
}

void AdminPopup::openConfirmation() { GuildCheckPopup::open(this, GuildCheckPopup::CONSOLE, kConfirmZ); }

void AdminPopup::callText() {
    GameManager* manager = GameManager::getInstance();
    const int answer = manager->guildReplyValue;
    std::string line = manager->selectedTexts[0] + "  => 유저에게 적용: " + getCodeString(answer, true);
    if (answer == 69) {
        // The account key is a credential: the line says whether one came back, masked.
        if (manager->sessionText.empty()) {
            line += " : 구글 계정연동을 하지 않았습니다.";
        } else {
            line += " : " + std::string(CredentialMask::kMask);
        }
        manager->sessionText.clear();
    }
    m_result->initWithTTF(line, font(), 20.f);
}

void AdminPopup::onClickTextDeleteBtn(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    m_result->initWithTTF(kResultStart, font(), 20.f);
    for (engine::ui::TextField* field : {m_index, m_server, m_code}) field->setString("");
    m_hint->initWithTTF(kServerHint, font(), 27.f);
    setAllLetters(m_hint, engine::Color3B::WHITE, m_hint->getStringLength());
}

void AdminPopup::onClickHelpBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    InformationPopup::openOn(this, kNoHelpTopic);
}

void AdminPopup::scheduleFunction(float) {
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    if (data.getwhatserverloading() != kRequest) return;
    if (!ScreenRequests::retryWhenAsked(this)) ScreenRequests::reloadWhenGivenUp(this);
}

void AdminPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    ToolBanner::closeByBackKey(this);
}
