// What the purchase popup shows for each product: title, description, picture, badge, the
// product's lines on the panel, the subscription block and the diamonds a grant will add.
#include <algorithm>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "ShopTestFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

// One label on the panel, reduced to what a case compares. Ordering by text, then x, then y lets
// two lists be sorted into the same sequence whatever order the labels were added in. Equality on
// the floats is exact, so an expected position must come out to the very same float the popup
// sets.
struct Line {
    std::string text;
    float x;
    float y;
    bool operator<(const Line& o) const { return std::tie(text, x, y) < std::tie(o.text, o.x, o.y); }
    bool operator==(const Line& o) const { return text == o.text && x == o.x && y == o.y; }
};

// Used only for the failure message, so that a mismatch prints both lists with positions.
std::string describe(const std::vector<Line>& lines) {
    std::ostringstream out;
    for (const Line& l : lines) out << "[" << l.text << " @" << l.x << "," << l.y << "] ";
    return out.str();
}

// An aggregate filled by position in viewCases(), so adding or moving a field means changing the
// initializer in the common lambda too.
struct ViewCase {
    int index;
    int boughtBefore;
    std::string title;
    std::string description;  // the description's text; "" when empty
    bool descriptionShown;
    float descriptionY;       // popup y
    int grantDiamonds;
    std::string picture;      // "" for the empty sprite
    bool pictureShown;
    float pictureX;
    float pictureY;
    float pictureScale;
    std::string badge;        // "" for the empty sprite
    std::vector<Line> productLines;  // beside the two captions and the note line
    bool subscription;
};

// The measures from which centred and top-aligned positions are worked out: kW / 2 is 318, the x
// of most lines, and kH - 110 is 390.
constexpr float kW = 636.f;
constexpr float kH = 500.f;

