#pragma once
// What every test folder's fixture gives: a fresh engine on the headless
// backend, a temporary data folder, an in-memory store, seeded generators and
// log capture.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/object/Log.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace wbn::testing {

struct LogLine {
    platform::LogType type;
    std::string text;
};

// Collects every log line while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    bool Contains(platform::LogType type, const std::string& text) const;
    int Count(const std::string& text) const;
    int CountOfType(platform::LogType type) const;
    void Clear() { lines_.clear(); }
    std::string Dump() const;

private:
    std::vector<LogLine> lines_;
    platform::EventToken token_ = 0;
};

// A test name made of the text: every character a test name cannot hold becomes "_".
std::string TestNameOf(std::string_view text);

// The name generator of a parameterised suite whose cases carry a `name`: the case's own name,
// stable between builds (the printed value of a case is its raw bytes, pointers included).
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return TestNameOf(info.param.name);
    }
};

// Sets (or clears, for none) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A TCP socket bound to a free port on 127.0.0.1, not yet listening (the caller closes it), and that port.
int BindLoopbackSocket(int& port);
// A loopback port that nothing listens on (bound, then closed).
int ClosedLoopbackPort();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::Engine& engine() { return *engine_; }
    platform::HeadlessBackend& backend() { return *backend_; }
    LogCapture& logs() { return *logs_; }
    const std::string& dataDir() const { return dataDir_->path(); }
    platform::MemoryKeyValueStore& store() { return *store_; }

    void RunFrames(int n);
    // Runs frames until `seconds` of game time have passed (at least one frame).
    void RunSeconds(double seconds);
    // Runs frames until the predicate holds; false when `maxFrames` ran out first.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000);
    // Registers a scene built by `builder` and loads it single, running frames until it is loaded.
    void LoadScene(const std::string& name, std::function<void(platform::Scene&)> builder);

private:
    std::unique_ptr<TempDir> dataDir_;
    std::unique_ptr<LogCapture> logs_;
    std::shared_ptr<platform::MemoryKeyValueStore> store_;
    std::shared_ptr<platform::KeyValueStore> previousStore_;
    platform::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace wbn::testing
