/*
 * Keeps the chosen option of a drop-down, mirrors it in the caption and runs the open list. The
 * shared UI state names the one open drop-down, so opening a list closes another's, and the list's
 * row lookups answer only while this one holds that place. The list's geometry is computed from
 * the current placement at each call, and drawing and hit testing share it. A press notes a row, a
 * drag turns the gesture into scrolling, and a release on the noted row chooses it. Heights grow
 * upwards, so row 0 has the highest y.
 */
#include "platform/draw/Camera.h"
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Drawing.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiState.h"

namespace wbn::platform {

namespace {
constexpr float kFrameHeight = View::kFrameHeight;
constexpr float kListPadding = 4;
const Color kListBack{1, 1, 1, 1};
const Color kListLine{0.55f, 0.55f, 0.55f, 1};
const Color kHover{0.85f, 0.9f, 1, 1};
const Color kCheck{0.2f, 0.2f, 0.2f, 1};
}  // namespace

void Dropdown::Set(int value, bool notify) {
    if (options.empty() || value == value_) return;
    value_ = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
    // Raised last, so a listener already reads the new value and caption.
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptionData(const std::vector<OptionData>& opts) {
    options.insert(options.end(), opts.begin(), opts.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown = nullptr;
    // The options are public and can shrink behind value_, so the index is clamped for the lookup;
    // value_ itself stays unchanged.
    if (!options.empty())
        shown = &options[static_cast<size_t>(std::clamp(value_, 0, static_cast<int>(options.size()) - 1))];
    if (Text* t = captionText.get()) t->text = shown ? shown->text : std::string();
    if (Image* img = captionImage.get()) {
        img->sprite = shown ? shown->image : nullptr;
        // An Image without a sprite fills its rectangle with plain colour, so it is disabled when
        // the option has no picture.
        img->SetEnabled(img->sprite != nullptr);
    }
}

// ---- The list ----

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable()) return;
    auto* s = UiState::Get();
    if (!s) return;
    if (Dropdown* other = s->openDropdown.get(); other && other != this) other->Hide();
    s->openDropdown = this;
    pressedItem_ = hoverItem_ = -1;
    // The chosen option in view.
    const float rowH = RowHeight();
    const int rows = VisibleRows();
    scroll_ = 0;
    // Scrolls just far enough to make the chosen row the last visible one: value 7 with 5 visible
    // rows scrolls 7 - 5 + 1 = 3 rows, showing rows 3 to 7.
    if (value_ >= rows) scroll_ = static_cast<float>(value_ - rows + 1) * rowH;
}

void Dropdown::Hide() {
    auto* s = UiState::Peek();
    // Gives up the open place only when it is this drop-down's own, so disabling a closed one
    // leaves another's list open.
    if (s && s->openDropdown.get() == this) s->openDropdown.reset();
    pressedItem_ = hoverItem_ = -1;
}

bool Dropdown::IsExpanded() const {
    auto* s = UiState::Peek();
    return s && s->openDropdown.get() == this && isActiveAndEnabled();
}

// The result is above 0 even for a drop-down without height, which the divisions in VisibleRows
// and ItemAt rely on.
float Dropdown::RowHeight() const {
    if (itemHeight > 0) return itemHeight;
    const float h = PlacementOf(gameObject()).world.height;
    return h > 0 ? h : 60;
}

// Counts the whole rows that fit on the roomier side, at least one but no more than there are
// options. With 308 units below, less there above, and rows of 60, the room is 308 - 8 = 300,
// which gives 5 rows.
int Dropdown::VisibleRows() const {
    const Rect own = PlacementOf(gameObject()).world;
    const float rowH = RowHeight();
    const float below = own.y - 2 * kListPadding, above = kFrameHeight - own.yMax() - 2 * kListPadding;
    const float room = std::max(below, above);
    const int fit = std::max(1, static_cast<int>(std::floor(room / rowH)));
    return std::min(static_cast<int>(options.size()), fit);
}

Rect Dropdown::ListRect() const {
    const Rect own = PlacementOf(gameObject()).world;
    const float h = static_cast<float>(VisibleRows()) * RowHeight() + 2 * kListPadding;
    const float below = own.y, above = kFrameHeight - own.yMax();
    // Opens downwards when the list fits there or when there is no more room above. A list of 248
    // with 100 below and 500 above opens upwards.
    if (h <= below || below >= above) return {own.x, own.y - h, own.width, h};
    return {own.x, own.yMax(), own.width, h};
}

// Rows scrolled out of view still get a rectangle, lying outside the list. With the list's top at
// 300, rows of 40 and a scroll of 40, row 1 has its top at 300 - 4 - 40 + 40 = 296, the first
// visible place.
Rect Dropdown::ItemRect(int i) const {
    if (!IsExpanded() || i < 0 || i >= static_cast<int>(options.size())) return {};
    const Rect list = ListRect();
    const float rowH = RowHeight();
    const float top = list.yMax() - kListPadding - static_cast<float>(i) * rowH + scroll_;
    return {list.x, top - rowH, list.width, rowH};
}

int Dropdown::ItemAt(Vector2 p) const {
    if (!IsExpanded()) return -1;
    const Rect list = ListRect();
    const Rect inner{list.x, list.y + kListPadding, list.width, list.height - 2 * kListPadding};
    if (!inner.Contains(p)) return -1;
    // The inverse of ItemRect: a point 50 below the inner top, with a scroll of 40 and rows of 40,
    // gives floor(90 / 40) = row 2.
    const int i = static_cast<int>(std::floor((inner.yMax() - p.y + scroll_) / RowHeight()));
    return i >= 0 && i < static_cast<int>(options.size()) ? i : -1;
}

void Dropdown::PopulateList(DrawList& out) const {
    const Rect list = ListRect();
    out.AddRect(DrawSpace::Frame, list, kListBack);
    out.AddOutline(DrawSpace::Frame, list, kListLine, 2);
    const Rect inner{list.x, list.y + kListPadding, list.width, list.height - 2 * kListPadding};
    const float fontSize = itemFontSize > 0 ? itemFontSize : (captionText ? captionText->fontSize : 28);
    const Color textColor = captionText ? captionText->color : Color{0.196f, 0.196f, 0.196f, 1};
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const Rect row = ItemRect(i);
        // Rows wholly outside the inner area are skipped; those crossing its edge are drawn and
        // cut by the clip below.
        if (row.yMax() < inner.y || row.y > inner.yMax()) continue;
        auto clipped = [&](DrawItem it) {
            it.clip = true;
            it.clipRect = inner;
            out.Add(it);
        };
        if (i == hoverItem_) {
            DrawItem it;
            it.kind = DrawKind::FillRect;
            it.space = DrawSpace::Frame;
            it.center = row.center();
            it.size = {row.width, row.height};
            it.color = kHover;
            clipped(it);
        }
        // Worked out for every row, marked or not, so that all texts start at the same x: a row of
        // 60 has a mark of 18 and its text 42 from the left.
        const float mark = std::min(row.height * 0.3f, 20.0f);
        if (i == value_) {
            DrawItem it;
            it.kind = DrawKind::FillRect;
            it.space = DrawSpace::Frame;
            it.center = {row.x + 12 + mark / 2, row.center().y};
            it.size = {mark, mark};
            it.color = kCheck;
            clipped(it);
        }
        const float textLeft = row.x + 24 + mark;
        const float h = LineHeight(fontSize);
        DrawItem it;
        it.kind = DrawKind::Text;
        it.space = DrawSpace::Frame;
        it.text = options[static_cast<size_t>(i)].text;
        it.fontSize = fontSize;
        it.center = {(textLeft + row.xMax() - 8) / 2, row.center().y};
        it.size = {std::max(0.0f, row.xMax() - 8 - textLeft), h};
        it.align = TextAlign::Left;
        it.valign = TextVAlign::Top;
        it.color = textColor;
        clipped(it);
    }
}

