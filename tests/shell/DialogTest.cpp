// Dialogs, the help box and their hold on game time.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/ui/EventSystem.h"
#include "shell/DialogBoxController.h"
#include "shell/MessagePanel.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// Opens the dialog, the help box and the message panel in a started game, then checks their
// buttons, their pages, the events they raise and what they do to Time::timeScale. The hud hands
// out the dialog and help controllers, while the message panel is found by its object name after
// the shell reports a failure. Tests press buttons through EventSystem or call the controller's
// own handlers, and listeners are added only once the box is open.
TEST_F(ShellTest, ADialogStopsTimeAndGivesItBackOnlyIfItTookIt) {
    StartGame();
    DialogBoxController* d = hud().ShowDialog("Leave?", {"NO", "YES"});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Time::timeScale, 0);
    hud().HideDialog();
    EXPECT_EQ(Time::timeScale, 1);

    // Opened over the help box, which holds time at 0: closing it keeps time stopped.
    hud().ShowHelp("Help", {"page one"}, 0, {"OK"}, false, "", "");
    hud().ShowDialog("Leave?", {"NO", "YES"});
    hud().HideDialog();
    // Were HideDialog to set the scale to 1 regardless, the game would run on behind the open help
    // box.
    EXPECT_EQ(Time::timeScale, 0);
    hud().HideHelp();
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(ShellTest, ADialogShowsOneButtonPerTextAndReportsTheIndexPressed) {
    StartGame();
    DialogBoxController* d = hud().ShowDialog("Leave?", {"NO", "YES"});
    // Starts at a value that is no button's index, so a click that raises nothing cannot pass for
    // a press.
    int pressed = -2;
    d->dialogBoxButtonEvent.Add([&](int i) { pressed = i; });
    EXPECT_TRUE(d->_buttons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(d->_buttons[1]->gameObject()->activeSelf());
    EXPECT_TRUE(EventSystem::ExecutePointerClick(d->_buttons[1]->gameObject()));
    EXPECT_EQ(pressed, 1);
    // The same dialog goes from two texts to one, so the second button has to be switched off and
    // not just left unused.
    d->SetText("One", {"OK"});
    EXPECT_FALSE(d->_buttons[1]->gameObject()->activeSelf());
}

// A lone answer stands in the middle of the dialog, under its message; two share the row evenly
// about the middle; back to two, they stand where they stood.
TEST_F(ShellTest, ALoneDialogButtonIsCentredAndTwoStandWhereTheyWere) {
    StartGame();
    DialogBoxController* d = hud().ShowDialog("Leave?", {"NO", "YES"});
    ASSERT_NE(d, nullptr);
    auto centreX = [](const Ref<Button>& b) {
        const Rect r = b->GetComponent<RectTransform>()->WorldRect();
        return r.x + r.width / 2;
    };
    const Rect message = d->_messageText->GetComponent<RectTransform>()->WorldRect();
    const float middle = message.x + message.width / 2;
    // Measured while both buttons show, as the reference for the return to two texts at the end.
    const float first = centreX(d->_buttons[0]), second = centreX(d->_buttons[1]);
    // Even sharing means the mean of the two centres is the message's centre: centres at 400 and
    // 600 would need a message centred at 500.
    EXPECT_NEAR((first + second) / 2, middle, 1.0f);
    d->SetText("Saved.", {"OK"});
    EXPECT_NEAR(centreX(d->_buttons[0]), middle, 1.0f) << "the one button stands off to the side";
    d->SetText("Leave?", {"NO", "YES"});
    // A much tighter tolerance than for the centring, so that a small drift left by the switch to
    // one button and back is caught.
    EXPECT_NEAR(centreX(d->_buttons[0]), first, 0.01f);
    EXPECT_NEAR(centreX(d->_buttons[1]), second, 0.01f);
    hud().HideDialog();
}

struct HelpPagesCase {
    int pages;
    // Zero-based. Back is expected when start is above 0, Next when it is below pages - 1: with 3
    // pages, start 1 shows both and start 2 only Back.
    int start;
    bool back;
    bool next;
};

class HelpBoxPages : public ShellTest, public ::testing::WithParamInterface<HelpPagesCase> {};

TEST_P(HelpBoxPages, BackAndNextShowOnlyWhereThereIsAPage) {
    StartGame();
    std::vector<std::string> pages;
    for (int i = 0; i < GetParam().pages; ++i) pages.push_back("page " + std::to_string(i));
    HelpBoxController* h = hud().ShowHelp("Help", pages, GetParam().start, {"OK"}, true, "", "");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->_backButton->gameObject()->activeSelf(), GetParam().back);
    EXPECT_EQ(h->_nextButton->gameObject()->activeSelf(), GetParam().next);
    EXPECT_FALSE(h->_replayButton->gameObject()->activeSelf());
    EXPECT_EQ(h->_messageText->text, pages[static_cast<size_t>(GetParam().start)]);
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpBoxPages,
                         ::testing::Values(HelpPagesCase{1, 0, false, false}, HelpPagesCase{3, 0, false, true},
                                           HelpPagesCase{3, 1, true, true}, HelpPagesCase{3, 2, true, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.pages) + "PagesFrom" + std::to_string(info.param.start);
                         });

TEST_F(ShellTest, TurningAHelpPageRaisesItsIndex) {
    StartGame();
    HelpBoxController* h = hud().ShowHelp("Help", {"a", "b"}, 0, {"OK"}, false, "", "");
    std::vector<int> turned;
    h->helpPageChanged.Add([&](int i) { turned.push_back(i); });
    h->OnNextButton();
    h->OnBackButton();
    // The event carries the zero-based index of the page turned to: Next goes from 0 to 1, Back
    // from 1 to 0.
    EXPECT_EQ(turned, (std::vector<int>{1, 0}));
    EXPECT_EQ(h->_messageText->text, "a");
}

TEST_F(ShellTest, TheMessagePanelShowsOnTopAndClosesOnOk) {
    StartGame();
    shell().OnTraceHavenVerifyFailure("Wrong password");
    GameObject* panel = GameObject::Find("MessagePanel");
    ASSERT_NE(panel, nullptr);
    MessagePanel* m = panel->GetComponent<MessagePanel>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->gameObject()->activeSelf());
    EXPECT_EQ(m->m_title->text, "ERROR");
    EXPECT_EQ(m->m_message->text, "Wrong password");
    int closed = 0;
    m->onClose.Add([&] { ++closed; });
    EventSystem::ExecutePointerClick(m->m_okButton->gameObject());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(m->gameObject()->activeSelf());
}

}  // namespace
