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

    DeploymentSettings& settings = DeploymentSettings::getInstance();
    settings.loadText("http.connectTimeoutMs = 5000\nhttp.readTimeoutMs = 0\nhttp.caFile = /etc/ca.pem\n",
                      "test.conf");
    client.applyDeploymentSettings(settings);
    EXPECT_EQ(client.connectTimeoutMs(), 5000);
    EXPECT_EQ(client.readTimeoutMs(), 60000) << "a timeout of 0 would mean none";
    EXPECT_EQ(client.caFile(), "/etc/ca.pem");
    settings.reset();
}
