// Random text fed to the scenario-script parser. A script comes from outside and
// may hold anything: the parse must give steps within their bounds, or refuse the
// whole script with a short error that names the line, and never crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/ScenarioScript.h"
#include "platform/object/Log.h"

namespace {

using wbn::platform::ScenarioRunner;
using wbn::platform::ScenarioStep;

void Check(bool ok) {
    if (!ok) std::abort();
}

bool Within(wbn::platform::Vector2 v) { return std::fabs(v.x) <= 1e6f && std::fabs(v.y) <= 1e6f; }

void CheckStep(const ScenarioStep& s) {
    Check(s.line > 0);
    Check(s.source.size() <= 103);  // 100 bytes and "..."
    Check(Within(s.a) && Within(s.b));
    Check(s.seconds >= 0 && s.seconds <= 86400);
    Check(s.count >= 0 && s.count <= 2592000);
    if (s.kind == ScenarioStep::Kind::Key) Check(!s.keys.empty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wbn::platform::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto r = ScenarioRunner::Parse(text);
    if (r.ok()) {
        for (const auto& s : r.steps) CheckStep(s);
    } else {
        Check(r.steps.empty());
        Check(r.error.rfind("line ", 0) == 0);
        Check(r.error.size() < 512);  // a line is echoed at most 100 bytes long
    }
    return 0;
}
