// The player screens: the flow's mode stack, the name list and the name entry, deleting with
// two answers, refused names, names kept exactly as typed, and their hold on game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ShellFixture.h"
#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "core/util/TextUtil.h"
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextCase.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "shell/ChooseGamePanel.h"
#include "shell/DialogBoxController.h"
#include "shell/NameToggle.h"
#include "shell/NewGamePanel.h"
#include "shell/UserManagementController.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// Plays the player screens as a user would, with taps at the places where controls are drawn, and
// checks the events they raise, the mode stack, the stored names and the hold on game time. Open()
// shows the screens and must come before the other helpers, since they reach everything through
// flow_. It also subscribes to the flow's events, which gather in events_ in the order they are
// raised. Tests add their players before opening, because the list is filled from the stored
// names.
class PlayerScreensTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartGame();
        // Away from the home isle, whose stand-in acts on the flow's outcome itself.
        shell().LoadModule(Module::Map);
        // The module has to exist, be finished loading and be the map; before that, a test could
        // still meet the module that was active earlier.
        ASSERT_TRUE(RunUntil([this] { return shell().ActiveModule() && !shell().ModuleIsLoading() &&
                                             shell().CurrentLoadedModule() == Module::Map; }));
    }

    // Shows the screens in the given mode and may be called again within a test. Handlers are
    // added on the first call only, or a second opening would record each event twice; this relies
    // on the HUD handing back the same controller.
    UserManagementController& Open(UserManagementMode mode) {
        flow_ = hud().ShowUserManagement(mode);
        if (!subscribed_) {
            subscribed_ = true;
            flow_->newUserCreated.Add([this] { events_.push_back("newUserCreated"); });
            flow_->userSelected.Add([this] { events_.push_back("userSelected"); });
            flow_->userCancelled.Add([this] { events_.push_back("userCancelled"); });
            flow_->userDeleted.Add([this](const std::string& n) { events_.push_back("userDeleted " + n); });
            flow_->viewIntro.Add([this] { events_.push_back("viewIntro"); });
            flow_->practiceUserSelected.Add([this] { events_.push_back("practiceUserSelected"); });
        }
        // Gives the screens one frame to settle before anything is tapped or read.
        RunFrames(1);
        return *flow_;
    }
    UserManagementController& Flow() { return *flow_; }
    ChooseGamePanel& List() { return *flow_->chooseGamePanel(); }
    NewGamePanel& Entry() { return *flow_->newGamePanel(); }

    // A real tap (press and release) at the middle of what the player sees of the object.
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        Canvas::ForceUpdateCanvases();  // where the lists have put their rows
        const Vector2 at = View::FrameToScreen(PlacementOf(go).world.center());
        Input::InjectPointerMove(at);
        Input::InjectPointerDown(at);
        RunFrames(1);
        Input::InjectPointerUp(at);
        RunFrames(1);
    }
    // A null component is passed on as a null object, so the overload above reports it as a
    // failure instead of crashing here.
    void Tap(Component* c) { Tap(c ? c->gameObject() : nullptr); }
    // The name toggle with this label; its row takes the tap.
    NameToggle* Row(const std::string& label) {
        // Returns null when no row has the label; Pick() turns that into a failure naming the
        // label.
        for (auto& t : List().toggles())
            if (t && t->GetName() == label) return t.get();
        return nullptr;
    }
    void Pick(const std::string& label) {
        NameToggle* row = Row(label);
        ASSERT_NE(row, nullptr) << label;
        // Aims at the row's Background child, the part that takes the tap, and not at the centre
        // of the row object itself.
        Tap(row->gameObject()->transform()->Find("Background")->gameObject());
    }
    // The number is the button's position, not its meaning: the two delete questions put YES and
    // NO in opposite places.
    void Answer(int button) {
        DialogBoxController* d = flow_->openDialog();
        ASSERT_NE(d, nullptr);
        Tap(d->_buttons[static_cast<size_t>(button)].get());
    }
    void Type(const std::string& text) {
        // Puts the text straight into the field without key input. The frame that follows lets the
        // screen react before the start button is looked at.
        Entry()._inputField->SetText(text);
        RunFrames(1);
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (auto& t : List().toggles()) out.push_back(t->GetName());
        return out;
    }
    // Checks the whole chain of parents, so a panel counts as hidden when the flow around it is
    // closed.
    bool ListShown() { return flow_->chooseGamePanel()->gameObject()->activeInHierarchy(); }
    bool EntryShown() { return flow_->newGamePanel()->gameObject()->activeInHierarchy(); }
    bool Usable(Selectable* s) { return s && s->IsInteractable(); }

    // Null until the first Open().
    UserManagementController* flow_ = nullptr;
    bool subscribed_ = false;
    // A deletion is kept with its name, as "userDeleted Bea"; the others are the bare event name.
    std::vector<std::string> events_;
};

