#pragma once
// The developer text overlay on which puzzles write what a developer needs to
// see (the drawn rule, the hidden mapping, the solution). It changes only while
// developer content is on, so text written while it was on stays until it is
// on again and changed; the shipped game (developer content off) never shows
// any. The shell clears it at the start of every module load.
#include <string>

#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"
#include "shell/SingleInstance.h"

namespace wbn {

class DebugText : public SingleInstance<DebugText> {
public:
    void Start() override;

    void SetText(const std::string& newText);
    // A line break, then the text.
    void AppendText(const std::string& newText);
    void ClearText() { SetText(""); }
    std::string text() const;

private:
    static bool Enabled();

    platform::Ref<platform::Text> _field;
};

}  // namespace wbn
