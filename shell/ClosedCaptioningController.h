#pragma once
// The caption line at the bottom of the HUD, on a drawing layer of its own.
#include <string>

#include "platform/object/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class ClosedCaptioningController : public platform::Component {
public:
    static constexpr int TOP_SORT_ORDER = 100;

    platform::Ref<platform::Text> _textField;

    void Start() override;
    void DisplayString(const std::string& text);
    void DisplayOnTop();
    void ReturnToDefaultSortOrder();
    int CurrentSortOrder() const;

private:
    void EnsureCanvas();
    int _defaultSortOrder = 0;
    platform::Ref<platform::Canvas> _canvas;
};

}  // namespace wbn