using Mode = UserManagementMode;

// ---- The flow's stack of modes, played through the screens ----

struct FlowCase {
    const char* name;
    Mode start;
    std::vector<std::string> steps;  // pick:NAME start delete cancel intro type:TEXT enter back answer:N
    std::vector<std::string> events;
    // This, shown and cancelUsable are compared only while the screens remain in use, so cases
    // ending in a closing event leave them empty.
    std::vector<Mode> stack;
    const char* shown;  // "list", "entry" or "none" (the opener closes the flow)
    bool cancelUsable;
    std::vector<std::string> players;
    const char* current;  // "" for none
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class PlayerFlow : public PlayerScreensTest, public ::testing::WithParamInterface<FlowCase> {
protected:
    // Splits a step at its first colon: "type:Cy" gives the verb "type" and the argument "Cy",
    // while "start" has no colon and is all verb. A verb that matches none of the lines does
    // nothing, so a misspelt step passes silently here and shows only in the results.
    void Play(const std::string& step) {
        const auto colon = step.find(':');
        const std::string verb = step.substr(0, colon), arg = colon == std::string::npos ? "" : step.substr(colon + 1);
        // "pick:new" stands for the new-game row, whose label is looked up because it depends on
        // the language.
        if (verb == "pick") Pick(arg == "new" ? dm().GetGameString("New_Game") : arg);
        if (verb == "start") Tap(List()._startButton.get());
        if (verb == "delete") Tap(List()._deleteButton.get());
        if (verb == "cancel") Tap(List()._cancelButton.get());
        // Reached through its label: the text's parent is the object that takes the tap.
        if (verb == "intro") Tap(List()._watchIntroText->transform()->parent()->gameObject());
        if (verb == "type") Type(arg);
        if (verb == "enter") Tap(Entry()._startButton.get());
        if (verb == "back") Tap(Entry()._cancelButton.get());
        if (verb == "answer") Answer(std::stoi(arg));
    }
};

TEST_P(PlayerFlow, EachPathThroughTheScreensEndsWhereItShould) {
    const FlowCase& c = GetParam();
    // Adding a player also makes that player current and appends the name, so this order gives the
    // list Bea, Ann with Ann playing.
    ASSERT_TRUE(dm().AddNewUsername("Bea"));
    ASSERT_TRUE(dm().AddNewUsername("Ann"));  // Ann is playing
    Open(c.start);
    for (const auto& step : c.steps) Play(step);
    EXPECT_EQ(events_, c.events);
    const std::string shown = EntryShown() ? "entry" : ListShown() ? "list" : "none";
    // True when no event was raised or the last one begins with "userDeleted"; those leave the
    // screens open. The other events hand over to the opener, which does not act in this fixture,
    // so the state of the screens says nothing then. The empty check comes first because back()
    // needs an element.
    if (c.events.empty() || c.events.back().rfind("userDeleted", 0) == 0) {
        EXPECT_EQ(Flow().modeStack(), c.stack);
        EXPECT_EQ(shown, c.shown);
        Button* cancel = shown == "list" ? List()._cancelButton.get() : Entry()._cancelButton.get();
        EXPECT_EQ(Usable(cancel), c.cancelUsable);
    }
    EXPECT_EQ(dm().GetUserNames(), c.players);
    // With no current player the name is not asked for and "" is compared, as after Ann deletes
    // herself.
    EXPECT_EQ(dm().CurrentUserData() ? dm().CurrentUserName() : "", c.current);
}

const std::vector<std::string> kBoth{"Bea", "Ann"};
const std::vector<std::string> kAnn{"Ann"};
const std::vector<std::string> kBea{"Bea"};

// Deleting takes "answer:0" and then "answer:1", since YES is the first button of the first
// question and the second button of the next. The pair "answer:0", "answer:0" is therefore yes and
// then no, and keeps the player. Deleting the current player turns LOAD into LOAD_REQUIRED,
// because there is no one left to go back to.
INSTANTIATE_TEST_SUITE_P(
    Flows, PlayerFlow,
    ::testing::Values(
        FlowCase{"ChooseAPlayer", Mode::LOAD, {"pick:Bea", "start"}, {"userSelected"}, {}, "", false, kBoth, "Bea"},
        FlowCase{"CancelTheList", Mode::LOAD, {"cancel"}, {"userCancelled"}, {}, "", false, kBoth, "Ann"},
        FlowCase{"NewGameOpensTheEntry", Mode::LOAD, {"pick:new", "start"}, {}, {Mode::LOAD, Mode::SAVE}, "entry",
                 true, kBoth, "Ann"},
        FlowCase{"BackFromTheEntryShowsTheListAgain", Mode::LOAD, {"pick:new", "start", "back"}, {}, {Mode::LOAD},
                 "list", true, kBoth, "Ann"},
        FlowCase{"BackTwiceLeavesTheFlow", Mode::LOAD, {"pick:new", "start", "back", "cancel"}, {"userCancelled"}, {},
                 "", false, kBoth, "Ann"},
        FlowCase{"ARequiredListGivesNoWayBack", Mode::LOAD_REQUIRED, {"cancel", "pick:new", "start", "back"}, {},
                 {Mode::LOAD_REQUIRED}, "list", false, kBoth, "Ann"},
        FlowCase{"ANewPlayerFromTheList", Mode::LOAD, {"pick:new", "start", "type:Cy", "enter"}, {"newUserCreated"},
                 {}, "", false, {"Bea", "Ann", "Cy"}, "Cy"},
        FlowCase{"ARequiredEntryCannotBeLeft", Mode::SAVE_REQUIRED, {"back"}, {}, {Mode::SAVE_REQUIRED}, "entry",
                 false, kBoth, "Ann"},
        FlowCase{"AnEntryOpenedAloneCancelsOut", Mode::SAVE, {"back"}, {"userCancelled"}, {}, "", false, kBoth, "Ann"},
        FlowCase{"WatchTheIntro", Mode::LOAD_REQUIRED, {"intro"}, {"viewIntro"}, {}, "", false, kBoth, "Ann"},
        FlowCase{"DeleteAnotherPlayer", Mode::LOAD, {"pick:Bea", "delete", "answer:0", "answer:1"},
                 {"userDeleted Bea"}, {Mode::LOAD}, "list", true, kAnn, "Ann"},
        FlowCase{"DeletingTheCurrentPlayerTakesTheWayBack", Mode::LOAD, {"pick:Ann", "delete", "answer:0", "answer:1"},
                 {"userDeleted Ann"}, {Mode::LOAD_REQUIRED}, "list", false, kBea, ""},
        FlowCase{"DeletingInARequiredListKeepsItRequired", Mode::LOAD_REQUIRED,
                 {"pick:Bea", "delete", "answer:0", "answer:1"}, {"userDeleted Bea"}, {Mode::LOAD_REQUIRED}, "list",
                 false, kAnn, "Ann"},
        FlowCase{"NoAtTheFirstQuestionKeepsThePlayer", Mode::LOAD, {"pick:Bea", "delete", "answer:1"}, {},
                 {Mode::LOAD}, "list", true, kBoth, "Ann"},
        FlowCase{"NoAtTheSecondQuestionKeepsThePlayer", Mode::LOAD, {"pick:Bea", "delete", "answer:0", "answer:0"},
                 {}, {Mode::LOAD}, "list", true, kBoth, "Ann"}),
    ::testing::PrintToStringParamName());

// Guards against a double tap. On button 0 the first tap says yes and the second lands on NO; on
// button 1 the first tap already says no and closes the question. Either way Bea stays.
TEST_F(PlayerScreensTest, TwoTapsOnOneSpotNeverDeleteAPlayer) {
    ASSERT_TRUE(dm().AddNewUsername("Bea"));
    Open(Mode::LOAD);
    Pick("Bea");
    for (int button : {0, 1}) {
        Tap(List()._deleteButton.get());
        // The same spot twice: the second question has its answers the other way round.
        DialogBoxController* d = Flow().openDialog();
        ASSERT_NE(d, nullptr);
        // Held across both questions, so the second tap goes to the same object although its label
        // has changed.
        GameObject* spot = d->_buttons[static_cast<size_t>(button)]->gameObject();
        Tap(spot);
        // After NO there is no question left, and a further tap would hit whatever lies
        // underneath.
        if (Flow().openDialog()) Tap(spot);
        EXPECT_EQ(Flow().openDialog(), nullptr);
        EXPECT_EQ(dm().GetUserNames(), kBea) << "tapping button " << button << " twice";
    }
}

TEST_F(PlayerScreensTest, TheDeleteQuestionsNameThePlayerAndSwapTheirAnswers) {
    ASSERT_TRUE(dm().AddNewUsername("Bea"));
    Open(Mode::LOAD);
    Pick("Bea");
    Tap(List()._deleteButton.get());
    DialogBoxController* d = Flow().openDialog();
    ASSERT_NE(d, nullptr);
    // The name stands as typed, while the question below it is in capitals.
    EXPECT_EQ(d->_messageText->text, "Bea\n\n" + dm().GetGameStringUpper("Delete_Confirmation"));
    EXPECT_EQ(d->_buttons[0]->GetComponentInChildren<Text>(true)->text, "YES");
    EXPECT_EQ(d->_buttons[1]->GetComponentInChildren<Text>(true)->text, "NO");
    Answer(0);
    d = Flow().openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->_messageText->text, "Bea\n\n" + dm().GetGameStringUpper("Delete_Confirmation_Again"));
    EXPECT_EQ(d->_buttons[0]->GetComponentInChildren<Text>(true)->text, "NO");
    EXPECT_EQ(d->_buttons[1]->GetComponentInChildren<Text>(true)->text, "YES");
}

