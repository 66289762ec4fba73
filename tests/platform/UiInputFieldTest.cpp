// The one-line text entry: typing, the caret and selection, the character
// limit, password masking, its notices, and keyboard navigation between fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/object/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiBuilder.h"

using namespace wbn::platform;
using wbn::testing::UiTest;

namespace {

// Records the field's two notices: values gets the text after each change, ends the text of each
// finished edit. The size and content of these lists are checked, so an extra or missing notice
// fails just as a wrong text does.
class UiInputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = ui::CreateCanvas("Form");
        // The rectangle is x, y, width and height with y growing upwards, so the field covers x
        // 500 to 1500 and y 800 to 900. The pointer positions used below depend on these numbers
        // and have to move with them.
        field = ui::CreateInputField(canvas->transform(), "Name", {500, 800, 1000, 100}, "Enter_Name");
        field->onValueChanged.AddListener([this](const std::string& v) { values.push_back(v); });
        field->onEndEdit.AddListener([this](const std::string& v) { ends.push_back(v); });
    }
    // Presses the middle of the field: 500 + 1000 / 2 and 800 + 100 / 2. Click steps two frames,
    // so the edit is already running when this returns.
    void Focus() { Click({1000, 850}); }
    GameObject* canvas = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> values, ends;
};

TEST_F(UiInputFieldTest, TypedCharactersArriveInTheOrderTheyWereTyped) {
    Focus();
    ASSERT_TRUE(field->isFocused());
    Type("Wu");
    Type("mb");
    Input::InjectText("e");
    Input::InjectText("lin");  // two pieces in one frame
    RunFrames(1);
    // The literals are split because a hex escape swallows every hex digit after it: without the
    // break the "a" of "and" would become part of \x91.
    Type(
        "\xc3\x91"
        "and\xc3\xba");
    EXPECT_EQ(field->text(),
              "Wumbelin\xc3\x91"
              "and\xc3\xba");
    // One notice per character, each with the text so far.
    ASSERT_EQ(values.size(), 13u);
    EXPECT_EQ(values[0], "W");
    EXPECT_EQ(values[7], "Wumbelin");
    // The caret counts characters, not bytes: 8 for "Wumbelin", 1 for the accented capital, 3 for
    // "and" and 1 for the last letter make 13, while the UTF-8 text is 15 bytes long.
    EXPECT_EQ(field->caretPosition(), 13);
}

TEST_F(UiInputFieldTest, NothingIsTypedIntoAFieldThatIsNotBeingEdited) {
    Type("abc");
    EXPECT_EQ(field->text(), "");
    Focus();
    // Return ends the edit, so the second "abc" meets the same refusal as the first, this time
    // after the field has been in use.
    Key(KeyCode::Return);
    Type("abc");
    EXPECT_EQ(field->text(), "");
}

TEST_F(UiInputFieldTest, TheCharacterLimitCutsTypingPastingAndText) {
    field->characterLimit = 5;
    Focus();
    Type("abcdefg");
    EXPECT_EQ(field->text(), "abcde");
    Type("x");
    EXPECT_EQ(field->text(), "abcde");
    // A selection can still be replaced at the limit.
    field->SetSelection(1, 3);
    // The selection covers "bc" and leaves "ade", three of the five characters allowed. That makes
    // room for two more, so X and Y go in and Z is refused.
    Type("XYZ");
    EXPECT_EQ(field->text(), "aXYde");
    field->SetText("\xc3\xb1\xc3\xb1\xc3\xb1\xc3\xb1\xc3\xb1\xc3\xb1\xc3\xb1");  // counted in characters, not bytes
    // The seven letters take two bytes each. Five of them are kept, which is ten bytes, so the
    // text has to be decoded before it is counted.
    EXPECT_EQ(DecodeUtf8(field->text()).size(), 5u);
}

TEST_F(UiInputFieldTest, EditingKeysMoveTheCaretAndDelete) {
    Focus();
    Type("Wumbelin");
    // The caret stands at 8 after typing. Three steps left bring it to 5, just behind the "e" at
    // index 4, which is the character Backspace takes.
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);  // the "e"
    EXPECT_EQ(field->text(), "Wumblin");
    Key(KeyCode::Home);
    // Delete takes the character after the caret, so at position 0 the "W" goes. The caret stays
    // at 0, and the "Z" typed next becomes the new first letter.
    Key(KeyCode::Delete);
    EXPECT_EQ(field->text(), "umblin");
    Type("Z");
    EXPECT_EQ(field->text(), "Zumblin");
    // Shift+End selects to the end; typing replaces the selection.
    Input::InjectKeyDown(KeyCode::LeftShift);
    // Shift went down without a frame of its own, so it is first seen together with End. The caret
    // was at 1, behind the "Z", which makes "umblin" the selection.
    Key(KeyCode::End);
    Input::InjectKeyUp(KeyCode::LeftShift);
    Type("oe");
    EXPECT_EQ(field->text(), "Zoe");
    // Line breaks, tabs and other control characters are not taken.
    Type("\t\n\r\x7f!");
    EXPECT_EQ(field->text(), "Zoe!");
}