std::vector<ViewCase> viewCases() {
    std::vector<ViewCase> cases;
    // Builds a case with the values most products share: the usual title, a visible description,
    // and a visible picture at (5, 0) in full scale without a badge. Cases that differ overwrite
    // single fields afterwards, so changing a default here changes the expectation of every case
    // that does not overwrite it.
    const auto common = [](int index, int bought, const char* description, float descY, int grant, const char* picture,
                           std::vector<Line> lines, bool subscription = false) {
        return ViewCase{index, bought, "globalstr475", description, true, descY, grant, picture, true,
                        5.f,   0.f,    1.f,            "",          std::move(lines), subscription};
    };
    cases.push_back(common(1, 0, "globalstr476", 310.f, 50, "Popup/diasprite1.png", {{"", 318.f, 235.f}}));
    // For product 1 the bought-before value makes no difference: both cases expect the same
    // description and 50 diamonds.
    cases.push_back(common(1, 1, "globalstr476", 310.f, 50, "Popup/diasprite1.png", {{"", 318.f, 235.f}}));
    // One row for each of products 2 to 7: the grant for a first purchase, then for a repeat one,
    // which is 88% of it (300 becomes 264). The column is picked by the bought-before value, so it
    // may only be 0 or 1 in the loop.
    const int tierGrants[6][2] = {{300, 264}, {500, 440}, {1000, 880}, {3000, 2640}, {5000, 4400}, {10000, 8800}};
    for (int index = 2; index <= 7; ++index) {
        for (int bought = 0; bought <= 1; ++bought) {
            cases.push_back(common(index, bought, "", 305.f, tierGrants[index - 2][bought], "", {{"", 318.f, 225.f}}));
            // The description keys come in pairs, first purchase then repeat. Product 2 uses 478
            // and 479; product 4 bought before gives 478 + 2 * 2 + 1 = 483. The key is built after
            // the call because common takes a plain C string, which would point into a dead
            // temporary if one were stored.
            cases.back().description = "globalstr" + std::to_string(478 + 2 * (index - 2) + bought);
            cases.back().picture = "Popup/diasprite" + std::to_string(index) + ".png";
        }
    }
    // A bought-before value neither 0 nor 1: no description and no diamonds.
    cases.push_back(common(4, 30, "", 305.f, 0, "Popup/diasprite4.png", {{"", 318.f, 225.f}}));
    // Products 8, 12 and 16 carry the subscription block. Their description sits at 335 instead of
    // 305, and the popup announces no diamonds for them, even with a bought-before value of 1.
    cases.push_back(common(8, 1, "globalstr490", 335.f, 0, "Popup/diasprite8.png", {{"", 318.f, 225.f}}, true));
    cases.push_back(common(12, 0, "globalstr491", 335.f, 0, "Popup/diasprite12.png", {{"", 318.f, 225.f}}, true));
    {
        ViewCase gold = common(16, 0, "globalstr1704", 335.f, 0, "Popup/goldpackageIcon.png", {{"", 318.f, 225.f}}, true);
        gold.pictureX = 255.f;
        gold.pictureY = 240.f;
        gold.pictureScale = 0.8f;
        cases.push_back(gold);
    }
    // These three hide the description and use three panel lines instead: an empty one, a name
    // whose key follows the index (9 gives 1242, 11 gives 1244), and a lower line they all share.
    for (int index = 9; index <= 11; ++index) {
        ViewCase pack = common(index, 0, "", 305.f, 0, "", {});
        pack.picture = "Popup/diasprite" + std::to_string(index) + ".png";
        pack.descriptionShown = false;
        pack.productLines = {{"", 318.f, 230.f},
                             {"globalstr" + std::to_string(1242 + index - 9), 318.f, 380.f},
                             {"globalstr1248", 318.f, 196.f}};
        cases.push_back(pack);
    }
    struct Group {
        int first;
        int diamonds;
        int star;
    };
    // Three runs of five products: 17 to 21, 22 to 26 and 27 to 31. Within a run only the badge
    // and the pack text change. For example, k = 3 in the second run is product 24, with badge
    // gachasprite1-3.png and the lines "pack1710 2800/5", "name 5" and "notice 5".
    for (const Group g : {Group{17, 4000, 6}, Group{22, 2800, 5}, Group{27, 2000, 4}}) {
        for (int k = 1; k <= 5; ++k) {
            ViewCase pack = common(g.first + k - 1, 0, "", 305.f, 0, "Popup/diasprite5.png", {});
            pack.descriptionShown = false;
            pack.pictureX = -10.f;
            pack.pictureY = 55.f;
            pack.pictureScale = 0.8f;
            pack.badge = "Popup/gachasprite1-" + std::to_string(k) + ".png";
            pack.productLines = {
                {"pack" + std::to_string(1707 + k) + " " + std::to_string(g.diamonds) + "/" + std::to_string(g.star), 318.f,
                 230.f},
                {"name " + std::to_string(g.star), 318.f, 380.f},
                {"notice " + std::to_string(g.star), 318.f, 196.f}};
            cases.push_back(pack);
        }
    }
    {
        ViewCase super = common(32, 0, "", 305.f, 0, "", {});
        // The picture sprite still exists here, but is hidden and has no texture. The three lower
        // texts stand side by side at x 138, 318 and 498, while the usual product line stays empty
        // at the origin.
        super.pictureShown = false;
        super.productLines = {{"", 0.f, 0.f},
                              {"globalstr1827", 318.f, 380.f},
                              {"globalstr1828", 318.f, 196.f},
                              {"globalstr1826", kW / 2.f - 180.f, 230.f},
                              {"globalstr1824", kW / 2.f, 230.f},
                              {"globalstr1825", kW / 2.f + 180.f, 230.f}};
        cases.push_back(super);
    }
    cases.push_back(common(33, 0, "", 305.f, 0, "", {{"", 0.f, 0.f}, {"globalstr1884", 318.f, 230.f}}));
    {
        ViewCase pass = common(34, 0, "", 305.f, 0, "", {{"", 0.f, 0.f}, {"globalstr2061", kW / 2.f, 260.f}});
        pass.title = "globalstr2053";
        pass.descriptionShown = false;
        cases.push_back(pass);
    }
    // The common frame only.
    for (const int index : {13, 14, 15, 0, 35, -2}) cases.push_back(common(index, 0, "", 305.f, 0, "", {{"", 0.f, 0.f}}));
    return cases;
}