// ---- The name list ----

struct ListCase {
    const char* name;
    int players;
    bool expanded;
    int rows;          // name toggles shown, the new-game one included
    bool newGameRow;   // the last row starts a new game
    bool newGameButton;  // the larger screen's button is usable
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class NameList : public PlayerScreensTest, public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which starts the game with it.
        expandedUserVersion = GetParam().expanded;
        PlayerScreensTest::SetUp();
    }
};

// Players are added from the highest number down, and adding 100 keeps three digits, so that text
// order equals number order: three players are stored as p103, p102, p101. The larger list must
// sort them; the smaller one must keep the stored order.
TEST_P(NameList, ListsTheStoredPlayersUpToItsSize) {
    const ListCase& c = GetParam();
    // Stored like any other player but must not appear in the list, which the count of zero below
    // confirms.
    ASSERT_TRUE(dm().AddNewUsername(DataManager::PRACTICE_ONLY_USERNAME));
    // Stored in an order that is not alphabetical: "p12", "p11", ...
    for (int i = c.players; i >= 1; --i) ASSERT_TRUE(dm().AddNewUsername("p" + std::to_string(100 + i)));
    Open(Mode::LOAD);
    const std::vector<std::string> labels = Labels();
    ASSERT_EQ(static_cast<int>(labels.size()), c.rows);
    // The empty check protects back(). With five players or more the small list has no room for
    // the new-game row.
    EXPECT_EQ(!labels.empty() && labels.back() == dm().GetGameString("New_Game"), c.newGameRow);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), DataManager::PRACTICE_ONLY_USERNAME), 0);
    // Leaves out the new-game row where there is one, so that only player names are compared.
    std::vector<std::string> names(labels.begin(), labels.end() - (c.newGameRow ? 1 : 0));
    const std::vector<std::string> stored = dm().GetUserNames();
    if (c.expanded) {
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        EXPECT_EQ(Usable(List()._newGameButton.get()), c.newGameButton);
        const float step = List()._scrollContainer->GetComponent<VerticalLayoutGroup>()->spacing;
        // The scrolled area grows by one spacing step per name, so twelve names need twelve steps;
        // a shorter area would leave the last rows out of reach.
        EXPECT_FLOAT_EQ(RectTransform::Ensure(List()._scrollContainer.get())->size().y, step * names.size());
    } else {
        // Takes as many stored names as there are rows. With six players the first five must match
        // and the sixth is left out.
        EXPECT_EQ(names, std::vector<std::string>(stored.begin(), stored.begin() + static_cast<long>(names.size())));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, NameList,
                         ::testing::Values(ListCase{"NoPlayers", 0, false, 1, true, false},
                                           ListCase{"ThreeAndANewGame", 3, false, 4, true, false},
                                           ListCase{"FiveFillTheList", 5, false, 5, false, false},
                                           ListCase{"TheSixthIsLeftOut", 6, false, 5, false, false},
                                           ListCase{"LargeTwelveSorted", 12, true, 12, false, true},
                                           ListCase{"LargeFull", 30, true, 30, false, false}),
                         ::testing::PrintToStringParamName());

