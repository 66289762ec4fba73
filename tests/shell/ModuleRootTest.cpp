// MakeModuleRoot: a module scene's root object named after the scene, its controller, and the module's
// camera on a child drawn over the shell's and wired to the controller.
#include <gtest/gtest.h>

#include "platform/draw/Camera.h"
#include "shell/ModuleRoot.h"
#include "shell/PlaceholderModuleController.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using namespace platform;

class ModuleRootTest : public testing::EngineTest {};

TEST_F(ModuleRootTest, TheControllerSitsOnARootNamedAfterTheSceneWithItsCameraOnAChildOverTheShells) {
    auto* controller = MakeModuleRoot<PlaceholderModuleController>("Somewhere");
    ASSERT_NE(controller, nullptr);
    GameObject* root = controller->gameObject();
    EXPECT_EQ(root->name, "Somewhere");
    EXPECT_EQ(root->transform()->parent(), nullptr);
    Camera* cam = controller->moduleCamera.get();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->name, "Module Camera");
    EXPECT_EQ(cam->transform()->parent(), root->transform());
    EXPECT_EQ(cam->depth, 1);
}

}  // namespace
}  // namespace wbn