class PurchaseView : public ShopTestFixture {
public:
    // Reads the panel's direct children only and does not look at visibility, so empty and hidden
    // labels count as well. That is why the cases list lines with empty text.
    std::vector<Line> panelLines(const DiaOkPopup* popup) const {
        std::vector<Line> lines;
        for (engine::Node* child : popup->getPanel()->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                lines.push_back({label->getString(), label->getPositionX(), label->getPositionY()});
            }
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // The panel's sprites at z-order 3 in the order added: the picture, then the badge.
    std::vector<engine::Sprite*> panelSprites(const DiaOkPopup* popup) const {
        std::vector<engine::Sprite*> out;
        for (engine::Node* child : popup->getPanel()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // The z-order alone tells these sprites from the panel's others. A further sprite at
            // z-order 3 added before them would shift the positions the test below relies on.
            if (sprite && child->getLocalZOrder() == 3) out.push_back(sprite);
        }
        return out;
    }
    static std::string pictureOf(const engine::Sprite* sprite) {
        // A sprite without a texture reads as "", which is how the cases write an empty sprite.
        return sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
};

TEST_F(PurchaseView, EachProductShowsItsLinesPictureAndGrant) {
    openWindow();
    for (const ViewCase& c : viewCases()) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << ", bought before " << c.boughtBefore);
        // create() takes no arguments, so the product and the bought-before value reach the popup
        // through the save and have to be written first.
        save.setpopuptouchcnt(c.index);
        save.setpopuptouchcnt2(c.boughtBefore);
        DiaOkPopup* popup = DiaOkPopup::create();
        ASSERT_NE(popup, nullptr);
        h().scene()->addChild(popup, DiaOkPopup::kZOrder);
        h().step();

        EXPECT_EQ(popup->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(popup->getTitleLabel()->getPosition(), engine::Vec2(640.f, 562.f));
        EXPECT_EQ(popup->getDescLabel()->getString(), c.description);
        EXPECT_EQ(popup->getDescLabel()->isVisible(), c.descriptionShown);
        EXPECT_EQ(popup->getDescLabel()->getPosition(), engine::Vec2(640.f, c.descriptionY));
        EXPECT_EQ(popup->getGrantDiamonds(), c.grantDiamonds);
        EXPECT_FALSE(popup->getPressCover()->isVisible());
        EXPECT_FALSE(popup->getDimCover()->isVisible());

        const std::vector<engine::Sprite*> sprites = panelSprites(popup);
        // Both sprites are expected even for products without a badge, whose badge sprite is just
        // empty. This must be an ASSERT, because the next lines index two elements.
        ASSERT_GE(sprites.size(), 2u);
        engine::Sprite* picture = sprites[0];
        engine::Sprite* badge = sprites[1];
        EXPECT_EQ(pictureOf(picture), c.picture);
        EXPECT_EQ(picture->isVisible(), c.pictureShown);
        EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(picture->getPosition(), engine::Vec2(c.pictureX, c.pictureY));
        EXPECT_FLOAT_EQ(picture->getScaleX(), c.pictureScale);
        EXPECT_EQ(pictureOf(badge), c.badge);
        // Where the badge is empty, its position and scale are left open.
        if (!c.badge.empty()) {
            EXPECT_EQ(badge->getPosition(), engine::Vec2(400.f, 270.f));
            EXPECT_FLOAT_EQ(badge->getScaleX(), 0.5f);
        }

        std::vector<Line> expected = c.productLines;
        expected.push_back({"globalstr463", 198.f, 64.f});
        expected.push_back({"globalstr464", 438.f, 64.f});
        // With a subscription the note moves up from 163 to 183, which makes room for the extra
        // line at 155.
        expected.push_back({"globalstr1234", 318.f, c.subscription ? 183.f : 163.f});
        if (c.subscription) expected.push_back({"globalstr1974", 318.f, 155.f});
        // Sorting both sides makes the comparison independent of the order of adding, yet a
        // missing, extra or doubled line still fails.
        std::sort(expected.begin(), expected.end());
        const std::vector<Line> shown = panelLines(popup);
        EXPECT_EQ(shown, expected) << "shown " << describe(shown) << "\nexpected " << describe(expected);

        // The popup goes before the next case builds its own, so the cases do not pile up on one
        // scene.
        popup->removeFromParent();
        h().step();
    }
}

TEST_F(PurchaseView, TheVideoDiamondsSayWhetherVideosAreOffered) {
    // Set before opening, since the text is chosen while the popup is built. Turning videos off
    // changes the description from 476 to 477 but leaves the grant at 50.
    GameManager::getInstance()->videoRewardsEnabled = 0;
    EXPECT_EQ(open(1)->getDescLabel()->getString(), "globalstr477");
    EXPECT_EQ(popup()->getGrantDiamonds(), 50);
}

TEST_F(PurchaseView, OnlyTheSuperPassPictureFollowsTheLanguage) {
    struct Case {
        int language;
        const char* pass;
    };
    openWindow();
    // Language 8 gets its own picture; 0 and 9 both expect the English one.
    for (const Case c : {Case{0, "MainScene/daily_super_en.png"}, Case{8, "MainScene/daily_super_kr.png"},
                         Case{9, "MainScene/daily_super_en.png"}}) {
        SCOPED_TRACE(c.language);
        GameManager::getInstance()->language = c.language;
        DiaOkPopup* popup = DiaOkPopup::openFor(h().scene(), 33);
        h().step();
        std::vector<std::string> passes;
        for (engine::Node* child : popup->getPanel()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // Empty sprites have no texture to ask for a path, so they are skipped first.
            if (!sprite || !sprite->getTexture()) continue;
            const std::string path = sprite->getTexture()->getPath();
            if (path.find("daily_super") == std::string::npos) continue;
            passes.push_back(path);
            EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 1.f));
            // With the anchor at the middle of the top edge, the picture hangs down from (318,
            // 390).
            EXPECT_EQ(sprite->getPosition(), engine::Vec2(kW / 2.f, kH - 110.f));
        }
        // Comparing the whole list also checks that exactly one such picture was added.
        EXPECT_EQ(passes, std::vector<std::string>{c.pass});
        popup->removeFromParent();
    }
}

