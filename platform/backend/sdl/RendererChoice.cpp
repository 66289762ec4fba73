/*
 * Decides whether the window draws in software, and looks in the device folder for signs of
 * graphics hardware. The decision takes the result of that search as a plain flag and touches no
 * files itself.
 */
#include "platform/backend/sdl/RendererChoice.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace wbn::platform::sdl {

namespace {

bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// nvidia0, nvidia1, ...: not nvidiactl or nvidia-modeset, which every install has.
bool IsNvidiaDevice(const std::string& name) {
    // "nvidia" fills positions 0 to 5, so a seventh character must exist and be a digit. The cast
    // matters because isdigit is undefined for negative char values.
    return StartsWith(name, "nvidia") && name.size() > 6 &&
           std::isdigit(static_cast<unsigned char>(name[6])) != 0;
}

template <typename Test>
bool AnyEntry(const std::filesystem::path& folder, Test test) {
    // With an error code the iterator does not throw: a missing or unreadable folder just counts
    // as having no match.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (test(it->path().filename().string())) return true;
    return false;
}

}  // namespace

RendererChoice ChooseRenderer(bool askedForSoftware, bool hasGraphicsDevice, const char* renderDriverSetting) {
    if (askedForSoftware) return {true, ""};
    // A driver named by the user wins even where no device was found; an empty setting counts as
    // unset.
    if (renderDriverSetting && *renderDriverSetting) return {false, ""};
    if (!hasGraphicsDevice)
        return {true, "No graphics device found, so the window draws with the software renderer"};
    return {false, ""};
}

bool HasGraphicsDevice(const std::string& devFolder) {
    const std::filesystem::path dev(devFolder);
    // Names such as renderD128 or card0 match. The device folder itself is searched only if "dri"
    // gives nothing.
    return AnyEntry(dev / "dri",
                    [](const std::string& n) { return StartsWith(n, "renderD") || StartsWith(n, "card"); }) ||
           AnyEntry(dev, IsNvidiaDevice);
}

}  // namespace wbn::platform::sdl