TEST_F(PlayerScreensTest, TheRowsStandInStoredOrderTopToBottomWithoutOverlapping) {
    for (const char* n : {"Cy", "Ann", "Bea"}) ASSERT_TRUE(dm().AddNewUsername(n));
    Open(Mode::LOAD);
    Canvas::ForceUpdateCanvases();
    // Higher than any row, so the first one passes; after that it holds the lower edge of the row
    // before.
    float above = 1e9f;
    for (auto& t : List().toggles()) {
        // Measures the Background, the part that is tapped. Here y is the lower edge and grows
        // upwards, so y plus height is the top.
        const Rect r = PlacementOf(t->gameObject()->transform()->Find("Background")->gameObject()).world;
        EXPECT_LE(r.y + r.height, above) << t->GetName();
        EXPECT_GE(r.height, 120) << "a row a child can hit";
        above = r.y;
    }
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Cy", "Ann", "Bea", dm().GetGameString("New_Game")}));
}

TEST_F(PlayerScreensTest, StartAndDeleteWaitForAChoiceAndDeleteNeverTakesTheNewGameRow) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    Open(Mode::LOAD);
    EXPECT_FALSE(Usable(List()._startButton.get()));
    EXPECT_FALSE(Usable(List()._deleteButton.get()));
    // The new-game row can be started but is no player, so choosing it must leave the delete
    // button locked.
    Pick(dm().GetGameString("New_Game"));
    EXPECT_TRUE(Usable(List()._startButton.get()));
    EXPECT_FALSE(Usable(List()._deleteButton.get()));
    Pick("Ann");
    EXPECT_TRUE(Usable(List()._deleteButton.get()));
    EXPECT_EQ(List().GetSelectedToggle()->GetName(), "Ann");
}

