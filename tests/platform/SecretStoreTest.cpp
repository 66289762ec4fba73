// The protected credential store: without a secret service nothing is kept,
// and nothing lands in the data folder or the settings store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/Files.h"
#include "platform/store/SecretStore.h"
#include "support/TestSupport.h"

namespace {

using namespace wbn::platform;
using wbn::testing::ScopedEnv;


// Puts three kinds of SecretStore through the same calls: the desktop one with its bus address
// pointed at a missing socket, the in-memory one, and the unavailable one. The first test then
// reads the fixture's log, data folder and settings store to see what a refused secret leaves
// behind. The last test swaps the process-wide current store and puts the displaced one back, so
// that later tests meet the store they would have had.
class SecretTest : public wbn::testing::EngineTest {};

TEST_F(SecretTest, WithoutASecretServiceNothingIsRememberedAndNothingIsWrittenInTheClear) {
    // A session bus that is not there.
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/wbn-test-bus");
    DesktopSecretStore secrets;
    EXPECT_FALSE(secrets.Store("TH_LastPassword", "hunter2"));
    EXPECT_FALSE(secrets.IsAvailable());
    EXPECT_FALSE(secrets.Lookup("TH_LastPassword").has_value());
    // Remove succeeds where Store fails: with no service there is no secret left to forget, so the
    // caller's wish is already met.
    EXPECT_TRUE(secrets.Remove("TH_LastPassword"));
    EXPECT_FALSE(secrets.Store("TH_LastPassword", "again"));

    // Five calls have met the missing service by now, yet one log line is expected: the outage is
    // told once, not per call.
    EXPECT_EQ(logs().Count("Secret store unavailable"), 1) << logs().Dump();
    for (auto& line : logs().lines()) EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    EXPECT_TRUE(std::filesystem::is_empty(dataDir()));
    EXPECT_FALSE(store().HasKey("TH_LastPassword"));
}

TEST_F(SecretTest, TheMemoryStoreKeepsReplacesAndRemoves) {
    MemorySecretStore secrets;
    EXPECT_FALSE(secrets.Lookup("TH_LastPassword").has_value());
    EXPECT_TRUE(secrets.Store("TH_LastPassword", "one"));
    EXPECT_TRUE(secrets.Store("TH_LastPassword", "two"));
    EXPECT_EQ(secrets.Lookup("TH_LastPassword"), "two");
    // Storing the empty text forgets the secret (a logout clears the remembered password).
    EXPECT_FALSE(secrets.Store("TH_LastPassword", ""));
    EXPECT_FALSE(secrets.Lookup("TH_LastPassword").has_value());
    EXPECT_TRUE(secrets.Store("other", "x"));
    EXPECT_TRUE(secrets.Remove("other"));
    EXPECT_FALSE(secrets.Lookup("other").has_value());
}

TEST_F(SecretTest, TheCurrentStoreCanBeReplacedAndRestored) {
    auto mine = std::make_shared<MemorySecretStore>();
    // SetCurrent hands back the store it displaces; keep it, as it is what the second call
    // restores.
    auto previous = SecretStore::SetCurrent(mine);
    EXPECT_EQ(&SecretStore::Current(), mine.get());
    SecretStore::SetCurrent(previous);
    EXPECT_NE(&SecretStore::Current(), mine.get());
    UnavailableSecretStore none;
    EXPECT_FALSE(none.Store("k", "v"));
    EXPECT_FALSE(none.Lookup("k").has_value());
}

}  // namespace
