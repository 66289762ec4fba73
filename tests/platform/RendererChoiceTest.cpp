// The window's renderer choice: the software renderer where no graphics device is found, unless
// the player's own setting says otherwise; and which device folders count as a graphics device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/RendererChoice.h"

using namespace wbn::platform::sdl;

namespace {

// Tables of cases pin down two functions behind the choice of renderer. ChooseRenderer turns a
// request, a device flag and a setting into a software flag and a reason, and is tested on plain
// values. HasGraphicsDevice looks through a folder for device files, and is tested on temporary
// folders filled row by row, so the result does not depend on the machine that runs it.
TEST(RendererChoiceTest, SoftwareOnlyWhereNoDeviceDrawsAndNobodyChoseOtherwise) {
    struct Case {
        const char* what;
        bool asked;
        bool device;
        // Null and the empty string both count as no setting; only a text such as "opengl" keeps
        // software off when no device is there and nobody asked for it.
        const char* setting;
        bool software;
        bool saysWhy;
    };
    const Case cases[] = {
        {"a device and no setting", false, true, nullptr, false, false},
        {"no device", false, false, nullptr, true, true},
        {"no device, an empty setting", false, false, "", true, true},
        {"no device, GL set by hand", false, false, "opengl", false, false},
        {"asked for, with a device", true, true, nullptr, true, false},
        {"asked for, against a setting", true, false, "opengl", true, false},
    };
    for (const Case& c : cases) {
        const RendererChoice choice = ChooseRenderer(c.asked, c.device, c.setting);
        EXPECT_EQ(choice.software, c.software) << c.what;
        // A reason is due just where the missing device decided; software that was asked for comes
        // without one.
        EXPECT_EQ(!choice.reason.empty(), c.saysWhy) << c.what;
    }
}

TEST(RendererChoiceTest, DrmNodesAndNvidiaDevicesCountControlFilesDoNot) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        bool device;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"an empty dri folder", {"dri/"}, false},
        {"a render node", {"dri/renderD128"}, true},
        {"a card node", {"dri/card0"}, true},
        {"only dri's by-path folder", {"dri/by-path/"}, false},
        {"an NVIDIA device", {"nvidia0"}, true},
        {"only NVIDIA's control files", {"nvidiactl", "nvidia-modeset", "nvidia-uvm"}, false},
        {"other devices", {"null", "tty0", "snd/"}, false},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so files of one row cannot count in the next.
        wbn::testing::TempDir dev;
        for (const std::string& f : c.files) {
            const std::filesystem::path p = std::filesystem::path(dev.path()) / f;
            if (f.back() == '/') {
                std::filesystem::create_directories(p);
            } else {
                // An ofstream creates no folders, so dri/card0 needs its dri folder first.
                std::filesystem::create_directories(p.parent_path());
                std::ofstream(p).put('\n');
            }
        }
        EXPECT_EQ(HasGraphicsDevice(dev.path()), c.device) << c.what;
    }
}

TEST(RendererChoiceTest, AMissingDeviceFolderIsNoDevice) {
    EXPECT_FALSE(HasGraphicsDevice("/nonexistent/dev/folder"));
}

}  // namespace
#endif