TEST_F(PlayerScreensTest, TheScreensShowTheirTextsInThePlayersLanguage) {
    ASSERT_TRUE(dm().AddNewUsername("Ana"));
    // Chosen before the screens open, so that they are filled with Spanish texts from the start.
    dm().CurrentUserData()->language = Language::SPANISH;
    Open(Mode::LOAD);
    EXPECT_EQ(List()._titleText->text, "¿QUIÉN JUEGA?");
    EXPECT_EQ(List()._startButtonText->text, "EMPEZAR");
    EXPECT_EQ(List()._watchIntroText->text, "VER LA HISTORIA");
    Pick(dm().GetGameString("New_Game"));
    Tap(List()._startButton.get());
    EXPECT_EQ(Entry()._titleText->text, "ESCRIBE TU NOMBRE");
    EXPECT_EQ(Entry()._placeholderTextField->text, "Tu nombre...");
}

// One rule for every button: its label in capitals, whichever screen it is on.
TEST_F(PlayerScreensTest, EveryButtonOfTheScreensIsLetteredInCapitals) {
    ASSERT_TRUE(dm().AddNewUsername("Ana"));
    for (Language language : {Language::ENGLISH, Language::SPANISH}) {
        dm().CurrentUserData()->language = language;
        // In the second round the entry is still showing from the first; opening in LOAD has to
        // bring the list back, with its labels in the new language.
        Open(Mode::LOAD);
        std::vector<Text*> labels;
        for (Button* b : {List()._cancelButton.get(), List()._startButton.get(), List()._deleteButton.get()})
            if (b && b->gameObject()->activeInHierarchy()) labels.push_back(b->GetComponentInChildren<Text>(true));
        labels.push_back(List()._watchIntroText.get());
        Pick(dm().GetGameString("New_Game"));
        Tap(List()._startButton.get());
        for (Button* b : {Entry()._cancelButton.get(), Entry()._startButton.get()})
            if (b) labels.push_back(b->GetComponentInChildren<Text>(true));
        labels.push_back(Entry()._watchIntroText.get());
        for (Text* t : labels) {
            ASSERT_NE(t, nullptr);
            EXPECT_FALSE(t->text.empty());
            // Compares each label with its own capitals, so no expected wording is needed and the
            // check holds in both languages.
            EXPECT_EQ(t->text, ToUpperCase(t->text)) << "a button lettered \"" << t->text << "\"";
        }
    }
}

