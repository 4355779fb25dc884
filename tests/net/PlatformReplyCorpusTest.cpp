// The corpus of broken and odd replies through the platform client's reply path and every reply
// method of the facade: no crash, no grant, no ban, and nothing stored from a reply that is no
// JSON object.
#include "PlatformReceivers.h"
#include "PlatformTestFixture.h"
#include "ReplyCorpusFiles.h"
#include "engine/base/Dictionary.h"
#include "engine/resources/JsonConverter.h"
#include "support/PlatformReplyDrill.h"

namespace {

// Feeds files of broken and odd replies to the platform client while receivers stand in for the
// purchase popup, the settings popup and the town scene. One helper runs a text through every
// reply method and checks what must hold for any reply: no grant, no ban notice and no
// verification left in flight. The first test adds that a reply which is no object stores nothing.
// The receivers and GameManager are shared by all files of a test, so an effect of one file stays
// visible in the checks after it.
class PlatformReplyCorpus : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        GameManager* manager = GameManager::getInstance();
        manager->liveDiaOkPopup = popup.get();
        manager->liveSettingPopup = settings.get();
        manager->liveMainScene = town.get();
        data.setpopuptouchcnt(2);
    }
    void everyMethod(const std::filesystem::path& file) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = fileText(file);
        remember(text);
        PlatformReplyDrill::everyMethod(text);
        EXPECT_EQ(popup->grants, 0);
        EXPECT_EQ(town->grants, 0);
        EXPECT_EQ(town->bannedNoticePending, 0);
        // A purchase started with an empty product is accepted here; one that names a product is
        // not.
        EXPECT_TRUE(town->purchases.empty() || town->purchases == std::vector<std::string>(town->purchases.size(), ""));
        EXPECT_FALSE(facade()->verifyInFlight);
    }

    engine::RefPtr<PopupReceiver> popup = makeReceiver<PopupReceiver>();
    engine::RefPtr<SettingsReceiver> settings = makeReceiver<SettingsReceiver>();
    engine::RefPtr<LobbyReceiver> town = makeReceiver<LobbyReceiver>();
};

TEST_F(PlatformReplyCorpus, RepliesThatAreNoObjectChangeNothing) {
    for (const char* folder : {"malformed", "odd"}) {
        for (const std::filesystem::path& file : corpusFiles(folder)) {
            const std::string text = fileText(file);
            engine::Ref* parsed = engine::JsonConverter::objectFromText(PlatformReplyDrill::throughTheEnvelope(text));
            // Decided on the text as it comes out of the envelope. Texts that parse to an object
            // are skipped, because those may rightly store something.
            if (dynamic_cast<engine::Dictionary*>(parsed) != nullptr) continue;
            everyMethod(file);
            EXPECT_TRUE(popup->payloads.empty());
            EXPECT_FALSE(settings->couponGranted || settings->couponRefused);
            EXPECT_EQ(GameManager::getInstance()->platformMail.arrived, 0);
            EXPECT_TRUE(GameManager::getInstance()->platformMail.ids.empty());
            EXPECT_FALSE(facade()->internetConnected);
        }
    }
}

TEST_F(PlatformReplyCorpus, OddMembersNeitherGrantNorBan) {
    const std::vector<std::filesystem::path> files =
        replyFiles(std::filesystem::path(THORNVEIL_FIXTURES) / "platform" / "corpus");
    // Without a minimum, an empty folder would let the loop below pass with nothing tested.
    ASSERT_GE(files.size(), 8u);
    for (const std::filesystem::path& file : files) everyMethod(file);
    for (const std::string& message : GameManager::getInstance()->platformMail.messages) {
        EXPECT_LE(message.size(), 1024u);
    }
}

}  // namespace
