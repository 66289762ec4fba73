/*
 * Turns pointer and key actions into injected input and steps the engine so that widgets react to
 * it. Positions are given in frame units and converted to screen positions before injection. Each
 * action steps its own frames, so a test that needs several inputs in one frame injects them
 * itself and then runs the frame. The static helpers reduce a built draw list to its texts.
 */
#pragma once
// Helpers of the UI tests: pointer and key actions in frame units, and
// looking into the frame's draw list.
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/input/Input.h"
#include "support/TestSupport.h"

namespace wbn::testing {

class UiTest : public EngineTest {
protected:
    void Press(platform::Vector2 frame) {
        platform::Input::InjectPointerMove(platform::View::FrameToScreen(frame));
        platform::Input::InjectPointerDown(platform::View::FrameToScreen(frame));
        RunFrames(1);
    }
    void MoveTo(platform::Vector2 frame) {
        platform::Input::InjectPointerMove(platform::View::FrameToScreen(frame));
        RunFrames(1);
    }
    void Release(platform::Vector2 frame) {
        platform::Input::InjectPointerMove(platform::View::FrameToScreen(frame));
        platform::Input::InjectPointerUp(platform::View::FrameToScreen(frame));
        RunFrames(1);
    }
    void Click(platform::Vector2 frame) {
        Press(frame);
        Release(frame);
    }
    // The key is down for one frame and released in the next, so a key held outside this call,
    // such as Shift, applies to both.
    void Key(platform::KeyCode k) {
        platform::Input::InjectKeyDown(k);
        RunFrames(1);
        platform::Input::InjectKeyUp(k);
        RunFrames(1);
    }
    void Type(const std::string& text) {
        platform::Input::InjectText(text);
        RunFrames(1);
    }

    // The texts of the frame's items, in drawing order.
    static std::vector<std::string> DrawnTexts(const platform::DrawList& list) {
        std::vector<std::string> out;
        for (auto& it : list.items)
            if (it.kind == platform::DrawKind::Text) out.push_back(it.text);
        return out;
    }
    // The separator keeps a search from matching across two neighbouring texts.
    static std::string AllDrawnText(const platform::DrawList& list) {
        std::string s;
        for (auto& t : DrawnTexts(list)) s += t + "|";
        return s;
    }
};

}  // namespace wbn::testing
