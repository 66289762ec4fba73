#pragma once
// A one-line text entry.
//
// Selecting the field (a press on it, a simulated click, Select or
// ActivateInputField) starts editing: with onFocusSelectAll the whole text is
// selected, so typing replaces it. While editing, the typed text of each frame
// (Input::inputString) is inserted at the caret in the order it came, replacing
// the selection; line breaks, tabs and other control characters are left out,
// and nothing beyond characterLimit characters (code points; 0: no limit) is
// taken. Keys: Backspace and Delete remove the selection or one character,
// Left, Right, Home and End move the caret (with Shift they extend the
// selection), Return or Enter and Escape end the edit. Held keys repeat.
// Every change of the text raises onValueChanged; the end of an edit (those
// keys, a press elsewhere, another object selected, the field disabled) raises
// onEndEdit. A password field shows one asteriskChar per character, in its
// text component too; the text itself is only readable through text().
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace wbn::platform {

class Graphic;
class Text;
struct UiDrawContext;
struct DrawList;

class InputField : public Selectable,
                   public UiPointerClickHandler,
                   public UiBeginDragHandler,
                   public UiDragHandler,
                   public UiEndDragHandler {
public:
    enum class ContentType { Standard, Password };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    char32_t asteriskChar = U'*';
    bool onFocusSelectAll = true;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
    float caretWidth = 3;          // frame units
    float caretBlinkRate = 0.85f;  // seconds of real time per blink

    // The text shown and edited, and the hint shown while the text is empty.
    void SetTextComponent(Text* text);
    Text* textComponent() const;
    Ref<Graphic> placeholder;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // The text as shown: masked for passwords.
    std::string displayText() const;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Positions in characters (code points) from the start.
    int caretPosition() const { return focus_; }
    void SetCaretPosition(int pos);
    int selectionAnchorPosition() const { return anchor_; }
    int selectionFocusPosition() const { return focus_; }
    void SetSelection(int anchor, int focus);
    void SelectAll();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnSelect(const BaseEventData& e) override;
    void OnDeselect(const BaseEventData& e) override;
    void OnPointerDown(const UiPointerEventData& e) override;
    void OnPointerClick(const UiPointerEventData& e) override;
    void OnBeginDrag(const UiPointerEventData& e) override;
    void OnDrag(const UiPointerEventData& e) override;
    void OnEndDrag(const UiPointerEventData& e) override;

    // Drawing hooks, called by the UI around the text component's own drawing.
    void PopulateSelection(DrawList& out, const UiDrawContext& textCtx) const;
    void PopulateCaret(DrawList& out, const UiDrawContext& textCtx) const;

private:
    void Insert(const std::u32string& chars);
    void DeleteSelection();
    void Backspace();
    void ForwardDelete();
    void MoveCaret(int to, bool extend);
    void Changed();
    void UpdateLabel();
    bool KeyPressed(int key);  // with repeat
    int CharIndexAt(Vector2 framePoint) const;
    float CaretX(int index, const UiDrawContext& ctx) const;
    bool hasSelection() const { return anchor_ != focus_; }

    std::u32string chars_;
    std::string text_;
    Ref<Text> textComponent_;
    bool focused_ = false;
    int anchor_ = 0, focus_ = 0;
    int drawStart_ = 0;  // first character shown (the view follows the caret)
    int drawEnd_ = 0;    // one past the last character shown
    double blinkStart_ = 0;
    int repeatKey_ = -1;
    double repeatNext_ = 0;
    struct LabelKey {
        std::u32string shown;
        float room = -1, fontSize = 0;
        int focus = 0, drawStart = 0;
        bool focused = false;
        bool operator==(const LabelKey&) const = default;
    } labelKey_;
    std::string labelShown_;
};

}  // namespace wbn::platform
