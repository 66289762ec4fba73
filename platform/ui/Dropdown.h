#pragma once
// A drop-down list of options.
//
// A click on it (or a simulated click) opens its list below it (above it when
// there is no room below), drawn over every canvas. A click on an option
// chooses it and closes the list; a press anywhere else closes the list and
// goes no further. The caption shows the chosen option's text. Choosing
// another option, or setting another value from code, raises onValueChanged.
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/SpriteRenderer.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace wbn::platform {

class Text;
class Image;
struct DrawList;

class Dropdown : public Selectable, public UiPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 0;    // frame units; 0: the drop-down's own height
    float itemFontSize = 0;  // 0: the caption's size
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; nothing when it does not change or there are no options.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    // Removes every option; the value becomes 0.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptionData(const std::vector<OptionData>& opts);
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;

    // The list while open (frame units): option `i`'s row; empty when not shown.
    Rect ItemRect(int i) const;
    // The option row at a frame point while open, or -1.
    int ItemAt(Vector2 framePoint) const;

    void OnPointerClick(const UiPointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override;

    // Internal: the open list's drawing and pointer handling (the UI calls them).
    void PopulateList(DrawList& out) const;
    void ListPress(Vector2 framePoint);
    void ListDrag(Vector2 framePoint, Vector2 delta);
    void ListRelease(Vector2 framePoint);
    void ListHover(Vector2 framePoint) { hoverItem_ = ItemAt(framePoint); }

private:
    void Set(int value, bool notify);
    Rect ListRect() const;
    float RowHeight() const;
    int VisibleRows() const;

    int value_ = 0;
    int pressedItem_ = -1;
    int hoverItem_ = -1;
    float scroll_ = 0;  // rows scrolled past at the top (frame units)
    bool pressDragged_ = false;
    Vector2 pressPoint_;
};

}  // namespace wbn::platform
