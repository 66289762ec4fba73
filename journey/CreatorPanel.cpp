/*
 * Builds the widgets of the design panel from fixed rectangles and stores the ones the creator
 * needs in its fields. BuildDesignPanel() makes the canvas and the panel picture, then adds the
 * preview, the four picker rows and the buttons under it. Button presses go straight to the
 * creator's handlers, while the rows and preview parts are only handed over through its fields.
 * Order of creation matters where widgets overlap, since later ones are drawn over earlier ones.
 */
#include "journey/CreatorPanel.h"

#include <string>

#include "journey/AttributeGroup.h"
#include "journey/CreatorController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;

namespace {

const Color kInk(0.169f, 0.137f, 0.251f);  // #2b2340

// Where everything stands, in the panel's own units (its lower-left corner is the origin).
const Rect kPanel(16, 16, 728, 1504);
const Rect kStage(30, 1150, 340, 340);
// Lies inside kStage with a margin of 10 on every side: 30 + 10 = 40, 1150 + 10 = 1160, 340 - 20 =
// 320.
const Rect kPreview(40, 1160, 320, 320);
const Rect kOneDie(440, 1300, 170, 170);
const Rect kName(24, 1040, 524, 120);
const Rect kNameButton(552, 1040, 150, 120);
const Rect kMakeArrow(34, 104, 440, 200);
const Rect kAllDice(494, 94, 220, 220);
constexpr float kCard = 128;
constexpr float kCardGap = 12;
constexpr float kRowLeft = 20;
// The bottom of each picker row: hair, eyes, nose, feet from the top down.
constexpr float kRowBottom[4] = {894, 744, 594, 444};
// Same order as kRowBottom and as the rows in BuildDesignPanel(); all three must change together.
// The rows are 150 apart and a card is 128 high, which leaves 22 between them.
constexpr const char* kRowNames[4] = {"Hair", "Eyes", "Nose", "Feet"};
// Five cards just fit: the last starts at 20 + 4 * 140 = 580 and ends at 708, leaving 20 free on
// the right of the 728 wide panel.
constexpr int kTraits = 5;

constexpr const char* kArt = "art/WumbelinIsle/";

Image* Picture(const std::string& name, Transform* parent, const Rect& r, const std::string& picture) {
    Image* image = shellui::MakeImage(name, parent, r, Color::white(), kArt + picture);
    image->preserveAspect = true;
    // Pictures let presses through, so one laid over a button or card does not block it.
    image->raycastTarget = false;
    return image;
}

// A button that is its picture.
Button* IconButton(const std::string& name, Transform* parent, const Rect& r, const std::string& picture) {
    Button* b = shellui::MakeButton(name, parent, r, "", Color::white());
    auto* face = b->GetComponent<Image>();
    face->SetSprite(kArt + picture);
    face->preserveAspect = true;
    return b;
}

// One card of a row: the body it stands on (the card, which takes the press), the part's
// picture over it, and the ring that shows while it is chosen.
void MakeCard(AttributeGroup* row, int trait) {
    // Card and gap together take 140, so trait 3 starts at 20 + 3 * 140 = 440.
    const Rect r(kRowLeft + trait * (kCard + kCardGap), 0, kCard, kCard);
    GameObject* go = shellui::MakeRect("Trait " + std::to_string(trait), row->transform(), r);
    auto* toggle = go->AddComponent<AttributeToggle>();
    toggle->row = row;
    Image* body = shellui::MakeImage("Body", go->transform(), Rect(0, 0, kCard, kCard), Color::white(),
                                     std::string(kArt) + "PickerCard");
    // Made without a picture; AttributeImage below keeps the pointer through which one can be set.
    // The inset of 6 on each side makes it 116 wide on the 128 card.
    Image* part = shellui::MakeImage("Attribute", go->transform(), Rect(6, 6, kCard - 12, kCard - 12), Color::white());
    part->preserveAspect = true;
    part->raycastTarget = false;
    Image* ring = Picture("Selected", body->transform(), Rect(0, 0, kCard, kCard), "PickerSelected");
    toggle->targetGraphic = body;
    toggle->graphic = ring;
    auto* pictures = go->AddComponent<AttributeImage>();
    pictures->attribute = part;
    pictures->body = body;
}

// The attribute indexes both tables without a check, so it must be 0 to 3.
AttributeGroup* MakeRow(int attribute, Transform* panel) {
    const Rect r(0, kRowBottom[attribute], kPanel.width, kCard);
    GameObject* go = shellui::MakeRect(kRowNames[attribute], panel, r);
    auto* row = go->AddComponent<AttributeGroup>();
    for (int t = 0; t < kTraits; ++t) MakeCard(row, t);
    return row;
}

// The creation, stacked as the creature's parts are: feet at the back, hair in front.
void MakePreview(CreatorController& c, Transform* panel) {
    Picture("Stage", panel, kStage, "PreviewStage");
    GameObject* preview = shellui::MakeRect("Preview", panel, kPreview);
    // Every part fills the same rectangle, so the part pictures line up by their own frames and
    // need no offsets.
    const Rect whole(0, 0, kPreview.width, kPreview.height);
    auto part = [&](const char* name) {
        Image* image = shellui::MakeImage(name, preview->transform(), whole, Color::white());
        image->preserveAspect = true;
        image->raycastTarget = false;
        return image;
    };
    c._feet = part("Feet");
    c._body = part("Body");
    // The body is the one part that gets its picture here; the others start without one.
    c._body->SetSprite("art/Wumbelin/body/0_front");
    c._eyes = part("Eyes");
    c._noseBehind = part("NoseBehind");
    c._nose = part("Nose");
    c._hair = part("Hair");
}

void MakeButtons(CreatorController& c, Transform* panel) {
    // The listeners copy this pointer, so the creator has to live as long as the buttons can be
    // pressed.
    CreatorController* cc = &c;
    c._name = shellui::MakeText("Name", panel, kName, "", 64, TextAnchor::MiddleCenter, kInk);
    c._name->wrap = false;
    c._nameButton = IconButton("Name Button", panel, kNameButton, "NameButton");
    c._nameButton->onClick.AddPersistentListener([cc] { cc->OnNameClick(); });
    Button* oneDie = IconButton("One Die", panel, kOneDie, "OneDie");
    oneDie->onClick.AddPersistentListener([cc] { cc->OnRandomClick(); });

    c._arrowButton = IconButton("Make Arrow", panel, kMakeArrow, "MakeArrow");
    c._arrowButton->onClick.AddPersistentListener([cc] { cc->OnArrowClick(); });
    // Shares the arrow's rectangle and is made after it, so while active it covers the arrow and
    // takes the press.
    c._cannotCreateButton = IconButton("Cannot Create", panel, kMakeArrow, "CannotCreate");
    c._cannotCreateButton->onClick.AddPersistentListener([cc] { cc->OnCannotCreateArrowClick(); });

    // The button's own face is fully transparent and only catches the press; what is seen are the
    // two icons laid over it, which let presses through.
    Button* all = shellui::MakeButton("All Dice", panel, kAllDice, "", Color(1, 1, 1, 0));
    all->onClick.AddPersistentListener([cc] { cc->OnRandomAllClick(); });
    c._randomAllButton = all;
    const Rect whole(0, 0, kAllDice.width, kAllDice.height);
    c._randomAllActiveIcon = Picture("Active", all->transform(), whole, "AllDice");
    c._randomAllInactiveIcon = Picture("Inactive", all->transform(), whole, "AllDiceOff");
}

}  // namespace

void BuildDesignPanel(CreatorController& c, Transform* parent) {
    Canvas* canvas = shellui::MakeCanvas("Design Panel", 5, parent);
    Image* panel = shellui::MakeImage("Panel", canvas->transform(), kPanel, Color::white(), std::string(kArt) + "Panel");
    Transform* p = panel->transform();
    MakePreview(c, p);
    AttributeGroup* rows[4];
    // The index picks the row's height and name, so the assignments below must keep hair, eyes,
    // nose, feet.
    for (int a = 0; a < 4; ++a) rows[a] = MakeRow(a, p);
    c._hairGroup = rows[0];
    c._eyesGroup = rows[1];
    c._noseGroup = rows[2];
    c._feetGroup = rows[3];
    MakeButtons(c, p);
}

}  // namespace wbn
