// The main road's last screen as the host draws it: --screenshot writes the town the road ends
// in as a PNG of the design size, and a script's shot lines write theirs into the --shots folder.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>

#include "GameServer.h"
#include "HostRun.h"
#include "testing/TemporaryDirectory.h"

namespace {

using mainroad_test::HostRun;

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

Surface readPng(const std::string& path) {
    return Surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
}

// The share of a picture's pixels that differ from its top left one.
double variedShare(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const auto pixel = [&](int x, int y) { return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4); };
    long varied = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) varied += pixel(x, y) != pixel(0, 0) ? 1 : 0;
    return static_cast<double>(varied) / (static_cast<double>(width) * height);
}

TEST(ScreenshotRoad, TheMainRoadsLastFrameIsWrittenAsAPngOfTheDesignSize) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    engine::testkit::TemporaryDirectory dir;
    const std::string path = dir.file("town.png");
    HostRun host(server.port(), {"--screenshot", path});
    host.playWholeMainJob();
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors();
    ASSERT_EQ(host.scenes().back(), "MainScene");

    const Surface png = readPng(path);
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png.get()), 1280);
    EXPECT_EQ(cairo_image_surface_get_height(png.get()), 720);
    // A screen of many pictures and texts, not an empty one.
    EXPECT_GT(variedShare(png.get()), 0.5);
    server.stop();
}

TEST(ScreenshotRoad, AFailedScreenshotEndsTheRunWithAClearLine) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    engine::testkit::TemporaryDirectory dir;
    HostRun host(server.port(), {"--frames", "10", "--screenshot", dir.file("no/such/folder/town.png")});
    ASSERT_TRUE(host.run());
    EXPECT_EQ(host.exitCode(), 2);
    EXPECT_NE(host.errors().find("thornveil: cannot write " + dir.file("no/such/folder/town.png")), std::string::npos)
        << host.errors();
    server.stop();
}

}  // namespace