// ---- The name entry ----

TEST_F(PlayerScreensTest, StartWaitsForANameThatIsNotOnlySpaceAndTheSpaceAroundItGoes) {
    Open(Mode::SAVE_REQUIRED);
    // A space, a tab, a non-breaking space as its two UTF-8 bytes, and a space: nothing is left
    // after trimming, so start stays locked.
    Type(" \t\xC2\xA0 ");
    EXPECT_FALSE(Usable(Entry()._startButton.get()));
    Type("  Ann Lee  ");
    ASSERT_TRUE(Usable(Entry()._startButton.get()));
    Tap(Entry()._startButton.get());
    EXPECT_EQ(events_, std::vector<std::string>{"newUserCreated"});
    // Only the outer spaces go; the one between the two words belongs to the name.
    EXPECT_EQ(dm().GetUserNames(), std::vector<std::string>{"Ann Lee"});
    EXPECT_EQ(Entry()._inputField->text(), "");
}

struct RefusedCase {
    const char* name;
    std::string typed;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedName : public PlayerScreensTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedName, IsSaidOnScreenAndChangesNothing) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    // Makes Ann's saved record differ from a new player's, so that overwriting it would show in
    // the comparison below.
    dm().CurrentUserData()->currentFreeplayLevel = 3;
    dm().SaveCurrentUserData();
    const std::string annBefore = store().GetString(SaveStore::UserKey("Ann"));
    Open(Mode::SAVE);
    Type(GetParam().typed);
    Tap(Entry()._startButton.get());
    // The message names the player as trimmed: "  Ann " typed is shown as "Ann".
    const std::string shown = TrimWhiteSpace(GetParam().typed);
    DialogBoxController* d = Flow().openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->_messageText->text, shown + "\n\n" + dm().GetGameStringUpper("Duplicate_Game_Name"));
    EXPECT_TRUE(d->_buttons[0]->gameObject()->activeSelf());
    // There is nothing to decide, so the second button is hidden and the first one just closes the
    // message.
    EXPECT_FALSE(d->_buttons[1]->gameObject()->activeSelf());
    EXPECT_EQ(Entry()._inputField->text(), "");
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(dm().GetUserNames(), kAnn);
    EXPECT_EQ(store().GetString(SaveStore::UserKey("Ann")), annBefore);
    Answer(0);
    EXPECT_EQ(Flow().openDialog(), nullptr);
    EXPECT_TRUE(EntryShown());
    EXPECT_EQ(Time::timeScale, 0);  // the screens still hold time
}

// The practice-only name is refused even though GetUserNames() does not list it, so checking
// against the visible names alone would not be enough.
INSTANTIATE_TEST_SUITE_P(Names, RefusedName,
                         ::testing::Values(RefusedCase{"Listed", "Ann"}, RefusedCase{"ListedWithSpaces", "  Ann "},
                                           RefusedCase{"ThePracticeOnlyPlayer", DataManager::PRACTICE_ONLY_USERNAME}),
                         ::testing::PrintToStringParamName());