TEST_F(UiInputFieldTest, AHeldKeyRepeats) {
    Focus();
    Type("abcdefghij");
    // Injected directly because Key would release the key one frame later, and a repeat needs it
    // held down.
    Input::InjectKeyDown(KeyCode::Backspace);
    RunFrames(1);
    EXPECT_EQ(field->text(), "abcdefghi");
    RunFrames(14);  // under half a second: no repeat yet
    EXPECT_EQ(field->text(), "abcdefghi");
    RunFrames(6);
    // Asks for at least one repeat rather than an exact number, so the check does not depend on
    // the repeat rate.
    EXPECT_LT(field->text().size(), 9u);
    Input::InjectKeyUp(KeyCode::Backspace);
    // The release needs a frame to be seen. The text is noted only after that, and thirty more
    // frames must leave it as it is.
    RunFrames(1);
    const std::string after = field->text();
    RunFrames(30);
    EXPECT_EQ(field->text(), after);
}

TEST_F(UiInputFieldTest, SelectingTheFieldSelectsAllSoTypingReplacesIt) {
    field->SetText("Old");
    values.clear();
    Focus();
    // The anchor is where the selection starts and the focus is its moving end, so 0 and 3 span
    // the whole of "Old".
    EXPECT_EQ(field->selectionAnchorPosition(), 0);
    EXPECT_EQ(field->selectionFocusPosition(), 3);
    Type("N");
    EXPECT_EQ(field->text(), "N");
    // A second press inside places the caret instead.
    Click({510, 850});
    // x 510 is ten units inside the field's left edge, which puts the caret before the "N". With
    // the anchor at the same place nothing is selected, so further typing would insert instead of
    // replace.
    EXPECT_EQ(field->caretPosition(), 0);
    EXPECT_EQ(field->selectionAnchorPosition(), 0);
}