TEST_F(PurchaseView, LinesWiderThanTheirRoomShrinkPointByPoint) {
    GameManager* manager = GameManager::getInstance();
    // The texts are replaced before the popup opens, with lines long enough to need shrinking to
    // 610 and 250 wide.
    manager->textTable["globalstr1234"]["en"] = std::string(200, 'n');
    manager->textTable["globalstr1974"]["en"] = std::string(60, 's');
    manager->textTable["globalstr1248"]["en"] = "short";
    DiaOkPopup* popup = open(12);
    float note = 0.f;
    float subscription = 0.f;
    for (engine::Node* child : popup->getPanel()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (!label) continue;
        if (label->getString() == std::string(200, 'n')) note = label->getContentSize().width;
        if (label->getString() == std::string(60, 's')) subscription = label->getContentSize().width;
    }
    // The width starts at 0 and is set only when the label is found, so this fails if the line is
    // absent.
    EXPECT_GT(note, 0.f);
    EXPECT_LE(note, 610.f);
    EXPECT_GT(subscription, 0.f);
    EXPECT_LE(subscription, 250.f);

    popup->removeFromParent();
    DiaOkPopup* pack = open(9);
    for (engine::Node* child : pack->getPanel()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label && label->getString() == "short") {
            // A text that already fits keeps its starting size of 20.
            EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 20.f);
        }
    }
}

TEST_F(PurchaseView, TheBuildLogsItsSteps) {
    open(2);
    std::vector<std::string> steps;
    for (const std::string& line : h().logLines()) {
        // rfind with position 0 matches only at the start of the line. The prefix is 17 characters
        // long, so "iapTag DiaOkPopup6_1" leaves "6_1".
        if (line.rfind("iapTag DiaOkPopup", 0) == 0) steps.push_back(line.substr(17));
    }
    // Product 2's build logs no step 3 or 7. Both the order and the absence of further steps are
    // checked.
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "4", "5", "6_1", "6_2", "6_3", "6_4", "6_5", "8", "9"}));
}

}  // namespace
