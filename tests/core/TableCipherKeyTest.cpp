#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "core/TableCipherKey.h"
#include "engine/config/DeploymentSettings.h"
#include "core/TableLoader.h"
#include "core/ZelOrvelCrypto.h"

namespace {

class TableCipherKeyTest : public ::testing::Test {
protected:
    void TearDown() override { engine::DeploymentSettings::getInstance().reset(); }
};

TEST_F(TableCipherKeyTest, TheBuiltInKeyHoldsWhereTheConfigurationIsSilent) {
    EXPECT_EQ(tableCipherKey(), "lanternfox&*!");
    // The built-in key still opens the shipped tables after a reset of the settings.
    engine::DeploymentSettings::getInstance().reset();
    EXPECT_EQ(tableCipherKey(), "lanternfox&*!");
}

TEST_F(TableCipherKeyTest, AConfiguredKeyDeciphersTablesSealedWithIt) {
    engine::DeploymentSettings::getInstance().loadText("ORVEL_CRYPTO_KEY = another key 42\n", "test");
    ASSERT_EQ(tableCipherKey(), "another key 42");

    const std::string sealed = table_test::seal("{\"a\":[1]}");
    EXPECT_EQ(TableLoader::decipherTableText(sealed).value_or("<none>"), "{\"a\":[1]}");

    // A table sealed with the built-in key no longer opens with the configured one.
    char* out = nullptr;
    Orvel::ZelOrvelCrypto("lanternfox&*!").aesEncrypt256("{\"a\":[1]}", &out);
    const std::string other(out ? out : "");
    std::free(out);
    EXPECT_NE(TableLoader::decipherTableText(other).value_or("<none>"), "{\"a\":[1]}");
}

}  // namespace