void Dropdown::ListPress(Vector2 p) {
    pressPoint_ = p;
    pressDragged_ = false;
    pressedItem_ = ItemAt(p);
    // A press on the padding hits no row but keeps the list open.
    if (pressedItem_ < 0 && !ListRect().Contains(p)) Hide();  // a press outside closes the list
}

void Dropdown::ListDrag(Vector2 p, Vector2 delta) {
    // A gesture that began outside the list never scrolls it.
    if (pressedItem_ < 0 && !ListRect().Contains(pressPoint_)) return;
    // Once past the threshold the gesture stays a drag, even if the pointer comes back to where it
    // was pressed, so its release chooses nothing.
    if (!pressDragged_ && Vector2::Distance(p, pressPoint_) < EventSystem::kDragThreshold) return;
    pressDragged_ = true;
    const float rowH = RowHeight();
    // With 10 options, 4 visible and rows of 40 the scroll ends at 240. Moving the pointer up
    // raises the scroll and brings later rows into view.
    const float maxScroll = std::max(0.0f, static_cast<float>(static_cast<int>(options.size()) - VisibleRows()) * rowH);
    scroll_ = std::clamp(scroll_ + delta.y, 0.0f, maxScroll);
}

void Dropdown::ListRelease(Vector2 p) {
    // Must be read before Hide, since ItemAt gives -1 once the list is closed.
    const int item = ItemAt(p);
    const bool chose = !pressDragged_ && pressedItem_ >= 0 && item == pressedItem_;
    pressedItem_ = -1;
    if (!chose) return;
    // Closed before the value is set, so a listener of onValueChanged finds the list closed.
    Hide();
    SetValue(item);
}

void Dropdown::OnPointerClick(const UiPointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    Show();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    Hide();
    Selectable::OnDestroy();
}

}  // namespace wbn::platform
