/*
 * Checks the HTTP client's defaults, then which deployment settings it takes over and which it
 * turns down. Client and settings are process-wide instances, so the test puts its changes back at
 * the end.
 */
#include <gtest/gtest.h>

#include "engine/config/DeploymentSettings.h"
#include "engine/network/HttpClient.h"

using engine::DeploymentSettings;
using engine::HttpClient;

TEST(HttpClientSettings, DefaultsAndDeploymentValues) {
    HttpClient& client = HttpClient::getInstance();
    EXPECT_EQ(client.connectTimeoutMs(), 30000);
    EXPECT_EQ(client.readTimeoutMs(), 60000);
    EXPECT_EQ(client.caFile(), "");
    EXPECT_EQ(client.maxBodyBytes(), 4u * 1024 * 1024);

    DeploymentSettings& settings = DeploymentSettings::getInstance();
    settings.loadText("http.connectTimeoutMs = 5000\nhttp.readTimeoutMs = 0\nhttp.caFile = /etc/ca.pem\n"
                      "http.maxBodyBytes = 65536\n",
                      "test.conf");
    client.applyDeploymentSettings(settings);
    EXPECT_EQ(client.connectTimeoutMs(), 5000);
    EXPECT_EQ(client.readTimeoutMs(), 60000) << "a timeout of 0 would mean none";
    EXPECT_EQ(client.caFile(), "/etc/ca.pem");
    EXPECT_EQ(client.maxBodyBytes(), 65536u);
    // A value that is turned down leaves the current one in place: the limit stays at 65536 and
    // does not fall back to the default.
    settings.loadText("http.maxBodyBytes = 0\n", "test.conf");
    client.applyDeploymentSettings(settings);
    EXPECT_EQ(client.maxBodyBytes(), 65536u) << "a limit of 0 would refuse every reply";
    // The read timeout needs no restoring, because the 0 was turned down and it stayed at 60000.
    settings.reset();
    client.setMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);
    client.setConnectTimeoutMs(30000);
    client.setCaFile("");
}
