/*
 * Runs the editing of a one-line text: characters are held as code points in chars_, with text_ as
 * their UTF-8 copy, and the selection lies between anchor_ and focus_, which are equal when there
 * is just a caret. Focus events start and end an edit, and while it lasts Update turns keys and
 * typed text into edits and caret moves. Edits change chars_ first and then go through Changed,
 * which renews text_ and the label before listeners hear of it. UpdateLabel chooses the slice from
 * drawStart_ to drawEnd_ that fits the text component, and caret drawing, selection drawing and
 * pointer hits all count from that slice.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/object/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace wbn::platform {

namespace {

constexpr double kRepeatDelay = 0.5;  // seconds a key is held before it repeats
constexpr double kRepeatPeriod = 0.05;

// Covers the control codes below space, DEL, and the range 0x80 to 0x9F. Line breaks and tabs fall
// in the first group, which keeps the text on one line.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

std::u32string Clean(const std::u32string& s) {
    std::u32string out;
    for (char32_t c : s)
        if (!IsControl(c)) out += c;
    return out;
}

float PlainWidth(const std::u32string& s, float size) {
    if (s.empty()) return 0;
    return LayoutText({TextRun{EncodeUtf8(s), Color::white(), size}}, 0).width;
}

double Now() { return Time::unscaledTime; }

UiDrawContext ContextOfObject(const GameObject* go) {
    const UiPlacement p = PlacementOf(go);
    UiDrawContext ctx;
    ctx.rect = p.world;
    ctx.scale = p.scale;
    return ctx;
}

// The overlap of the element's rectangle and the inherited clip. Rectangles that don't meet give a
// size of 0 instead of a negative one.
Rect ClipTo(const UiDrawContext& ctx) {
    if (!ctx.clip) return ctx.rect;
    const float x0 = std::max(ctx.rect.x, ctx.clipRect.x), y0 = std::max(ctx.rect.y, ctx.clipRect.y);
    const float x1 = std::min(ctx.rect.xMax(), ctx.clipRect.xMax()),
                y1 = std::min(ctx.rect.yMax(), ctx.clipRect.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// ---- Text and components ----

void InputField::SetTextComponent(Text* t) {
    // The previous text component must lose its link to this field before the new one gets it, or
    // two components would name the same owner.
    if (Text* old = textComponent_.get()) old->inputOwner_.reset();
    textComponent_ = t;
    if (t) {
        t->inputOwner_ = this;
        t->richText = false;  // typed tags show as typed
        t->wrap = false;
    }
    UpdateLabel();
}

Text* InputField::textComponent() const { return textComponent_.get(); }

void InputField::SetText(const std::string& text) {
    std::u32string chars = Clean(DecodeUtf8(text));
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit)
        chars.resize(static_cast<size_t>(characterLimit));
    // Compared after cleaning and cutting, so with a limit of 3, setting "abcd" over "abc" raises
    // no event.
    if (chars == chars_) return;
    chars_ = std::move(chars);
    const int n = static_cast<int>(chars_.size());
    // Both ends must lie within the shorter text before Changed runs, because the label and the
    // listeners read them.
    anchor_ = std::min(anchor_, n);
    focus_ = std::min(focus_, n);
    Changed();
}

// Does the work of SetText but renews text_ and the label itself, since Changed would raise
// onValueChanged.
void InputField::SetTextWithoutNotify(const std::string& text) {
    std::u32string chars = Clean(DecodeUtf8(text));
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit)
        chars.resize(static_cast<size_t>(characterLimit));
    chars_ = std::move(chars);
    text_ = EncodeUtf8(chars_);
    const int n = static_cast<int>(chars_.size());
    anchor_ = std::min(anchor_, n);
    focus_ = std::min(focus_, n);
    UpdateLabel();
}

std::string InputField::displayText() const {
    // Masks per code point, not per byte, so an accented letter stored as one code point gives one
    // asterisk.
    if (contentType == ContentType::Password) return EncodeUtf8(std::u32string(chars_.size(), asteriskChar));
    return text_;
}

// ---- Editing state ----

void InputField::ActivateInputField() {
    if (focused_) return;
    if (!textComponent_ || !IsActive() || !IsInteractable()) return;
    // Set before the object is selected: selecting it can come back here through OnSelect, and the
    // check at the top then ends the nested call.
    focused_ = true;
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    if (onFocusSelectAll)
        SelectAll();
    else
        anchor_ = focus_ = static_cast<int>(chars_.size());
    blinkStart_ = Now();
    repeatKey_ = -1;
    UpdateLabel();
}

// The state is settled before onEndEdit is raised, so a listener sees the field out of focus, and
// a second call, say from OnDeselect, returns without raising the event again.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    anchor_ = focus_;
    drawStart_ = 0;
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

void InputField::SetCaretPosition(int pos) { SetSelection(pos, pos); }

void InputField::SetSelection(int anchor, int focus) {
    const int n = static_cast<int>(chars_.size());
    anchor_ = std::clamp(anchor, 0, n);
    focus_ = std::clamp(focus, 0, n);
    blinkStart_ = Now();
    UpdateLabel();
}

void InputField::SelectAll() { SetSelection(0, static_cast<int>(chars_.size())); }

// ---- Lifecycle ----

void InputField::Awake() {
    Selectable::Awake();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnSelect(const BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(const BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnPointerDown(const UiPointerEventData& e) {
    // Remembers whether the edit was already running. The press that starts it must not move the
    // caret, or it would undo the select-all of ActivateInputField; a later press places the
    // caret, or extends the selection with Shift.
    const bool hadFocus = focused_;
    Selectable::OnPointerDown(e);  // selecting the field starts the edit
    if (hadFocus && focused_) {
        const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        MoveCaret(CharIndexAt(e.position), shift);
    }
}

void InputField::OnPointerClick(const UiPointerEventData&) { ActivateInputField(); }

void InputField::OnBeginDrag(const UiPointerEventData&) {}

void InputField::OnDrag(const UiPointerEventData& e) {
    if (!focused_) return;
    // Extending leaves anchor_ where the press put it, so the selection runs from there to the
    // pointer.
    MoveCaret(CharIndexAt(e.position), true);
}

void InputField::OnEndDrag(const UiPointerEventData&) {}

// True on the frame the key goes down, then on repeats while it is held: a key pressed at 10.0 s
// fires then, at about 10.5 s, and every 0.05 s or so after that. One key repeats at a time, as a
// newly pressed one takes over repeatKey_.
bool InputField::KeyPressed(int key) {
    const auto k = static_cast<KeyCode>(key);
    const double now = Now();
    if (Input::GetKeyDown(k)) {
        repeatKey_ = key;
        repeatNext_ = now + kRepeatDelay;
        return true;
    }
    if (repeatKey_ == key) {
        if (!Input::GetKey(k)) {
            repeatKey_ = -1;
            return false;
        }
        // The tiny margin absorbs rounding in the sum of times. The next repeat is counted from
        // now, so a slow frame yields one repeat and leaves no backlog.
        if (now + 1e-9 >= repeatNext_) {
            repeatNext_ = now + kRepeatPeriod;
            return true;
        }
    }
    return false;
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const int n = static_cast<int>(chars_.size());
    // Editing keys first, then the typed text, then the keys that end the edit: a correction
    // typed within one frame (Backspace, then the right letter) comes out right, and the end
    // of the edit reports everything typed before it.
    if (KeyPressed(static_cast<int>(KeyCode::Backspace))) Backspace();
    if (KeyPressed(static_cast<int>(KeyCode::Delete))) ForwardDelete();
    // Without Shift, an arrow key collapses a selection to its edge instead of stepping: with 2 to
    // 5 selected, Left goes to 2 and Right to 5. MoveCaret clamps, so stepping past either end is
    // harmless.
    if (KeyPressed(static_cast<int>(KeyCode::LeftArrow)))
        MoveCaret(hasSelection() && !shift ? std::min(anchor_, focus_) : focus_ - 1, shift);
    if (KeyPressed(static_cast<int>(KeyCode::RightArrow)))
        MoveCaret(hasSelection() && !shift ? std::max(anchor_, focus_) : focus_ + 1, shift);
    if (Input::GetKeyDown(KeyCode::Home)) MoveCaret(0, shift);
    if (Input::GetKeyDown(KeyCode::End)) MoveCaret(n, shift);
    if (const std::string& typed = Input::inputString(); !typed.empty()) Insert(DecodeUtf8(typed));
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
        Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    UpdateLabel();  // the field may have been resized
}

// ---- Edits ----

void InputField::Insert(const std::u32string& chars) {
    // Each character is a separate edit with its own onValueChanged. A listener may change the
    // text in between, so the selection, limit and caret are read afresh for every character.
    for (char32_t c : chars) {
        if (IsControl(c)) continue;
        const bool replaced = hasSelection();
        if (replaced) DeleteSelection();
        if (characterLimit > 0 && static_cast<int>(chars_.size()) >= characterLimit) {
            if (replaced) Changed();  // the selection went, nothing comes in its place
            continue;
        }
        chars_.insert(chars_.begin() + focus_, c);
        anchor_ = ++focus_;
        Changed();
    }
}

// Leaves the caret at the lower end and raises nothing; the caller must call Changed once its edit
// is complete.
void InputField::DeleteSelection() {
    if (!hasSelection()) return;
    const int lo = std::min(anchor_, focus_), hi = std::max(anchor_, focus_);
    chars_.erase(chars_.begin() + lo, chars_.begin() + hi);
    anchor_ = focus_ = lo;
}

void InputField::Backspace() {
    if (hasSelection()) {
        DeleteSelection();
        Changed();
    } else if (focus_ > 0) {
        chars_.erase(chars_.begin() + (focus_ - 1));
        anchor_ = --focus_;
        Changed();
    }
}

void InputField::ForwardDelete() {
    if (hasSelection()) {
        DeleteSelection();
        Changed();
    } else if (focus_ < static_cast<int>(chars_.size())) {
        chars_.erase(chars_.begin() + focus_);
        Changed();
    }
}

// Moves focus_ alone when extending, and otherwise brings anchor_ along, which drops the
// selection. Restarting the blink keeps the caret visible while it moves.
void InputField::MoveCaret(int to, bool extend) {
    const int n = static_cast<int>(chars_.size());
    focus_ = std::clamp(to, 0, n);
    if (!extend) anchor_ = focus_;
    blinkStart_ = Now();
    UpdateLabel();
}

// Every edit of chars_ must end here or renew text_ itself. The listeners come last, so that they
// read the new text and label.
void InputField::Changed() {
    text_ = EncodeUtf8(chars_);
    blinkStart_ = Now();
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

// ---- Showing ----

void InputField::UpdateLabel() {
    if (Graphic* p = placeholder.get()) p->SetEnabled(chars_.empty());
    Text* t = textComponent_.get();
    if (!t) return;
    const std::u32string shown =
        contentType == ContentType::Password ? std::u32string(chars_.size(), asteriskChar) : chars_;
    const UiPlacement pl = PlacementOf(t->gameObject());
    const float room = pl.world.width / (pl.scale.x != 0 ? pl.scale.x : 1);
    const int n = static_cast<int>(shown.size());
    // Unchanged since the last time: nothing to measure (this runs every frame while editing).
    LabelKey key{shown, room, t->fontSize, focus_, drawStart_, focused_};
    // The component's own text is compared too, so the label is rebuilt if other code has
    // overwritten it.
    if (key == labelKey_ && t->text == labelShown_) return;
    auto width = [&](int from, int to) {
        return PlainWidth(shown.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)), t->fontSize);
    };
    if (!focused_) drawStart_ = 0;
    // A deletion can leave drawStart_ beyond the end of the text, where substr would throw.
    drawStart_ = std::clamp(drawStart_, 0, n);
    if (focused_) {
        // The shown part follows the caret.
        if (focus_ < drawStart_) drawStart_ = focus_;
        while (drawStart_ < focus_ && width(drawStart_, focus_) > room) ++drawStart_;
    }
    // Extends the slice to the right as far as it fits, then to the left, so that room freed by
    // deleting is filled. With characters 10 wide, room for 50, 8 characters and the caret at 7,
    // characters 2 to 6 show; after two Backspaces 6 remain, and the slice becomes 1 to 5.
    int end = drawStart_;
    while (end < n && width(drawStart_, end + 1) <= room) ++end;
    while (drawStart_ > 0 && width(drawStart_ - 1, end) <= room) --drawStart_;
    drawEnd_ = end;
    t->text = EncodeUtf8(shown.substr(static_cast<size_t>(drawStart_), static_cast<size_t>(end - drawStart_)));
    // Stored with the final drawStart_, not the one the call began with, so that the next
    // unchanged frame matches.
    labelKey_ = {shown, room, t->fontSize, focus_, drawStart_, focused_};
    labelShown_ = t->text;
}

float InputField::CaretX(int index, const UiDrawContext& ctx) const {
    Text* t = textComponent_.get();
    if (!t) return ctx.rect.x;
    const std::u32string visible = DecodeUtf8(t->text);
    const float sx = ctx.scale.x != 0 ? ctx.scale.x : 1;
    const float left = Text::LineLeft(t->alignment, ctx.rect, PlainWidth(visible, t->fontSize) * sx);
    // An index outside the shown slice is placed at the slice's nearer edge.
    const int k = std::clamp(index - drawStart_, 0, static_cast<int>(visible.size()));
    return left + PlainWidth(visible.substr(0, static_cast<size_t>(k)), t->fontSize) * sx;
}

// Tries each gap between shown characters and takes the one nearest in x; height plays no part. On
// a tie the left gap wins, because a later one must be strictly closer.
int InputField::CharIndexAt(Vector2 p) const {
    Text* t = textComponent_.get();
    if (!t) return focus_;
    const UiDrawContext ctx = ContextOfObject(t->gameObject());
    const int m = static_cast<int>(DecodeUtf8(t->text).size());
    int best = drawStart_;
    float bestDist = -1;
    for (int k = 0; k <= m; ++k) {
        const float d = std::fabs(CaretX(drawStart_ + k, ctx) - p.x);
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = drawStart_ + k;
        }
    }
    return best;
}

void InputField::PopulateSelection(DrawList& out, const UiDrawContext& ctx) const {
    Text* t = textComponent_.get();
    if (!focused_ || !hasSelection() || !t) return;
    // Cuts the selection to the shown slice: with 2 to 9 selected and 4 to 8 shown, the bar covers
    // 4 to 8. If nothing remains, nothing is drawn.
    const int lo = std::max(std::min(anchor_, focus_), drawStart_);
    const int hi = std::min(std::max(anchor_, focus_), drawEnd_);
    if (hi <= lo) return;
    const float h = LineHeight(t->fontSize) * (ctx.scale.y != 0 ? ctx.scale.y : 1);
    const float top = Text::BlockTop(t->alignment, ctx.rect, h);
    const float x0 = CaretX(lo, ctx), x1 = CaretX(hi, ctx);
    DrawItem it;
    it.kind = DrawKind::FillRect;
    it.space = DrawSpace::Frame;
    // y grows upwards, so the centre lies half a line below the top.
    it.center = {(x0 + x1) / 2, top - h / 2};
    it.size = {x1 - x0, h};
    it.color = selectionColor.WithAlpha(selectionColor.a * ctx.alpha);
    it.clip = true;
    it.clipRect = ClipTo(ctx);
    out.Add(it);
}

void InputField::PopulateCaret(DrawList& out, const UiDrawContext& ctx) const {
    Text* t = textComponent_.get();
    if (!focused_ || hasSelection() || !t) return;
    // The caret shows in the first half of each period: at 0.85 s it is on for 0.425 s, then off
    // as long. A rate of 0 or less keeps it on.
    if (caretBlinkRate > 0 && std::fmod(Now() - blinkStart_, caretBlinkRate) >= caretBlinkRate / 2) return;
    const float h = LineHeight(t->fontSize) * (ctx.scale.y != 0 ? ctx.scale.y : 1);
    const float top = Text::BlockTop(t->alignment, ctx.rect, h);
    DrawItem it;
    it.kind = DrawKind::FillRect;
    it.space = DrawSpace::Frame;
    it.center = {CaretX(focus_, ctx), top - h / 2};
    it.size = {caretWidth, h};
    it.color = caretColor.WithAlpha(caretColor.a * ctx.alpha);
    // Uses the inherited clip alone, not the text rectangle, so a caret at the very edge of the
    // text is not cut in half.
    it.clip = ctx.clip;
    it.clipRect = ctx.clipRect;
    out.Add(it);
}

}  // namespace wbn::platform
