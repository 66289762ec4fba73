// The shared test support: a fresh headless engine, a temporary data folder, an in-memory store, seeds, logs.
#include "support/TestSupport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/store/Files.h"
#include "platform/object/Random.h"
#include "platform/object/Resources.h"

namespace wbn::testing {

// Gives each test a fresh engine and takes back process-wide state it touched. EngineTest's SetUp
// puts the data folder, log capture, memory store and random seed in place before it builds the
// engine, and TearDown drops the engine first. RunFrames, RunSeconds, RunUntil and LoadScene step
// that engine frame by frame. LogCapture, ScopedEnv and TempDir undo their effect in their
// destructors; TestNameOf makes text fit for a test name, "1-2 b" becoming "1_2_b".
std::string TestNameOf(std::string_view text) {
    std::string name(text);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

using namespace platform;

LogCapture::LogCapture() {
    // The callback holds this, so the destructor must remove it before lines_ goes away.
    token_ = Log::onMessage().Add([this](const LogMessage& m) { lines_.push_back({m.type, m.text}); });
}
LogCapture::~LogCapture() { Log::onMessage().Remove(token_); }

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }
bool LogCapture::Contains(LogType type, const std::string& text) const {
    for (auto& l : lines_)
        if (l.type == type && l.text.find(text) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}
int LogCapture::CountOfType(LogType type) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.type == type) ++n;
    return n;
}
std::string LogCapture::Dump() const {
    std::ostringstream ss;
    for (auto& l : lines_) ss << "[" << LogTypeName(l.type) << "] " << l.text << "\n";
    return ss.str();
}

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before the change. An empty old_ records that the variable was not set, and the
    // destructor then unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        ::setenv(name_, old_->c_str(), 1);
    else
        ::unsetenv(name_);
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wbn-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer of its own.
    char* made = ::mkdtemp(tmpl.data());
    path_ = made ? made : tmpl;
}
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

int BindLoopbackSocket(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 from the zeroed address lets the system choose a free port, which getsockname reads
    // back. The caller owns the returned descriptor.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

int ClosedLoopbackPort() {
    int port = 0;
    close(BindLoopbackSocket(port));
    return port;
}

void EngineTest::SetUp() {
    dataDir_ = std::make_unique<TempDir>();
    Files::SetDataPath(dataDir_->path());
    logs_ = std::make_unique<LogCapture>();
    store_ = std::make_shared<MemoryKeyValueStore>();
    previousStore_ = KeyValueStore::SetCurrent(store_);
    Random::InitState(12345);
    Resources::ClearCache();
    auto backend = std::make_unique<HeadlessBackend>();
    backend_ = backend.get();
    engine_ = std::make_unique<Engine>(std::move(backend));
}

void EngineTest::TearDown() {
    // The engine goes while its store, log capture and data folder are still in place.
    engine_.reset();
    Resources::ClearCache();
    KeyValueStore::SetCurrent(previousStore_);
    logs_.reset();
    Files::SetDataPath("");
    dataDir_.reset();
}

void EngineTest::RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
}

void EngineTest::RunSeconds(double seconds) {
    const double end = Time::time + seconds;
    int guard = 0;
    // Runs at least one frame, even for 0 seconds. The 1e-6 keeps rounding in the summed time from
    // adding a frame, and the guard ends the loop if time stands still.
    do {
        engine_->Frame();
    } while (Time::time + 1e-6 < end && ++guard < 1000000);
}

bool EngineTest::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        engine_->Frame();
    }
    // Looks once more after the last frame: maxFrames 3 means up to 3 frames and 4 checks.
    return pred();
}

void EngineTest::LoadScene(const std::string& name, std::function<void(Scene&)> builder) {
    engine_->scenes().Register(name, std::move(builder));
    auto op = SceneManager::LoadSceneAsync(name, LoadSceneMode::Single);
    RunUntil([&] { return op->isDone(); }, 10);
}

}  // namespace wbn::testing