TEST_F(PlayerScreensTest, ANameInAnotherCaseIsAnotherPlayerAsTheStoreKeepsThem) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    Open(Mode::SAVE);
    Type("ann");
    // Only an exact match is refused, so "ann" becomes a second player beside "Ann", with a record
    // of its own.
    Tap(Entry()._startButton.get());
    EXPECT_EQ(events_, std::vector<std::string>{"newUserCreated"});
    EXPECT_EQ(dm().GetUserNames(), (std::vector<std::string>{"Ann", "ann"}));
}

TEST_F(PlayerScreensTest, APressOnTheEntryLocksFurtherPressesOutForAWhileWithoutEndingTheEdit) {
    Open(Mode::SAVE_REQUIRED);
    NameInputField* field = Entry()._inputField.get();
    Tap(field);
    ASSERT_TRUE(Entry().lockedOut());
    EXPECT_TRUE(field->isFocused());
    // Typed while the lockout is running: it holds back presses only, so the text must still
    // arrive.
    Input::InjectText("Jo");
    RunFrames(1);
    EXPECT_EQ(field->text(), "Jo");
    // By now at least LOCKOUT_FRAMES frames have passed since the press, so the lockout must be
    // over, with the field still in focus.
    RunFrames(NewGamePanel::LOCKOUT_FRAMES);
    EXPECT_FALSE(Entry().lockedOut());
    EXPECT_TRUE(field->isFocused());
}

// ---- Names kept as typed ----

struct TypedName {
    const char* name;
    std::string text;
};

void PrintTo(const TypedName& c, std::ostream* os) { *os << c.name; }

class NameAsTyped : public PlayerScreensTest, public ::testing::WithParamInterface<TypedName> {};

// Creates the player through the screens on a store file of its own, lets that file go, opens it
// again as a later run would, and expects the same bytes in the name list, the record's key and
// the row on screen.
TEST_P(NameAsTyped, RoundTripsThroughTheStoreFileAndShowsAsTyped) {
    const std::string& name = GetParam().text;
    auto file = SqliteKeyValueStore::Open(dataDir() + "/names.db");
    ASSERT_NE(file, nullptr);
    // The fixture's store is kept so that it can be put back; the rest of the fixture expects it
    // once the test ends.
    auto previous = KeyValueStore::SetCurrent(file);
    // The names in memory came from the other store; loading again takes them from the new, empty
    // file.
    dm().LoadUserNames();
    Open(Mode::SAVE);
    Type(name);
    Tap(Entry()._startButton.get());
    ASSERT_EQ(events_, std::vector<std::string>{"newUserCreated"});
    dm().CurrentUserData()->currentFreeplayLevel = 2;
    dm().SaveCurrentUserData();
    // Writes out what is pending before the file is opened a second time, so that what is read
    // later comes from disk.
    file->Flush();
    KeyValueStore::SetCurrent(previous);
    // Together with the line above, this gives up the test's own hold on the file as well as the
    // current-store one.
    file.reset();

    // A later run on the same store file.
    auto again = SqliteKeyValueStore::Open(dataDir() + "/names.db");
    ASSERT_NE(again, nullptr);
    KeyValueStore::SetCurrent(again);
    dm().LoadUserNames();
    EXPECT_EQ(dm().GetUserNames(), std::vector<std::string>{name});
    // The key holds the name unchanged, with no escaping, behind the "user_" prefix.
    EXPECT_TRUE(again->HasKey("user_" + name));
    dm().SetCurrentUser(name, false);
    EXPECT_EQ(dm().CurrentUserData()->currentFreeplayLevel, 2);
    // Closed first, so that the next opening starts afresh in LOAD and reads the names again.
    hud().HideUserManagement();
    Open(Mode::LOAD);
    EXPECT_EQ(Labels().front(), name);
    KeyValueStore::SetCurrent(previous);
}