TEST_F(UiInputFieldTest, TheEndOfAnEditIsReportedOnceWithTheWholeText) {
    Focus();
    Input::InjectText("Zoe");
    Input::InjectKeyDown(KeyCode::Return);  // typed and ended in one frame
    // The injected text has to be taken in before Return is acted on. In the other order the edit
    // would end empty and "Zoe" would be missing from the report.
    RunFrames(1);
    Input::InjectKeyUp(KeyCode::Return);
    RunFrames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Zoe"}));
    // A press elsewhere ends an edit too.
    Focus();
    // "Zoe" is still in the field and Focus has selected it, so the "y" replaces it. That is why
    // the second report is "y" and not "Zoey".
    Type("y");
    Click({50, 50});
    EXPECT_EQ(ends, (std::vector<std::string>{"Zoe", "y"}));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(UiInputFieldTest, APasswordIsNeverShown) {
    field->contentType = InputField::ContentType::Password;
    Focus();
    Type("mockflowerkites");
    RunFrames(1);
    EXPECT_EQ(field->text(), "mockflowerkites");
    EXPECT_EQ(field->displayText(), std::string(15, '*'));
    // npos means that no character other than an asterisk was found. An empty text would pass too,
    // which is why the drawn frame is also required to contain asterisks.
    EXPECT_EQ(field->textComponent()->text.find_first_not_of('*'), std::string::npos);
    const DrawList list = Drawing::BuildFrame();
    const std::string drawn = AllDrawnText(list);
    // Both ends of the password are searched for, so a text that reveals only its beginning or
    // only its end is caught as well.
    EXPECT_EQ(drawn.find("mock"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("kites"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("***"), std::string::npos) << drawn;
}

TEST_F(UiInputFieldTest, TheHintShowsOnlyWhileTheFieldIsEmpty) {
    // Builds a new frame on each call, so a SetText shows up in the next check without RunFrames
    // in between.
    auto drawn = [&] { return AllDrawnText(Drawing::BuildFrame()); };
    EXPECT_NE(drawn().find("Enter_Name"), std::string::npos);
    field->SetText("Zoe");
    EXPECT_EQ(drawn().find("Enter_Name"), std::string::npos);
    field->SetText("");
    EXPECT_NE(drawn().find("Enter_Name"), std::string::npos);
}

TEST_F(UiInputFieldTest, ALongTextKeepsTheCaretInViewAndFitsTheField) {
    Focus();
    const std::string longName = "Abcdefghijklmnopqrstuvwxyz0123456789Abcdefghijklmnopqrstuvwxyz0123456789";
    Type(longName);
    Text* shown = field->textComponent();
    // An empty text would satisfy the length, suffix, prefix and width checks below without
    // showing anything, so it is ruled out first.
    ASSERT_FALSE(shown->text.empty());
    EXPECT_LT(shown->text.size(), longName.size());
    // The end that is being typed shows, and it fits inside the text's rectangle.
    EXPECT_EQ(longName.substr(longName.size() - shown->text.size()), shown->text);
    EXPECT_LE(shown->preferredWidth(), shown->WorldRect().width + 0.01f);
    // Moving the caret to the front moves the visible part with it: what is shown is now a
    // beginning of the 72 characters instead of their end.
    Key(KeyCode::Home);
    EXPECT_EQ(longName.substr(0, shown->text.size()), shown->text);
}

TEST_F(UiInputFieldTest, AFieldThatStopsBeingInteractableStopsTakingText) {
    Focus();
    Type("ab");
    field->SetInteractable(false);
    // The edit ends because of the flag alone, with no Return and no press elsewhere. It is still
    // reported once, with the text typed so far, and the later "cd" is dropped.
    RunFrames(1);
    Type("cd");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
}

TEST_F(UiInputFieldTest, TheEditingFieldDrawsItsCaretOnRealTime) {
    Time::timeScale = 0;
    Focus();
    Type("ab");
    // Recognises the caret by its shape, a filled rectangle exactly caretWidth wide. Another
    // rectangle of that width in the frame would be mistaken for it and hide the blink.
    auto caretDrawn = [&] {
        for (auto& it : Drawing::BuildFrame().items)
            if (it.kind == DrawKind::FillRect && it.size.x == field->caretWidth) return true;
        return false;
    };
    EXPECT_TRUE(caretDrawn());
    RunFrames(13);  // real time runs while the game is paused: the caret blinks off
    EXPECT_FALSE(caretDrawn());
}

// ---- Keyboard navigation between the widgets of a form ----

class UiTabOrderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = ui::CreateCanvas("Login");
        // The three fields and the button share the centre line x = 1000 and go down from y 1000
        // to 500, so "next" and "below" mean the same widget here.
        user = ui::CreateInputField(canvas->transform(), "User", {700, 1000, 600, 80});
        password = ui::CreateInputField(canvas->transform(), "Password", {700, 850, 600, 80});
        group = ui::CreateInputField(canvas->transform(), "Group", {700, 700, 600, 80});
        verify = ui::CreateButton(canvas->transform(), "Verify", {850, 500, 300, 100}, "Verify");
    }
    GameObject* canvas = nullptr;
    InputField *user = nullptr, *password = nullptr, *group = nullptr;
    Button* verify = nullptr;
};

TEST_F(UiTabOrderTest, TabGoesDownTheFormAndWrapsAroundBothWays) {
    // The argument chooses the direction: false goes down the form, true goes back up.
    EXPECT_EQ(user->FindTabNeighbour(false), password);
    EXPECT_EQ(password->FindTabNeighbour(false), group);
    EXPECT_EQ(group->FindTabNeighbour(false), verify);
    EXPECT_EQ(verify->FindTabNeighbour(false), user);  // past the last: the first
    EXPECT_EQ(user->FindTabNeighbour(true), verify);   // before the first: the last
    EXPECT_EQ(group->FindTabNeighbour(true), password);
}

TEST_F(UiTabOrderTest, TabSkipsWidgetsThatCannotBeUsed) {
    password->SetInteractable(false);
    group->gameObject()->SetActive(false);
    // Only the first field and the button are left, so each is the other's neighbour. Going down
    // from the button gets there by wrapping, going up by passing over the two unusable fields.
    EXPECT_EQ(user->FindTabNeighbour(false), verify);
    EXPECT_EQ(verify->FindTabNeighbour(false), user);
    EXPECT_EQ(verify->FindTabNeighbour(true), user);
}

TEST_F(UiTabOrderTest, ExplicitNeighboursAreFollowedAndACycleDoesNotHang) {
    // The element type is spelled out because the list mixes InputField and Button pointers, from
    // which no common type would be deduced.
    for (Selectable* s : std::vector<Selectable*>{user, password, group, verify})
        s->navigation.mode = Navigation::Mode::Explicit;
    // With explicit navigation the positions no longer count, only the links set here. The
    // password field is passed over simply because nothing links to it.
    user->navigation.selectOnDown = group;
    group->navigation.selectOnUp = user;
    EXPECT_EQ(user->FindTabNeighbour(false), group);
    // Going down from the group has no neighbour: wrap by following up from it.
    EXPECT_EQ(group->FindTabNeighbour(false), user);
    // A cycle of "up" neighbours ends where it would repeat.
    user->navigation.selectOnUp = group;
    group->navigation.selectOnUp = user;
    // Either member of the cycle is a valid end. What matters is that the walk along the "up"
    // links returns instead of circling between the two.
    Selectable* wrapped = group->FindTabNeighbour(false);
    EXPECT_TRUE(wrapped == user || wrapped == group);
    // No neighbour at all: itself.
    EXPECT_EQ(verify->FindTabNeighbour(false), verify);
}

TEST_F(UiTabOrderTest, ASimulatedClickOnTheNextFieldStartsEditingIt) {
    EventSystem::ExecutePointerClick(user->gameObject());
    Type("zoe");
    Selectable* next = user->FindTabNeighbour(false);
    EventSystem::ExecutePointerClick(next->gameObject());
    // Selecting the field after the click has started its edit must leave that edit running:
    // "secret" still arrives in the password field, and the first field keeps "zoe".
    next->Select();
    Type("secret");
    EXPECT_EQ(user->text(), "zoe");
    EXPECT_EQ(password->text(), "secret");
    EXPECT_FALSE(user->isFocused());
}

}  // namespace
