/*
 * Drives the texture cache through synchronous loads, placeholders, size manifests, asynchronous
 * loads and the sweep of unused textures. Pictures are written into a temporary resource folder
 * and asked for by relative path, while the harness supplies frames and captured log lines. Async
 * results are recorded in a Delivery, whose reference also keeps the texture in use. The
 * autorelease pool refers to a new texture until it is cleared, so tests step a frame or clear the
 * pool before they sweep. The cache is a singleton, so fixtures empty it first and unbind leftover
 * callbacks at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"
#include "testing/ResourceFolder.h"
#include "testing/ScreenQueries.h"

using namespace engine;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    // Textures left by an earlier test would otherwise answer for the same path and hide a read.
    TextureCacheTest() { cache.removeAllTextures(); }
    // Callbacks write into locals of the test body, which are gone by now. Unbinding them keeps a
    // load that is still pending, for instance after a fatal check, from writing into dead storage
    // later.
    ~TextureCacheTest() override { cache.unbindAllImageAsync(); }

    TextureCache& cache = TextureCache::getInstance();
    testkit::Harness h;
    testkit::ResourceFolder res;

    // Counts lines, not occurrences: the comparison adds 1 for a line that holds the piece,
    // however often it does.
    int linesMentioning(const std::string& piece) const {
        int n = 0;
        for (const std::string& line : h.logLines()) n += line.find(piece) != std::string::npos;
        return n;
    }
};

// What an async load handed over, and on which thread.
struct Delivery {
    // Tells a callback that brought null from one that has not run.
    bool called = false;
    // A counted reference: the texture outlives the pool, and the sweep for unused textures treats
    // it as held until this is set to null.
    RefPtr<Texture2D> texture;
    std::thread::id thread;
};

// The callback keeps a reference to d, so d has to live until the load has finished or its
// callback is unbound.
TextureCache::Callback recordInto(Delivery& d, const testkit::Harness&) {
    return [&d](Texture2D* texture) {
        d.called = true;
        d.texture = texture;
        d.thread = std::this_thread::get_id();
    };
}

// ---- sync

TEST_F(TextureCacheTest, ReadsThePictureSizeFromItsHeaderOnce) {
    res.writePicture("ui/panel.png", 300, 120);
    Texture2D* texture = cache.addImage("ui/panel.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(300, 120));
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->getPath(), "ui/panel.png");
    // The same pointer shows that the second request was answered from the cache.
    EXPECT_EQ(cache.addImage("ui/panel.png"), texture);
    EXPECT_EQ(cache.getTextureForKey("ui/panel.png"), texture);
    // Looking up a key loads nothing and makes no placeholder, unlike addImage, so an unknown path
    // gives null.
    EXPECT_EQ(cache.getTextureForKey("ui/other.png"), nullptr);
}

TEST_F(TextureCacheTest, SpritesTakeTheirPicturesFromTheCache) {
    res.writePicture("hero.png", 90, 140);
    Sprite* sprite = Sprite::create("hero.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(90, 140));
    // Sprite and cache share one texture object; the sprite has no copy of its own.
    EXPECT_EQ(sprite->getTexture(), cache.getTextureForKey("hero.png"));
}

// A JPEG whose frame header (width x height) comes after `metadata` bytes of APP1 segments; cut
// short before that header when `cut`.
std::string jpegBytes(int width, int height, std::size_t metadata, bool cut = false) {
    // FF D8 is the marker that opens a JPEG.
    std::string b = "\xFF\xD8";
    while (metadata > 0) {
        // A segment states its length in 16 bits, at most 65535, so long metadata is split: 150000
        // bytes become segments of 60000, 60000 and 30000.
        const std::size_t part = std::min<std::size_t>(metadata, 60000);
        b += "\xFF\xE1";
        // The length is stored high byte first and counts its own two bytes, hence the 2 added: a
        // part of 100 bytes is written as 102, the bytes 00 66.
        b.push_back(static_cast<char>((part + 2) >> 8));
        b.push_back(static_cast<char>((part + 2) & 0xFF));
        b += std::string(part, 'm');
        metadata -= part;
    }
    // Ends the text after whole metadata segments, so a reader can walk them and still finds no
    // size.
    if (cut) return b;
    // The baseline frame header: its marker, a length of 17 and 8 bits per sample. The explicit 5
    // is needed because the literal holds a zero byte, at which a plain C string would end.
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    // JPEG stores the height before the width. A height of 480 is written as 01 E0, and a width of
    // 640 as 02 80.
    for (int side : {height, width}) {
        b.push_back(static_cast<char>(side >> 8));
        b.push_back(static_cast<char>(side & 0xFF));
    }
    // Fills the header up to its stated length: 17 less 2 for the length, 1 for the sample bits
    // and 4 for the two sides leaves 10.
    b += std::string(10, '\0');
    return b;
}

// Only a picture's start is read where it settles the size; what the size is never depends on it.
struct HeaderCase {
    const char* name;
    std::string content;
    // The default of 64 x 64 where no size can be read.
    Size expected;
    bool placeholder;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class TextureCacheHeader : public TextureCacheTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(TextureCacheHeader, TheSizeIsTheHeadersWhateverFollows) {
    const HeaderCase& c = GetParam();
    res.write("art.pic", c.content);
    Texture2D* texture = cache.addImage("art.pic");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), c.expected);
    EXPECT_EQ(texture->isPlaceholder(), c.placeholder);

    // A picture that is still cached would be handed over at once, without a read. Emptying the
    // cache makes the async path read the file for itself.
    cache.removeAllTextures();
    Delivery d;
    cache.addImageAsync("art.pic", recordInto(d, h));
    ASSERT_TRUE(testkit::finishTextureLoads(h));
    ASSERT_TRUE(d.called);
    // Compares two truths: the texture is null exactly when the case expects a placeholder.
    EXPECT_EQ(d.texture == nullptr, c.placeholder) << "async hands over no placeholder";
    if (d.texture) {
        EXPECT_EQ(d.texture->getContentSize(), c.expected);
    }
}

// The long bodies go far past the part that settles the size. In jpegWithLongMetadataFirst the
// size comes after 150000 bytes of metadata, so reading a short start of the file would not find
// it; the cut variant has the same metadata and then ends. longTextNoPicture is long but matches
// no picture format.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureCacheHeader,
    ::testing::Values(
        HeaderCase{"pngWithALongBody", testkit::ResourceFolder::pngBytes(300, 120) + std::string(200000, 'x'),
                   {300, 120}, false},
        HeaderCase{"smallJpeg", jpegBytes(640, 480, 100), {640, 480}, false},
        HeaderCase{"jpegWithLongMetadataFirst", jpegBytes(1024, 768, 150000), {1024, 768}, false},
        HeaderCase{"jpegCutBeforeItsFrameHeader", jpegBytes(1024, 768, 150000, true), {64, 64}, true},
        HeaderCase{"longTextNoPicture", std::string(100000, 't'), {64, 64}, true}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

struct PlaceholderCase {
    const char* name;
    // Each line gives a path, then width and height; a line may also be a comment that starts with
    // #.
    const char* manifest;       // written as sizes.txt in the root, or nothing
    const char* path;
    Size expected;
};

class TextureCachePlaceholder : public TextureCacheTest, public ::testing::WithParamInterface<PlaceholderCase> {};

// No picture is written in these cases, so the size can come from the manifest or the default
// alone. The second request has to return the same placeholder and add no log line.
TEST_P(TextureCachePlaceholder, SizesComeFromTheManifestElse64) {
    const PlaceholderCase& c = GetParam();
    if (c.manifest) res.write("sizes.txt", c.manifest);
    Texture2D* texture = cache.addImage(c.path);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(texture->getContentSize(), c.expected);
    EXPECT_EQ(cache.addImage(c.path), texture);
    EXPECT_EQ(linesMentioning(c.path), 1) << "one log line per path";
}

// pathWithSpaces shows that the path runs up to the last two fields, whatever mix of blanks and
// tabs lies between, and that a CRLF ending is accepted. dotSlashAskedForm asks for "./a/b.png"
// and still finds the entry "a/b.png".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureCachePlaceholder,
    ::testing::Values(PlaceholderCase{"noManifest", nullptr, "gone.png", {64, 64}},
                      PlaceholderCase{"listed", "# sizes of the art\nMainScene/bar.png 500 40\n", "MainScene/bar.png",
                                      {500, 40}},
                      PlaceholderCase{"notListed", "MainScene/bar.png 500 40\n", "MainScene/other.png", {64, 64}},
                      PlaceholderCase{"pathWithSpaces", "my art/big panel.png  640\t480\r\n", "my art/big panel.png",
                                      {640, 480}},
                      PlaceholderCase{"dotSlashAskedForm", "a/b.png 10 20\n", "./a/b.png", {10, 20}}),
    [](const ::testing::TestParamInfo<PlaceholderCase>& info) { return std::string(info.param.name); });

// The line a placeholder logs, word for word: reason, sides as the manifest gives them or the
// default, the path as it was asked for.
struct PlaceholderLineCase {
    const char* name;
    const char* manifest;  // written as sizes.txt in the root, or nothing
    const char* file;      // content written under the path, or nothing
    std::string path;
    std::string line;
};

void PrintTo(const PlaceholderLineCase& c, std::ostream* os) { *os << c.name; }

class TextureCachePlaceholderLine : public TextureCacheTest,
                                    public ::testing::WithParamInterface<PlaceholderLineCase> {};

TEST_P(TextureCachePlaceholderLine, SaysWhyAndHowLarge) {
    const PlaceholderLineCase& c = GetParam();
    if (c.manifest) res.write("sizes.txt", c.manifest);
    if (c.file) res.write(c.path, c.file);
    // Asked twice on purpose: the comparison below is with a list of exactly one line, so a
    // repeated message fails it.
    cache.addImage(c.path);
    cache.addImage(c.path);
    std::vector<std::string> lines;
    for (const std::string& line : h.logLines())
        if (line.find("placeholder stands in") != std::string::npos) lines.push_back(line);
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
}

// The size in the message is the one in use, from the manifest or the default of 64 x 64.
// dotSlashAskedForm is matched without its "./" but logged with it. notAPicture has a file, so its
// reason differs from the missing ones. The last path is 247 characters long, four runs of 60 with
// three slashes and ".png", and must not be cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureCachePlaceholderLine,
    ::testing::Values(
        PlaceholderLineCase{"listed", "MainScene/bar.png 500 40\n", nullptr, "MainScene/bar.png",
                            "TextureCache: picture \"MainScene/bar.png\" missing; a 500 x 40 placeholder stands in"},
        PlaceholderLineCase{"unlistedLongName", "MainScene/bar.png 500 40\n", nullptr,
                            "Popup/shop_package_reward_frame_large.png",
                            "TextureCache: picture \"Popup/shop_package_reward_frame_large.png\" missing; a 64 x 64 "
                            "placeholder stands in"},
        PlaceholderLineCase{"sixDigitSide", "wide.png 123456 7\n", nullptr, "wide.png",
                            "TextureCache: picture \"wide.png\" missing; a 123456 x 7 placeholder stands in"},
        PlaceholderLineCase{"dotSlashAskedForm", "a/b.png 10 20\n", nullptr, "./a/b.png",
                            "TextureCache: picture \"./a/b.png\" missing; a 10 x 20 placeholder stands in"},
        PlaceholderLineCase{"notAPicture", nullptr, "GIF89a......", "notes.png",
                            "TextureCache: picture \"notes.png\" not a picture; a 64 x 64 placeholder stands in"},
        PlaceholderLineCase{"nameLongerThanAUsualLine", "MainScene/bar.png 500 40\n", nullptr,
                            std::string(60, 'f') + "/" + std::string(60, 'g') + "/" + std::string(60, 'h') + "/" +
                                std::string(60, 'i') + ".png",
                            "TextureCache: picture \"" + std::string(60, 'f') + "/" + std::string(60, 'g') + "/" +
                                std::string(60, 'h') + "/" + std::string(60, 'i') +
                                ".png\" missing; a 64 x 64 placeholder stands in"}),
    [](const ::testing::TestParamInfo<PlaceholderLineCase>& info) { return std::string(info.param.name); });

// A screen asks for its missing pictures in a row: a line each, in the order asked, none longer
// than its own.
TEST_F(TextureCacheTest, PlaceholdersInARowLogALineEachInOrder) {
    res.write("sizes.txt", "Town/a_rather_long_gate_picture_name.png 300 200\n");
    // Four requests for three names: b.png comes back at the end and adds no line. The long name
    // comes first, so leftovers of its text in a later, shorter line would show.
    for (const char* path : {"Town/a_rather_long_gate_picture_name.png", "b.png", "c.png", "b.png"})
        cache.addImage(path);
    std::vector<std::string> lines;
    for (const std::string& line : h.logLines())
        if (line.find("placeholder stands in") != std::string::npos) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "TextureCache: picture \"Town/a_rather_long_gate_picture_name.png\" missing; a 300 x 200 "
                         "placeholder stands in",
                         "TextureCache: picture \"b.png\" missing; a 64 x 64 placeholder stands in",
                         "TextureCache: picture \"c.png\" missing; a 64 x 64 placeholder stands in"}));
}

// Enough missing names to fill more than one block of kept names, and one longer than a block:
// each is logged at its first placeholder only, however often it is made again, until a reset.
TEST_F(TextureCacheTest, EachMissingNameIsLoggedOnceUntilAReset) {
    // 601 names in total: 600 numbered ones and one of 20004 characters.
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) names.push_back("Popup/missing_picture_number_" + std::to_string(i) + ".png");
    names.push_back(std::string(20000, 'n') + ".png");
    // Both rounds build each placeholder anew, because the cache is emptied in between. The record
    // of logged names has to survive that emptying, so 1202 requests still give 601 lines.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& name : names) ASSERT_TRUE(cache.addImage(name)->isPlaceholder());
        cache.removeAllTextures();
    }
    EXPECT_EQ(linesMentioning("placeholder stands in"), 601);
    EXPECT_EQ(linesMentioning("\"Popup/missing_picture_number_0.png\""), 1);
    EXPECT_EQ(linesMentioning("\"Popup/missing_picture_number_599.png\""), 1);
    EXPECT_EQ(linesMentioning(names.back()), 1);
    // Unlike removeAllTextures, reset also clears the record of logged names. The two requests
    // after it log again, which takes the count from 601 to 603.
    cache.reset();
    cache.addImage(names[0]);
    cache.addImage(names.back());
    EXPECT_EQ(linesMentioning("placeholder stands in"), 603) << "a reset forgets what was logged";
}

TEST_F(TextureCacheTest, AMalformedManifestLineIsLoggedAndSkipped) {
    res.write("sizes.txt", "good.png 30 40\nbroken.png 30\nnegative.png -3 4\nwords.png wide high\nlast.png 7 8\n");
    EXPECT_EQ(cache.addImage("good.png")->getContentSize(), Size(30, 40));
    EXPECT_EQ(cache.addImage("last.png")->getContentSize(), Size(7, 8));
    // The path of a malformed line counts as not listed, so it gets the default size and not a
    // width of 30 with a guessed height.
    EXPECT_EQ(cache.addImage("broken.png")->getContentSize(), Size(64, 64));
    EXPECT_EQ(cache.addImage("negative.png")->getContentSize(), Size(64, 64));
    // The messages give the line's number, counted from 1.
    EXPECT_TRUE(h.logContains("line 2"));
    EXPECT_TRUE(h.logContains("line 3"));
    EXPECT_TRUE(h.logContains("line 4"));
}

TEST_F(TextureCacheTest, ManifestsOfSearchPathsComeFirstInSearchOrder) {
    res.write("res/sizes.txt", "panel.png 200 100\n");
    res.write("sizes.txt", "panel.png 1 1\nroot-only.png 5 6\n");
    EXPECT_EQ(cache.addImage("panel.png")->getContentSize(), Size(1, 1)) << "no search path yet: the root's";
    // Without this the cached 1 x 1 placeholder would be returned and the new search path would
    // not show.
    cache.removeAllTextures();
    FileUtils::getInstance().addSearchPath("res");
    EXPECT_EQ(cache.addImage("panel.png")->getContentSize(), Size(200, 100)) << "read again for the new paths";
    // A path that the first manifest does not list is looked up in the next one, here the root's.
    EXPECT_EQ(cache.addImage("root-only.png")->getContentSize(), Size(5, 6));
}

// Manifests read ahead stand for a read at the first placeholder only while they still would
// read the same: whatever happens in between, the sizes and log lines are those of a plain read.
struct PreparedCase {
    const char* name;
    std::function<void(testkit::ResourceFolder&)> between;  // after the read ahead, before the first picture
    Size expected;                                          // of "panel.png"
    int complaints = 1;                                     // of the broken line
};

void PrintTo(const PreparedCase& c, std::ostream* os) { *os << c.name; }

class TextureCachePreparedManifest : public TextureCacheTest, public ::testing::WithParamInterface<PreparedCase> {};

// The manifest is read ahead in the background, then something may change on disk or in the search
// paths, and only then is a placeholder asked for. Using what was read ahead without checking it
// again would give panel.png 30 x 40 in each case.
TEST_P(TextureCachePreparedManifest, GivesWhatAReadAtTheFirstPlaceholderGives) {
    res.write("sizes.txt", "panel.png 30 40\nbroken.png 30\n");
    cache.prepareSizeManifests();
    // Waits for the background read, so that the change below comes after it and not during it.
    BackgroundLoader::getInstance().finishAll();
    GetParam().between(res);
    EXPECT_EQ(cache.addImage("panel.png")->getContentSize(), GetParam().expected);
    EXPECT_EQ(cache.addImage("broken.png")->getContentSize(), Size(64, 64));
    EXPECT_EQ(linesMentioning("line 2 is not"), GetParam().complaints) << "logged once, when the manifest is taken";
}

// rewrittenSameLength changes digits only, so the file's length gives no hint of the change.
// searchPathAddedWithItsOwn leaves the old file untouched and puts another manifest ahead of it,
// while the broken line of the root's is still reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureCachePreparedManifest,
    ::testing::Values(
        PreparedCase{"untouched", [](testkit::ResourceFolder&) {}, {30, 40}},
        PreparedCase{"rewrittenSameLength",
                     [](testkit::ResourceFolder& r) { r.write("sizes.txt", "panel.png 50 60\nbroken.png 30\n"); },
                     {50, 60}},
        PreparedCase{"removed",
                     [](testkit::ResourceFolder& r) {
                         std::filesystem::remove(r.file("sizes.txt"));
                     },
                     {64, 64},
                     0},
        PreparedCase{"searchPathAddedWithItsOwn",
                     [](testkit::ResourceFolder& r) {
                         // The file is in place before its folder joins the search paths, so a
                         // lookup under the new path finds it.
                         r.write("res/sizes.txt", "panel.png 70 80\n");
                         FileUtils::getInstance().addSearchPath("res");
                     },
                     {70, 80}}),
    [](const ::testing::TestParamInfo<PreparedCase>& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, ADroppedPlaceholderComesBackTheSameUntilItsFileAppears) {
    res.write("sizes.txt", "late.png 500 40\n");
    // A running scene gives the harness frames to step; the end of a frame releases what was made
    // in it.
    h.run(Scene::create());
    EXPECT_EQ(cache.addImage("late.png")->getContentSize(), Size(500, 40));
    EXPECT_EQ(cache.addImage("never.png")->getContentSize(), Size(64, 64));
    // Until this step the pool still refers to the placeholders, so the sweep below would keep
    // them.
    h.step();
    cache.removeUnusedTextures();
    ASSERT_EQ(cache.getTextureForKey("late.png"), nullptr);
    // The placeholder is built anew, since the sweep took the old one, yet the path is already on
    // record as logged.
    Texture2D* again = cache.addImage("never.png");
    EXPECT_TRUE(again->isPlaceholder());
    EXPECT_EQ(again->getContentSize(), Size(64, 64));
    EXPECT_EQ(linesMentioning("never.png"), 1) << "a placeholder is logged once per path, not once per build";

    // The placeholder of late.png has left the cache, so the next request goes to the disk again
    // and finds the file.
    res.writePicture("late.png", 12, 34);
    Texture2D* found = cache.addImage("late.png");
    EXPECT_FALSE(found->isPlaceholder()) << "a file written later is found";
    EXPECT_EQ(found->getContentSize(), Size(12, 34));
}

struct BrokenCase {
    const char* name;
    std::string content;
};

class TextureCacheBrokenFile : public TextureCacheTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(TextureCacheBrokenFile, GivesALogLineAndAPlaceholder) {
    // The case's name becomes the file's name, so that log lines can be searched for it.
    const std::string path = std::string(GetParam().name) + ".png";
    res.write(path, GetParam().content);
    Texture2D* texture = cache.addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(texture->getContentSize(), Size(64, 64));
    EXPECT_GE(linesMentioning(path), 1);

    // The placeholder from the sync load is cached by now. The async load must not hand it over as
    // if it were a picture, but report the failure with null.
    Delivery d;
    cache.addImageAsync(path, recordInto(d, h));
    ASSERT_TRUE(testkit::finishTextureLoads(h));
    EXPECT_TRUE(d.called);
    EXPECT_EQ(d.texture, nullptr) << "async hands over no placeholder";
}

// truncatedPngHeader stops after 19 bytes. In a PNG the width takes bytes 16 to 19 counted from 0,
// so its last byte and the whole height are absent. signatureOnly has the 8 bytes that mark a PNG
// and nothing more.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureCacheBrokenFile,
    ::testing::Values(BrokenCase{"truncatedPngHeader", testkit::ResourceFolder::pngBytes(10, 10).substr(0, 19)},
                      BrokenCase{"signatureOnly", std::string("\x89PNG\r\n\x1A\n", 8)},
                      BrokenCase{"empty", ""}, BrokenCase{"notAPicture", "GIF89a......"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A file the system refuses to read: the process's own memory at address 0.
class TextureCacheUnreadable : public TextureCacheTest {
protected:
    void SetUp() override {
        // With an error code the call reports failure without throwing, and a system where the
        // link cannot be made skips the test rather than failing it.
        std::error_code ec;
        std::filesystem::create_symlink("/proc/self/mem", res.file("locked.png"), ec);
        if (ec) GTEST_SKIP() << "cannot make the link: " << ec.message();
        // The link was made directly on disk, so entries that FileUtils cached earlier could miss
        // it.
        FileUtils::getInstance().purgeCachedEntries();
    }
};

TEST_F(TextureCacheUnreadable, SyncGivesALogLineAndAPlaceholder) {
    Texture2D* texture = cache.addImage("locked.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    // The reason differs from a missing file: the path exists, but its content cannot be had.
    EXPECT_TRUE(h.logContains("cannot read \"locked.png\""));
}

// A failed read still has to run the callback, or the caller would wait for ever.
TEST_F(TextureCacheUnreadable, AsyncGivesALogLineAndNull) {
    Delivery d;
    cache.addImageAsync("locked.png", recordInto(d, h));
    ASSERT_TRUE(testkit::finishTextureLoads(h));
    EXPECT_TRUE(d.called);
    EXPECT_EQ(d.texture, nullptr);
    EXPECT_TRUE(h.logContains("locked.png"));
}

// ---- async

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheMainThreadInALaterFrame) {
    res.writePicture("bg.png", 1280, 720);
    Delivery d;
    cache.addImageAsync("bg.png", recordInto(d, h));
    EXPECT_FALSE(d.called) << "never inside the call";
    // Still counted as pending until its callback has run.
    EXPECT_EQ(cache.getPendingAsyncCount(), 1u);
    ASSERT_TRUE(testkit::finishTextureLoads(h));
    ASSERT_TRUE(d.called);
    // The test body runs on the main thread, so its own id is the one to expect, wherever the file
    // was read.
    EXPECT_EQ(d.thread, std::this_thread::get_id());
    ASSERT_NE(d.texture, nullptr);
    EXPECT_EQ(d.texture->getContentSize(), Size(1280, 720));
    EXPECT_EQ(cache.getTextureForKey("bg.png"), d.texture.get()) << "the load fills the cache";
}

// The callback runs inside addImageAsync here, while a path that is not cached calls back in a
// later frame. Callers have to cope with both orders.
TEST_F(TextureCacheTest, AsyncLoadOfACachedPictureCompletesAtOnce) {
    res.writePicture("icon.png", 32, 32);
    Texture2D* texture = cache.addImage("icon.png");
    Delivery d;
    cache.addImageAsync("icon.png", recordInto(d, h));
    EXPECT_TRUE(d.called);
    EXPECT_EQ(d.texture.get(), texture);
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadOfAMissingFileHandsOverNull) {
    cache.addImage("missing.png");  // a placeholder is cached, but it is no picture to hand over
    Delivery d;
    cache.addImageAsync("missing.png", recordInto(d, h));
    // The cached placeholder does not take the at-once path of a cached picture; the file is
    // looked for again.
    EXPECT_FALSE(d.called);
    ASSERT_TRUE(testkit::finishTextureLoads(h));
    EXPECT_TRUE(d.called);
    EXPECT_EQ(d.texture, nullptr);
    EXPECT_TRUE(h.logContains("async load of \"missing.png\" failed"));
}

TEST_F(TextureCacheTest, LoadsOfOnePathShareOneReadAndUnboundCallbacksStayQuiet) {
    res.writePicture("shared.png", 8, 8);
    Delivery first, second, dropped;
    cache.addImageAsync("shared.png", recordInto(first, h));
    cache.addImageAsync("shared.png", recordInto(second, h));
    // Counts reads, not callbacks: two requests for one path make one.
    EXPECT_EQ(cache.getPendingAsyncCount(), 1u);
    res.writePicture("other.png", 4, 4);
    cache.addImageAsync("other.png", recordInto(dropped, h));
    // Drops the callback but does not stop the read, whose texture still enters the cache.
    cache.unbindImageAsync("other.png");
    ASSERT_TRUE(testkit::finishTextureLoads(h));
    ASSERT_TRUE(first.called);
    ASSERT_TRUE(second.called);
    // Both callbacks receive the same texture object, not two built from one file.
    EXPECT_EQ(first.texture, second.texture);
    EXPECT_FALSE(dropped.called);
    EXPECT_NE(cache.getTextureForKey("other.png"), nullptr) << "the read still fills the cache";
}

// A picture that arrives while its placeholder is cached takes the placeholder's place: the old
// placeholder goes, and the path (long enough to live on the heap) still finds the new entry.
TEST_F(TextureCacheTest, AnAsyncReadTakesTheCachedPlaceholdersPlace) {
    // Kept as a std::string because it serves as file name, cache key and part of the expected
    // listing.
    const std::string path = "MainScene/late_arrival_panel_picture.png";
    h.run(Scene::create());
    ASSERT_TRUE(cache.addImage(path)->isPlaceholder());
    cache.addImage("other.png");
    h.step(2);  // nothing but the cache holds the placeholders now
    // The file appears while its placeholder is still cached, so the async load finds a picture
    // for a path that already has an entry.
    res.writePicture(path, 12, 34);
    Delivery d;
    cache.addImageAsync(path, recordInto(d, h));
    ASSERT_TRUE(testkit::finishTextureLoads(h));
    ASSERT_NE(d.texture, nullptr);
    // Gives up the reference the delivery holds, and the steps after it let the pool give up its
    // own. Both have to go before the listing below can say "refs 1", the cache's own.
    d.texture = nullptr;
    h.step(2);
    Texture2D* found = cache.getTextureForKey(path);
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->isPlaceholder());
    EXPECT_EQ(found->getContentSize(), Size(12, 34));
    EXPECT_EQ(cache.addImage(path), found);
    // The picture took over the existing entry. Had it been added beside the placeholder, there
    // would be three.
    EXPECT_EQ(cache.getTextureCount(), 2u);
    EXPECT_EQ(cache.getCachedTextureInfo(),
              "\"" + path + "\" 12 x 34, refs 1\n\"other.png\" 64 x 64, refs 1, placeholder\n");
    // Nothing but the cache holds either texture, so the sweep takes the picture and the
    // placeholder alike, and the path must no longer lead to the replaced entry.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(cache.getTextureForKey(path), nullptr);
}

TEST_F(TextureCacheTest, ACallbackMaySafelyAskForMoreLoads) {
    res.writePicture("a.png", 1, 1);
    res.writePicture("b.png", 2, 2);
    Delivery inner;
    bool outer = false;
    // The cache is changed again while it is still delivering: one request is answered at once
    // within this callback, and the other starts a new load.
    cache.addImageAsync("a.png", [&](Texture2D*) {
        outer = true;
        cache.addImageAsync("a.png", recordInto(inner, h));  // cached now: at once
        cache.addImageAsync("b.png", [](Texture2D*) {});
    });
    // The load of b.png starts during the wait and has to finish in it too, as the lookup at the
    // end shows.
    ASSERT_TRUE(testkit::finishTextureLoads(h));
    EXPECT_TRUE(outer);
    EXPECT_TRUE(inner.called);
    EXPECT_NE(cache.getTextureForKey("b.png"), nullptr);
}

// Reads on the caller: whatever the file, the callback runs in the very next frame, so a
// scripted run finishes its loads in the same frame on every machine.
struct CallerReadCase {
    const char* name;
    bool present;
    // Whether the callbacks get a texture or null; the frame in which they run is the same.
    bool handsOverTexture;
};

class TextureCacheCallerReads : public TextureCacheTest, public ::testing::WithParamInterface<CallerReadCase> {
protected:
    // The setting lives in the shared cache, so the destructor has to turn it off again or later
    // tests would read on the caller as well.
    TextureCacheCallerReads() { cache.setReadsOnCaller(true); }
    ~TextureCacheCallerReads() override { cache.setReadsOnCaller(false); }
};

TEST_P(TextureCacheCallerReads, FinishInTheNextFrameAndNeverInsideTheCall) {
    const CallerReadCase& c = GetParam();
    if (c.present) res.writePicture("caller.png", 20, 10);
    Delivery first, second;
    cache.addImageAsync("caller.png", recordInto(first, h));
    cache.addImageAsync("caller.png", recordInto(second, h));
    EXPECT_FALSE(first.called) << "never inside the call";
    EXPECT_EQ(cache.getPendingAsyncCount(), 1u);
    // One step has to be enough. The other async tests wait as long as their reads take; here the
    // frame of delivery is fixed.
    h.step(1);
    ASSERT_TRUE(first.called);
    ASSERT_TRUE(second.called);
    EXPECT_EQ(first.thread, std::this_thread::get_id());
    // Holds for both cases: a texture where the file exists, and null where it does not.
    EXPECT_EQ(first.texture != nullptr, c.handsOverTexture);
    EXPECT_EQ(first.texture, second.texture);
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
    if (c.handsOverTexture) {
        EXPECT_EQ(first.texture->getContentSize(), Size(20, 10));
    }
}

// The batch's names and bytes are freed off the frame; the callbacks, which may hold nodes and
// other main-thread things, are let go on the main thread, in the frame that runs them.
TEST_P(TextureCacheCallerReads, CallbacksLetGoOfWhatTheyHoldOnTheMainThread) {
    const CallerReadCase& c = GetParam();
    if (c.present) res.writePicture("held.png", 4, 4);
    // Stands for something a callback owns, and notes the thread on which it is destroyed.
    struct Witness {
        std::thread::id* freedOn;
        ~Witness() { *freedOn = std::this_thread::get_id(); }
    };
    // A default id equals that of no running thread, so a callback that was not freed at all fails
    // the checks too.
    std::thread::id firstFreedOn, secondFreedOn;
    int calls = 0;
    {
        // Each pointer is moved into its callback, which leaves the callback as the owner. The
        // witness then dies when the cache destroys the callback and not at the end of this block.
        std::shared_ptr<Witness> first(new Witness{&firstFreedOn});
        std::shared_ptr<Witness> second(new Witness{&secondFreedOn});
        cache.addImageAsync("held.png", [held = std::move(first), &calls](Texture2D*) { ++calls; });
        cache.addImageAsync("held.png", [held = std::move(second), &calls](Texture2D*) { ++calls; });
    }
    h.step(1);
    // Lets the background part of the clean-up finish before the ids are looked at; a callback
    // freed there would have noted the loader's thread.
    BackgroundLoader::getInstance().finishAll();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(firstFreedOn, std::this_thread::get_id());
    EXPECT_EQ(secondFreedOn, std::this_thread::get_id());
}

// Both tests above run with each case, since a failed load releases its callbacks as well.
INSTANTIATE_TEST_SUITE_P(Files, TextureCacheCallerReads,
                         ::testing::Values(CallerReadCase{"present", true, true},
                                           CallerReadCase{"missing", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scripted frame asks for pictures in runs, with other work queued between them. Whether the
// run ends at a frame's end or at a drain that comes first, every callback runs at that next
// drain, each path's callbacks together at its place, the queue's other work where it was posted.
struct CallerRunCase {
    const char* name;
    bool frameEnds;  // the requests are made inside a frame, else the queue is drained directly
};

class TextureCacheCallerRuns : public TextureCacheTest, public ::testing::WithParamInterface<CallerRunCase> {
protected:
    // Reads on the caller make the order below repeatable, as no background thread decides when a
    // read is done.
    TextureCacheCallerRuns() { cache.setReadsOnCaller(true); }
    ~TextureCacheCallerRuns() override { cache.setReadsOnCaller(false); }
};

TEST_P(TextureCacheCallerRuns, CallbacksKeepTheirPlaceAmongTheQueuesWork) {
    res.writePicture("run/a.png", 6, 3);
    res.writePicture("run/c.png", 5, 7);
    std::vector<std::string> order;
    // Builds callbacks that append their name and the width of the texture, or "null". a.png is 6
    // wide and c.png 5, so an entry also shows that the right picture came.
    auto note = [&order](const char* name) {
        return [&order, name](Texture2D* texture) {
            order.push_back(std::string(name) + (texture ? " " + std::to_string(texture->getPixelsWide()) : " null"));
        };
    };
    // Asks for a, b, c and a again, with a plain task posted after b. The task marks a place in
    // the queue that later requests must not overtake.
    auto ask = [&] {
        cache.addImageAsync("run/a.png", note("a"));
        cache.addImageAsync("run/b.png", note("b"));
        MainThreadQueue::instance().post([&order] { order.push_back("other"); });
        cache.addImageAsync("run/c.png", note("c"));
        cache.addImageAsync("run/a.png", note("a again"));
    };
    if (GetParam().frameEnds) {
        h.run(Scene::create());
        // The scheduled function may run in each frame. The flag, kept in the mutable closure,
        // lets it ask the first time only, so the second step brings callbacks and no new
        // requests.
        h.scene()->schedule([&, asked = false](float) mutable {
            if (!std::exchange(asked, true)) ask();
        }, "ask");
        h.step(1);
        EXPECT_TRUE(order.empty()) << "never inside the frame that asks";
        h.step(1);
    } else {
        ask();
        EXPECT_TRUE(order.empty());
        // Draining before any frame has ended must deliver the requests made so far in the same
        // order.
        MainThreadQueue::instance().drain();
    }
    // "a again" was asked last but shares the read of the first a, so it runs right behind it. c
    // was asked after the posted task and stays after it.
    const std::vector<std::string> expected = {"a 6", "a again 6", "b null", "other", "c 5"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
    // The missing b.png gives one line, and the second count shows that no other load failed.
    EXPECT_EQ(linesMentioning("TextureCache: async load of \"run/b.png\" failed: missing"), 1);
    EXPECT_EQ(linesMentioning("async load of"), 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, TextureCacheCallerRuns,
                         ::testing::Values(CallerRunCase{"askedInAFrame", true}, CallerRunCase{"drainedAtOnce", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- removal

TEST_F(TextureCacheTest, RemoveUnusedKeepsWhatSpritesHold) {
    res.writePicture("kept.png", 10, 10);
    res.writePicture("dropped.png", 10, 10);
    h.run(Scene::create());
    // The scene holds the sprite and the sprite holds its texture, so kept.png has a user besides
    // the cache.
    h.scene()->addChild(Sprite::create("kept.png"));
    cache.addImage("dropped.png");
    h.step();  // the frame's pool lets go of what was made this frame
    cache.removeUnusedTextures();
    EXPECT_NE(cache.getTextureForKey("kept.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("dropped.png"), nullptr);
    EXPECT_NE(cache.getCachedTextureInfo().find("\"kept.png\" 10 x 10"), std::string::npos);
    // Removing by key does not ask whether the texture is in use: the sprite still shows kept.png,
    // but the cache forgets it.
    cache.removeTextureForKey("kept.png");
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

// The sweep for unused pictures sees the cache as it is after every other change: a placeholder
// that the picture itself replaced, a picture removed by key or by itself, and one held again.
TEST_F(TextureCacheTest, RemoveUnusedFollowsReplacementsAndRemovals) {
    res.writePicture("byKey.png", 4, 4);
    res.writePicture("byItself.png", 4, 4);
    res.writePicture("held.png", 4, 4);
    h.run(Scene::create());
    // late.png has no file yet. It is written a few lines below, so that the async load replaces
    // this placeholder with a picture.
    Texture2D* placeholder = cache.addImage("late.png");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isPlaceholder());
    res.writePicture("late.png", 6, 6);
    Delivery late;
    cache.addImageAsync("late.png", recordInto(late, h));
    ASSERT_TRUE(testkit::finishTextureLoads(h));
    ASSERT_NE(late.texture, nullptr);
    EXPECT_FALSE(late.texture->isPlaceholder());
    EXPECT_EQ(cache.getTextureForKey("late.png"), late.texture.get());
    cache.addImage("byKey.png");
    // A raw pointer is enough, because the cache holds the texture until removeTexture is called
    // with it.
    Texture2D* byItself = cache.addImage("byItself.png");
    h.scene()->addChild(Sprite::create("held.png"));
    h.step();
    cache.removeTextureForKey("byKey.png");
    cache.removeTexture(byItself);
    // Four paths were cached and two removed, which leaves late.png and held.png.
    EXPECT_EQ(cache.getTextureCount(), 2u);

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 2u) << "the replacing picture is held by its delivery";
    // With the delivery's reference gone, the cache is the last holder of late.png, and the next
    // sweep takes it.
    late.texture = nullptr;
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("late.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("held.png"), nullptr);
    // The sprite goes with its scene entry, and the step clears what the pool may still hold.
    // After that held.png is unused as well.
    h.scene()->removeAllChildren();
    h.step();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

// Unused pictures leave the cache in the call, so that the next load of one makes it anew; their
// memory goes back on the frames after, 32 a frame, and the end of the run gives back the rest.
TEST_F(TextureCacheTest, RemoveUnusedDropsAtOnceAndFreesOverTheNextFrames) {
    // p0 will be held by a sprite, which leaves 69 unused pictures, more than two frames' worth.
    for (int i = 0; i < 70; ++i) res.writePicture("p" + std::to_string(i) + ".png", 4, 4);
    h.run(Scene::create());
    h.scene()->addChild(Sprite::create("p0.png"));
    for (int i = 1; i < 70; ++i) cache.addImage("p" + std::to_string(i) + ".png");
    h.step(3);
    // Taken after the pool has let go, so that later changes in the count come from the swept
    // textures.
    const int64_t live = Ref::liveCount();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_NE(cache.getTextureForKey("p0.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("p5.png"), nullptr);
    EXPECT_EQ(Ref::liveCount(), live) << "the call frees nothing itself";
    // The old texture of p5 may still await its release. The request must not bring it back, but
    // make a new entry beside it.
    Texture2D* again = cache.addImage("p5.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getContentSize(), Size(4, 4));
    EXPECT_EQ(cache.getTextureCount(), 2u);

    std::vector<int64_t> freedPerFrame;
    for (int i = 0; i < 4; ++i) {
        // Measured around each single step, so the result shows how the releases spread over the
        // frames and not just their sum.
        const int64_t before = Ref::liveCount();
        h.step();
        freedPerFrame.push_back(before - Ref::liveCount());
    }
    // 32 + 32 + 5 are the 69 unused pictures. The new p5 is in the cache and not among them, and
    // the fourth frame has nothing left to free.
    EXPECT_EQ(freedPerFrame, (std::vector<int64_t>{32, 32, 5, 0}));
    EXPECT_EQ(cache.getDroppedTextureCount(), 0u);

    // p5 was made again after the first sweep and has no user, so this sweep drops it alone; p0 is
    // still held by its sprite.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getDroppedTextureCount(), 1u) << "p5 again";
    // Ending the run must also release what still waits.
    h.director().end();
    h.step();
    EXPECT_EQ(cache.getDroppedTextureCount(), 0u);
}

// Thousands of paths, enough for the cache to outgrow its first room, are kept, swept, kept again,
// replaced and removed in turn; after each step every path finds exactly its texture or nothing.
// At that many entries the table's probe chains are many and long: a removal that cut one short,
// or a sweep or removal that lost track of which textures the cache still holds, shows here.
struct ChurnCase {
    const char* name;
    int paths;
    int heldEvery;      // the test holds the textures of the paths whose index it divides
    // Index 0 counts as well, so the number is rounded up: every fifth of 5000 paths gives 1000.
    std::size_t held;   // how many that is
    // Rounded up for the same reason: the multiples of 3 below 5000 are 0 to 4998, which makes
    // 1667.
    std::size_t left;   // the paths whose index 3 divides, kept after the removals
};

void PrintTo(const ChurnCase& c, std::ostream* os) { *os << c.name; }

class TextureCacheChurn : public TextureCacheTest, public ::testing::WithParamInterface<ChurnCase> {
protected:
    // Thousands of entries and dropped textures would otherwise stay in the shared cache for the
    // next test.
    ~TextureCacheChurn() override { cache.reset(); }
};

TEST_P(TextureCacheChurn, EveryPathFindsExactlyWhatIsStillCached) {
    const ChurnCase& c = GetParam();
    const auto path = [](int i) { return "many/picture_" + std::to_string(i) + ".png"; };
    // Paths 3, 7, 11 and so on have no file at first, so a quarter of the entries start as
    // placeholders.
    const auto missing = [](int i) { return i % 4 == 3; };  // a placeholder until its file appears
    for (int i = 0; i < c.paths; ++i)
        if (!missing(i)) res.writePicture(path(i), 4, 4);

    // The test's own picture of the cache, one pointer per path with null for a path that should
    // find nothing. These pointers own nothing; the cache keeps the textures alive.
    std::vector<Texture2D*> expected(c.paths);
    // How many textures the sweeps have taken so far. No frame runs in this test, so none of them
    // is released in between and the number adds up.
    std::size_t dropped = 0;
    // Compares each path with expected and both counts with their targets. Captured by reference,
    // so it sees the current expected and dropped at each step.
    const auto check = [&](const char* step, std::size_t cached) {
        std::vector<int> wrong;
        // Wrong paths are gathered first, so that a broken table gives one message and not
        // thousands.
        for (int i = 0; i < c.paths; ++i)
            if (cache.getTextureForKey(path(i)) != expected[i]) wrong.push_back(i);
        EXPECT_TRUE(wrong.empty()) << step << ": " << wrong.size() << " paths find the wrong texture, the first "
                                   << path(wrong.empty() ? 0 : wrong.front());
        EXPECT_EQ(cache.getTextureCount(), cached) << step;
        EXPECT_EQ(cache.getDroppedTextureCount(), dropped) << step;
    };

    // These references decide which textures the first sweep has to keep.
    std::vector<RefPtr<Texture2D>> holds;
    for (int i = 0; i < c.paths; ++i) {
        expected[i] = cache.addImage(path(i));
        if (i % c.heldEvery == 0) holds.emplace_back(expected[i]);
    }
    // No frame clears the pool here, so it is done by hand. Until then the pool refers to the new
    // textures and the sweep would find none unused.
    AutoreleasePool::current().clear();
    ASSERT_EQ(holds.size(), c.held);
    check("kept", c.paths);

    cache.removeUnusedTextures();
    for (int i = 0; i < c.paths; ++i)
        if (i % c.heldEvery != 0) expected[i] = nullptr;
    // With 3000 paths and every second one held, 1500 are dropped and 1500 stay. Where each path
    // is held, the sweep takes nothing and the number is 0.
    dropped = c.paths - c.held;
    check("swept", c.held);

    // The swept paths are loaded again into a table that has just lost many entries, while the
    // held ones must keep their old textures.
    for (int i = 0; i < c.paths; ++i)
        if (i % c.heldEvery != 0) expected[i] = cache.addImage(path(i));
    AutoreleasePool::current().clear();
    check("kept again", c.paths);

    // Each placeholder gives way to its picture at the same path, as an async read does it.
    cache.setReadsOnCaller(true);
    // Starts at 3 and goes up by 4, which visits exactly the paths that began as placeholders.
    for (int i = 3; i < c.paths; i += 4) {
        res.writePicture(path(i), 8, 8);
        // i is captured by value, because the callback runs after the loop has moved on.
        cache.addImageAsync(path(i), [&expected, i](Texture2D* texture) { expected[i] = texture; });
    }
    // One drain has to deliver the whole batch and fill expected with the new pictures.
    MainThreadQueue::instance().drain();
    AutoreleasePool::current().clear();
    for (int i = 3; i < c.paths; i += 4) {
        ASSERT_NE(expected[i], nullptr) << path(i);
        EXPECT_EQ(expected[i]->getContentSize(), Size(8, 8)) << path(i);
    }
    // The number of entries is unchanged, since each picture took its placeholder's place. The
    // dropped count is unchanged too: a replacement is not a sweep.
    check("replaced", c.paths);

    // A held placeholder is no longer the cache's: removing it leaves its picture cached.
    for (const RefPtr<Texture2D>& held : holds)
        if (held->isPlaceholder()) cache.removeTexture(held.get());
    // Removes a third of the paths by texture and a third by key. expected is cleared last,
    // because removal by texture still needs the pointer.
    for (int i = 0; i < c.paths; ++i) {
        if (i % 3 == 1) cache.removeTexture(expected[i]);
        if (i % 3 == 2) cache.removeTextureForKey(path(i));
        if (i % 3 != 0) expected[i] = nullptr;
    }
    // The dropped count stays as it was: textures removed one by one are not added to it.
    check("removed", c.left);

    // Without these references nothing is in use any more, so the last sweep has to empty the
    // cache.
    holds.clear();
    cache.removeUnusedTextures();
    std::fill(expected.begin(), expected.end(), nullptr);
    // For 3000 paths this makes 1500 from the first sweep and 1000 from the last, 2500 in all.
    dropped += c.left;
    check("swept at last", 0);
}

// The cases vary how much the first sweep takes, from nothing in allOf2100Held to 4000 of 5000 in
// fifthOf5000Held.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureCacheChurn,
    ::testing::Values(ChurnCase{"allOf2100Held", 2100, 1, 2100, 700},
                      ChurnCase{"halfOf3000Held", 3000, 2, 1500, 1000},
                      ChurnCase{"halfOf5000Held", 5000, 2, 2500, 1667},
                      ChurnCase{"fifthOf5000Held", 5000, 5, 1000, 1667}),
    [](const ::testing::TestParamInfo<ChurnCase>& info) { return std::string(info.param.name); });

}  // namespace