// Each text holds something a layer on the way could take for its own syntax or damage: quotes in
// a query, slashes in a path, angle brackets in marked-up text, braces in JSON, and letters longer
// than one byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, NameAsTyped,
    ::testing::Values(TypedName{"Quotes", "Jo \"JJ\" O'Neil"}, TypedName{"Slashes", "a/b\\c"},
                      TypedName{"Emoji", "Mia \xF0\x9F\x90\xB8\xF0\x9F\x8C\x88"},
                      TypedName{"RightToLeft", "\xD7\xA9\xD7\xA8\xD7\x94 \xD9\x84\xD9\x8A\xD9\x84\xD9\x89"},
                      TypedName{"TagLike", "<b>Bo</b>"}, TypedName{"Accents", "Zoë Núñez"},
                      TypedName{"JsonLike", "{\"a\":[1]}"}),
    ::testing::PrintToStringParamName());

// ---- Practice and time ----

class LargePlayerScreensTest : public PlayerScreensTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, because the game starts there and the practice button
        // belongs to the larger version.
        expandedUserVersion = true;
        PlayerScreensTest::SetUp();
    }
};

TEST_F(LargePlayerScreensTest, PracticeStartsTheHiddenPlayerAfreshEveryTime) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    Open(Mode::LOAD);
    for (int round = 0; round < 2; ++round) {
        Tap(List()._practiceButton.get());
        ASSERT_TRUE(dm().IsPracticeOnlyUser());
        EXPECT_EQ(dm().CurrentUserData()->currentFreeplayLevel, 0) << "round " << round;
        // Leaves a saved level 3 behind, so the next round sees 0 only if the hidden player is
        // really started anew.
        dm().CurrentUserData()->currentFreeplayLevel = 3;
        dm().SaveCurrentUserData();
    }
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "practiceUserSelected"), 2);
    // Practising twice must not add the hidden player to the names others can choose.
    EXPECT_EQ(dm().GetUserNames(), kAnn);
}

// Two conditions must both hold: the larger version and a required entry. Each of the two openings
// after the first breaks one of them, and the screens are hidden in between so that each opening
// sets the entry up again.
TEST_F(LargePlayerScreensTest, ThePracticeButtonOfTheEntryShowsOnlyWhenThereIsNoWayBackInTheLargerVersion) {
    Open(Mode::SAVE_REQUIRED);
    EXPECT_TRUE(Entry()._expandedUserUI->activeSelf());
    hud().HideUserManagement();
    Open(Mode::SAVE);
    EXPECT_FALSE(Entry()._expandedUserUI->activeSelf());
    dm().isExpandedUserVersion = false;
    hud().HideUserManagement();
    Open(Mode::SAVE_REQUIRED);
    EXPECT_FALSE(Entry()._expandedUserUI->activeSelf());
}

TEST_F(PlayerScreensTest, TheScreensHoldTimeThroughTheirQuestionsAndGiveItBackWhenClosed) {
    ASSERT_TRUE(dm().AddNewUsername("Bea"));
    Open(Mode::LOAD);
    EXPECT_EQ(Time::timeScale, 0);
    Pick("Bea");
    Tap(List()._deleteButton.get());
    Answer(0);
    // The second 0 is NO, so the question closes, Bea stays and the list is open again, still
    // holding time at 0.
    Answer(0);
    EXPECT_EQ(Time::timeScale, 0);
    hud().HideUserManagement();
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(PlayerScreensTest, AModuleChangeClosesTheScreensWithTheirOpenQuestion) {
    ASSERT_TRUE(dm().AddNewUsername("Bea"));
    Open(Mode::LOAD);
    Pick("Bea");
    Tap(List()._deleteButton.get());
    ASSERT_NE(Flow().openDialog(), nullptr);
    // Changes module while the first delete question waits for an answer. The question must close
    // without counting as a yes, which the unchanged names confirm at the end.
    shell().LoadModule(Module::Ferryboat);
    ASSERT_TRUE(RunUntil([this] { return shell().CurrentLoadedModule() == Module::Ferryboat && !shell().ModuleIsLoading(); }));
    EXPECT_EQ(Flow().openDialog(), nullptr);
    // The dialog box belongs to the HUD and outlives the module, so it has to be hidden along with
    // the flow or it would stay over the next scene.
    EXPECT_FALSE(hud()._dialogBox->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(dm().GetUserNames(), kBea);
}

}  // namespace
