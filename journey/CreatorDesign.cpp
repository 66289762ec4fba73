// The creator's design panel: the pickers, the preview, the name, the one die,
// the refusal dialog and which buttons may be pressed.
#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/content/GameStringKeys.h"
#include "core/content/Names.h"
#include "core/save/UserData.h"
#include "journey/AttributeGroup.h"
#include "journey/CreatorController.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/DialogBoxController.h"
#include "shell/HUDController.h"

namespace wbn {

using namespace platform;

namespace {

// Indexed by the numeric value of WumbelinAttributes.
constexpr const char* kAttributeTypes[4] = {"Hair", "Eyes", "Nose", "Feet"};
constexpr int kIsle = static_cast<int>(WBNLogLocation::WUMBELIN_ISLE);

// How far each kind of feet lifts the parts above them, in the part pictures' units (their
// canvas is 256 units tall): wheels, propeller, spring, shoes, skates.
constexpr float kFeetLift[5] = {0, 30, 26, 10, 16};
constexpr float kPartCanvas = 256;

// The creature's own front picture of a part ("art/Wumbelin/hair/3_front"), so that the
// preview's parts compose into one creature as on the grid.
std::string FrontPicture(const char* part, int trait) {
    return std::string("art/Wumbelin/") + part + "/" + std::to_string(trait) + "_front";
}

void ShowPart(Image* image, const char* part, int trait) {
    if (!image) return;
    // A trait of -1 hides the image, and the test below then keeps a path with -1 in it from being
    // requested.
    image->gameObject()->SetActive(trait >= 0);
    if (trait >= 0) image->SetSprite(FrontPicture(part, trait));
}

void SetPressable(Button* button, bool on) {
    if (button) button->SetInteractable(on);
}

}  // namespace

// ---- The creation ----

void CreatorController::ResetCreation() {
    // Starts a blank creation that already has a name, or name -1 without a name list. This draw
    // avoids no names; LoadPlayersParty draws again if the name turns out to be taken.
    _currentWumbelinData = Wumbelin();
    _currentWumbelinData.name_id(_dm && _dm->names ? _dm->names->GetRandomIndex() : -1);
    ShowCreationOnPickers();
    RedrawCreation(false);
}

void CreatorController::ShowCreationOnPickers() {
    // The pickers are set silently, so this never runs back into OnAttributeChanged.
    AttributeGroup* groups[4] = {_hairGroup.get(), _eyesGroup.get(), _noseGroup.get(), _feetGroup.get()};
    for (int a = 0; a < 4; ++a)
        if (groups[a]) groups[a]->CurrentSelection(_currentWumbelinData.GetTraitValue(static_cast<WumbelinAttributes>(a)));
}

// These four suit callers that know the attribute by name. The subscriptions made in
// SubscribePickers call OnAttributeChanged directly.
void CreatorController::OnHairChanged(int newValue) { OnAttributeChanged(WumbelinAttributes::HAIR, newValue); }
void CreatorController::OnEyesChanged(int newValue) { OnAttributeChanged(WumbelinAttributes::EYES, newValue); }
void CreatorController::OnNoseChanged(int newValue) { OnAttributeChanged(WumbelinAttributes::NOSE, newValue); }
void CreatorController::OnFeetChanged(int newValue) { OnAttributeChanged(WumbelinAttributes::FEET, newValue); }

void CreatorController::OnAttributeChanged(WumbelinAttributes attribute, int newValue) {
    // Must come before the new value is set, because it records the look and instance number from
    // before the change.
    WBNLogData d = StartAttributeChangeData(WBNLogEventType::SELECT_WUMBELIN_ATTRIBUTE);
    _currentWumbelinData.SetAttributeValue(attribute, newValue);
    RedrawCreation(false);
    PlaySound(newValue == -1 ? "SNRUNS" : "ROCbutton1");
    d.eventData.Set("objectID", _currentWumbelinData.ToTraceHavenString());
    // The instance number is 1, or 2 when the complete look already stands in the party.
    d.eventData.Set("instanceID", CountDuplicates(_currentWumbelinData) + 1);
    d.eventData.Set("attributeType", kAttributeTypes[static_cast<int>(attribute)]);
    // Logged one higher than the trait, so -1 for nothing chosen becomes 0 and trait 4 becomes 5.
    d.eventData.Set("attributeValue", newValue + 1);
    Hook(d);
}

WBNLogData CreatorController::StartAttributeChangeData(WBNLogEventType type) const {
    return WBNLogData(type, {{"previousObjectID", _currentWumbelinData.ToTraceHavenString()},
                             {"previousInstanceID", CountDuplicates(_currentWumbelinData) + 1},
                             {"location", kIsle}});
}

// Answers only whether there is a twin, as 0 or 1, however many there are. An incomplete look
// gives 0.
int CreatorController::CountDuplicates(const Wumbelin& z) const { return z.IsComplete() && !IsUnique(z) ? 1 : 0; }

std::vector<Wumbelin> CreatorController::PartyRecords() const {
    std::vector<Wumbelin> out;
    for (const auto& w : PartyMembers()) out.push_back(*w);
    return out;
}

// Against the whole party: a twin of a Wumbelin still on its way, or of a dice Wumbelin to
// come, would stand on the grid beside it a moment later.
bool CreatorController::IsUnique(const Wumbelin& z) const {
    // An unfinished look has no twin yet, so it passes here; callers that need a finished one test
    // IsComplete as well.
    if (!z.IsComplete()) return true;
    const std::vector<Wumbelin> party = PartyRecords();
    return Wumbelin::CountDuplicates(z, party) == 0;
}

// Asks the player's own record of created Wumbelins, keyed by the encoded appearance. Without a
// player nothing is makeable, which keeps the make button off until one is loaded.
bool CreatorController::IsMakeable(const Wumbelin& z) const {
    const UserData* ud = _dm ? _dm->CurrentUserData() : nullptr;
    return ud && z.IsComplete() && ud->createdWumbelins.CanMakeWumbelin(Wumbelin::EncodeAppearance(z));
}

bool CreatorController::IsWumbelinCompleteAndUnique() const {
    return _currentWumbelinData.IsComplete() && IsUnique(_currentWumbelinData) && IsMakeable(_currentWumbelinData);
}

// ---- The preview and the buttons ----

void CreatorController::RedrawCreation(bool skipUpdateUI) {
    const Wumbelin& c = _currentWumbelinData;
    ShowPart(_hair.get(), "hair", c.hair());
    ShowPart(_eyes.get(), "eyes", c.eyes());
    ShowPart(_nose.get(), "nose", c.nose());
    // The outline follows the nose's trait, so both appear, change and vanish together.
    ShowPart(_noseBehind.get(), "nose_behind", c.nose());
    ShowPart(_feet.get(), "feet", c.feet());
    // The parts above the feet stand as high as the chosen feet lift them.
    if (Image* feet = _feet.get()) {
        // The lifts are given for a canvas of kPartCanvas and are scaled to the image's real
        // height. Feet 1 in an image 128 high lift by 30 * 0.5 = 15. Without a rect transform the
        // scale is 1.
        const float scale = feet->rectTransform() ? feet->rectTransform()->size().y / kPartCanvas : 1;
        const float lift = c.feet() >= 0 && c.feet() < 5 ? kFeetLift[c.feet()] * scale : 0;
        // The height is set afresh from the feet's position instead of being added to, so repeated
        // redraws do not push the parts upwards.
        for (Image* upper : {_body.get(), _eyes.get(), _noseBehind.get(), _nose.get(), _hair.get()})
            if (upper) upper->transform()->localPosition.y = feet->transform()->localPosition.y + lift;
    }
    if (!skipUpdateUI) UpdateUIElements();
}

// Depends on the party, the limit and the creation, so it has to run after any of them changes.
// With a limit of 16, a party of 15 leaves the dice on and the go arrow off; at 16 it is the other
// way round.
void CreatorController::UpdateUIElements() {
    const int n = PartyCount();
    const bool room = n < MAX_GROUP_SIZE;
    SetPressable(_randomAllButton.get(), room);
    if (_randomAllActiveIcon) _randomAllActiveIcon->gameObject()->SetActive(room);
    if (_randomAllInactiveIcon) _randomAllInactiveIcon->gameObject()->SetActive(!room);
    const bool ok = IsWumbelinCompleteAndUnique() && room;
    SetPressable(_arrowButton.get(), ok);
    // The refusal button takes over whenever making is impossible, even for an unfinished look or
    // a full group; its click handler sorts out the reason.
    if (_cannotCreateButton) _cannotCreateButton->gameObject()->SetActive(!ok);
    UpdateNameDisplay(ok);
    if (HUDController* hud = HUDController::Instance()) hud->EnableArrow(MAX_GROUP_SIZE > 0 && n == MAX_GROUP_SIZE);
}

// Hiding the name only empties the text; the creation keeps its name_id and shows it again once it
// can be made.
void CreatorController::UpdateNameDisplay(bool show) {
    if (Text* name = _name.get())
        name->text = show && _dm && _dm->names ? _dm->names->GetNameByIndex(_currentWumbelinData.name_id()) : "";
    SetPressable(_nameButton.get(), show);
}

// Avoids the names on the grid and those of made Wumbelins still walking to it, which the grid
// does not list yet. Gives -1 without a name list.
int CreatorController::GetRandomUntakenName() const {
    if (!_dm || !_dm->names) return -1;
    std::vector<int> avoid;
    for (WumbelinController* wc : GridWumbelins())
        if (wc->Data()) avoid.push_back(wc->Data()->name_id());
    for (const auto& w : madeOnTheWay_) avoid.push_back(w->name_id());
    return _dm->names->GetRandomIndex(avoid);
}

void CreatorController::OnNameClick() {
    _currentWumbelinData.name_id(GetRandomUntakenName());
    // The name button is pressable only while the name is shown, so showing it here needs no new
    // test.
    UpdateNameDisplay(true);
    PlaySound("ROCbutton1");
}

// ---- The one die and the refusal ----

void CreatorController::OnRandomClick() {
    // Begun before the roll, while the creation still holds the previous look.
    WBNLogData d(WBNLogEventType::ROLL_DICE_ONE_WUMBELIN,
                 {{"previousObjectID", _currentWumbelinData.ToTraceHavenString()},
                  {"previousInstanceID", CountDuplicates(_currentWumbelinData) + 1}});
    // The party is passed along for the roll to take into account. An empty result leaves the
    // creation as it was, and neither sound nor record follows.
    const std::vector<Wumbelin> rolled = Wumbelin::GenerateRandomSet(1, PartyRecords());
    if (rolled.empty()) {
        Log::Warning("The die found no look that may still be made");
        return;
    }
    _currentWumbelinData = rolled.front();
    ShowCreationOnPickers();
    // The roll replaced the whole creation, its name included, so the name has to be drawn after
    // that.
    _currentWumbelinData.name_id(GetRandomUntakenName());
    RedrawCreation(false);
    PlaySound("SNRDICE");
    d.eventData.Set("objectID", _currentWumbelinData.ToTraceHavenString());
    d.eventData.Set("instanceID", "1");
    d.eventData.Set("location", kIsle);
    Hook(d);
}

void CreatorController::OnCannotCreateArrowClick() {
    const Wumbelin& c = _currentWumbelinData;
    // An unfinished look is refused without a dialog or a record.
    if (!c.IsComplete()) return;
    WBNLogData d(WBNLogEventType::REJECTED_NOT_UNIQUE, {{"objectID", c.ToTraceHavenString()}});
    const char* message = nullptr;
    // The party is checked first, so a look that fails both tests gets the message about the
    // party. The record starts as not unique and changes its type only in the second case.
    if (!IsUnique(c)) {
        message = GameStringKeys::Creator_Unique_Party;
    } else if (!IsMakeable(c)) {
        message = GameStringKeys::Creator_No_More_Than_Two;
        d.eventType = WBNLogEventType::REJECTED_TOO_MANY;
    } else {
        return;  // the button shows because the group is full
    }
    HUDController* hud = HUDController::Instance();
    // Leaving here also skips the record, so a refusal is logged only when a dialog could be asked
    // for.
    if (!hud || !_dm) return;
    // There is room for one token only, so the old dialog's handler has to go before a new token
    // overwrites it.
    if (DialogBoxController* old = _creatorDialog.get()) old->dialogBoxButtonEvent.Remove(dialogToken_);
    _creatorDialog = hud->ShowDialog(_dm->GetGameString(message),
                                     {_dm->GetGameString(GameStringKeys::Creator_Dialog_Confirm)});
    if (DialogBoxController* dialog = _creatorDialog.get())
        dialogToken_ = dialog->dialogBoxButtonEvent.Add([this](int i) { OnDialogDismiss(i); });
    Hook(d);
}

// The dialog has a single button, so its index does not matter. Clearing the reference lets
// creatorDialog() read null and leaves OnDestroy nothing to remove.
void CreatorController::OnDialogDismiss(int) {
    if (DialogBoxController* dialog = _creatorDialog.get()) dialog->dialogBoxButtonEvent.Remove(dialogToken_);
    _creatorDialog.reset();
    if (HUDController* hud = HUDController::Instance()) hud->HideDialog();
}

}  // namespace wbn
