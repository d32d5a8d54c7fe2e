// SPDX-License-Identifier: GPL-3.0-or-later
// The game pad alone drives the desktop, on an SDL virtual pad in this
// process: from the title into a game, pause, the menu bar, the difficulty
// and Exit; the digest question and every kind of message box; a dialog's
// focus, its controls and its closing; the replay list; the help window;
// the keys dialog, which takes no pad button for a key.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <SDL.h>

#include "game/frame_loop.h"
#include "platform/qt/help_window.h"
#include "platform/qt/keys_dialog.h"
#include "platform/qt/pad_navigator.h"
#include "platform/qt/replay_chooser.h"
#include "platform/qt/settings_form.h"
#include "qt_fixture.h"

namespace kv::test {
int ChildMain(int, char**) { return -1; }
namespace {

// A virtual pad with every button and axis of the standard layout, numbered
// as SDL's controller buttons.
struct VirtualPad {
    int index = -1;
    SDL_Joystick* dev = nullptr;
    bool Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Korvane test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) dev = SDL_JoystickOpen(index);
        return dev != nullptr;
    }
    void Unplug() {
        if (!dev) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(dev);
        SDL_JoystickClose(dev);
        dev = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    void Set(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(dev, b, down ? SDL_PRESSED : SDL_RELEASED); }
    void Axis(SDL_GameControllerAxis a, int16_t v) { SDL_JoystickSetVirtualAxis(dev, a, v); }
};

constexpr auto kA = SDL_CONTROLLER_BUTTON_A, kB = SDL_CONTROLLER_BUTTON_B, kStart = SDL_CONTROLLER_BUTTON_START,
               kBack = SDL_CONTROLLER_BUTTON_BACK, kUp = SDL_CONTROLLER_BUTTON_DPAD_UP,
               kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN, kLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT,
               kRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;

class PadTest : public QtGameTest {
protected:
    void SetUp() override {
        QtGameTest::SetUp();
        plat->OpenDevices("/nonexistent.sf2");
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is plugged in";
        ASSERT_TRUE(pad.Plug()) << SDL_GetError();
        // Nothing but the stages the flows start.
        for (const char* name : {"stage1.scb", "stage3.scb"}) Spit(folder / name, "");
        Front(&win());
        Settle();
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        pad.Unplug();
        QtGameTest::TearDown();
    }
    void Front(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The navigator looks at the pad and what it posted runs.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            plat->Pad().Poll();
            QApplication::processEvents();
        }
    }
    void Press(SDL_GameControllerButton b) {
        pad.Set(b, true);
        Settle();
        pad.Set(b, false);
        Settle();
    }
    QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // Down on the D-pad until item is highlighted in the menu open.
    void DownTo(QAction* item) {
        for (int i = 0; i < 12; ++i) {
            QMenu* menu = OpenMenu();
            ASSERT_TRUE(menu) << "no menu open";
            if (menu->activeAction() == item) return;
            Press(kDown);
        }
        FAIL() << "never reached " << item->text().toStdString();
    }
    QAction* Item(Mnu m) { return win().Menus().Action(m); }
    VirtualPad pad;
};

TEST_F(PadTest, TitleGamePauseMenusDifficultyAndExit) {
    // Start on the title starts a game, as F2 does.
    Press(kStart);
    ASSERT_EQ(world.GameMode, StageIntro);
    world.GameMode = Play;
    // Back in play switches the shot mode; Start pauses.
    Press(kBack);
    EXPECT_TRUE(Checked(Mnu::Manual));
    EXPECT_EQ(OpenMenu(), nullptr);
    Press(kStart);
    ASSERT_TRUE(Checked(Mnu::Pause));
    // Back in a pause: the menu bar, its first menu open; B closes it, the
    // game still paused.
    Press(kBack);
    ASSERT_EQ(OpenMenu(), win().Menus().MenuOf(Mnu::Game));
    Press(kB);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(win().menuBar()->activeAction(), nullptr);
    EXPECT_TRUE(Checked(Mnu::Pause));
    // Start goes on; the difficulty is locked in a game: Reset from the menu.
    Press(kStart);
    EXPECT_FALSE(Checked(Mnu::Pause));
    Press(kStart);
    Press(kBack);
    DownTo(Item(Mnu::Break));
    Press(kA);
    ASSERT_EQ(world.GameMode, Title);
    EXPECT_EQ(OpenMenu(), nullptr);

    // Back on the title: the menus; right to the options, into the
    // difficulty submenu, HARD.
    Press(kBack);
    ASSERT_EQ(OpenMenu(), win().Menus().MenuOf(Mnu::Game));
    Press(kRight);
    ASSERT_EQ(OpenMenu(), win().Menus().MenuOf(Mnu::Option));
    DownTo(Item(Mnu::Difficulty));
    Press(kA);
    ASSERT_EQ(OpenMenu(), win().Menus().MenuOf(Mnu::Difficulty));
    DownTo(Item(Mnu::Hard));
    Press(kA);
    EXPECT_TRUE(Checked(Mnu::Hard));
    EXPECT_FALSE(Checked(Mnu::Normal));
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(world.GameMode, Title);

    // A on the title starts too; back to the title, then Exit.
    Press(kA);
    ASSERT_EQ(world.GameMode, StageIntro);
    Press(kStart);
    Press(kBack);
    DownTo(Item(Mnu::Break));
    Press(kA);
    ASSERT_EQ(world.GameMode, Title);
    Press(kBack);
    DownTo(Item(Mnu::End));
    Press(kA);
    EXPECT_TRUE(plat->Quitting());
}

TEST_F(PadTest, ADialogOpenedFromTheMenusIsDrivenByThePadToo) {
    Press(kBack);
    Press(kRight);
    DownTo(Item(Mnu::Program));
    // A chooses the item and B closes the dialog, both seen by the pad's own
    // looks every few milliseconds, the second inside the dialog (which is
    // closed for it after three seconds otherwise).
    bool opened = false, rescued = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* form = qobject_cast<SettingsForm*>(QApplication::activeModalWidget());
        if (!form || opened) return;
        opened = true;
        pad.Set(kB, true);
        QTimer::singleShot(3000, form, [&rescued, form] {
            rescued = true;
            form->reject();
        });
    });
    watch.start(5);
    pad.Set(kA, true);
    for (int i = 0; i < 100 && !(opened && !QApplication::activeModalWidget()); ++i) QTest::qWait(10);
    watch.stop();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(rescued);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    pad.Set(kA, false);
    pad.Set(kB, false);
    Settle();
}

TEST_F(PadTest, InFullscreenBackOpensTheMenusInOneMenu) {
    Item(Mnu::FullScreen)->trigger();
    ASSERT_FALSE(win().menuBar()->isVisible());
    Press(kBack);
    QMenu* all = win().Menus().FullScreenMenuOf();
    ASSERT_EQ(OpenMenu(), all);
    // Down to the first menu, A opens it; B closes one menu at a time.
    Press(kDown);
    Press(kA);
    EXPECT_EQ(OpenMenu(), win().Menus().MenuOf(Mnu::Game));
    Press(kB);
    EXPECT_EQ(OpenMenu(), all);
    Press(kB);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(world.GameMode, Title);
    EXPECT_FALSE(Checked(Mnu::Pause));
    Item(Mnu::FullScreen)->trigger();
}

TEST_F(PadTest, AButtonHeldIntoANewPlaceIsNotAPress) {
    // A held (firing) as the game ends: the title does not start a new game
    // until A is pressed again.
    world.GameMode = Play;
    pad.Set(kA, true);
    Settle();
    world.GameMode = Title;
    Settle();
    EXPECT_EQ(world.GameMode, Title);
    pad.Set(kA, false);
    Settle();
    pad.Set(kA, true);
    Settle();
    EXPECT_EQ(world.GameMode, StageIntro);
    pad.Set(kA, false);
    // The stick held down when a menu opens does not run down the menu.
    world.GameMode = Play;
    SetChecked(Mnu::Pause, true);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Settle();
    Press(kBack);
    ASSERT_TRUE(OpenMenu());
    QTest::qWait(PadNavigator::kRepeatDelayMs + 3 * PadNavigator::kRepeatMs);
    Settle();
    EXPECT_EQ(OpenMenu()->activeAction(), nullptr);
    // Let go and pushed again, it moves; held on, it repeats.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Settle();
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Settle();
    QAction* first = OpenMenu()->activeAction();
    ASSERT_TRUE(first);
    QTest::qWait(PadNavigator::kRepeatDelayMs + 2 * PadNavigator::kRepeatMs);
    Settle();
    EXPECT_NE(OpenMenu()->activeAction(), first);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
}

TEST_F(PadTest, TheDigestQuestionIsAnsweredWithAAndB) {
    struct Case { SDL_GameControllerButton button; GameModeValue mode; int16_t digest; };
    const Case cases[] = {
        {kA, StageIntro, 1},   // yes: the same stage again
        {kB, Title, 0},        // no: digest play off, the title
        {kBack, Title, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ResetCommand();
        settings.flgDigest = 1;
        settings.DigestStage = 2;
        Item(Mnu::Start)->trigger();
        ASSERT_EQ(world.StageNo, 3);
        world.GameMode = StageResults;
        world.ModeTimer = 130;
        bool asked = false;
        WhenModal([&](QWidget* w) {
            asked = w != nullptr;
            Press(c.button);
        });
        RunFrame();
        EXPECT_TRUE(asked);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(world.GameMode, c.mode);
        EXPECT_EQ(settings.flgDigest, c.digest);
        if (c.mode == StageIntro) {
            EXPECT_EQ(world.StageNo, 3);
        }
    }
}

TEST_F(PadTest, MessageBoxesAnswerYesOrOkWithAAndNoOrCancelWithB) {
    struct Case { BoxKind kind; SDL_GameControllerButton button; Answer want; };
    const Case cases[] = {
        {BoxKind::Note, kA, Answer::Ok},          {BoxKind::Note, kB, Answer::Ok},
        {BoxKind::Warning, kA, Answer::Ok},       {BoxKind::Warning, kBack, Answer::Ok},
        {BoxKind::OkCancel, kA, Answer::Ok},      {BoxKind::OkCancel, kB, Answer::Cancel},
        {BoxKind::Question, kA, Answer::Yes},     {BoxKind::Question, kB, Answer::No},
        {BoxKind::Question, kBack, Answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind) * 100 + c.button);
        // The D-pad and Start answer nothing; the button does.
        WhenModal([&](QWidget*) {
            for (auto b : {kDown, kRight, kStart}) Press(b);
            ASSERT_TRUE(QApplication::activeModalWidget());
            Press(c.button);
        });
        EXPECT_EQ(plat->Ask(c.kind, "text", "title"), c.want);
    }
    // A held since before the box (the fire button) answers nothing: B does.
    pad.Set(kA, true);
    Settle();
    WhenModal([&](QWidget*) {
        Settle();
        ASSERT_TRUE(QApplication::activeModalWidget());
        pad.Set(kB, true);
        Settle();
    });
    EXPECT_EQ(plat->Ask(BoxKind::Question, "text", "title"), Answer::No);
    pad.Set(kA, false);
    pad.Set(kB, false);
}

TEST_F(PadTest, InADialogTheDpadMovesTheFocusAChangesAndBCloses) {
    struct Case { const char* what; bool ok; int16_t dots; int16_t stars; };
    const int16_t dots = settings.dsflgDots, stars = settings.scrStars;
    const Case cases[] = {
        {"B closes as Cancel", false, dots, stars},
        {"A on OK keeps the changes", true, int16_t(1 - dots), int16_t(stars - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.dsflgDots = dots;
        settings.scrStars = stars;
        WhenModal([&](QWidget* w) {
            auto* f = qobject_cast<SettingsForm*>(w);
            ASSERT_TRUE(f);
            // Down and right go to the next control, up and left back.
            f->spflgEt->setFocus();
            QWidget* next = f->spflgEt->nextInFocusChain();
            Press(kDown);
            EXPECT_EQ(QApplication::focusWidget(), next);
            Press(kLeft);
            EXPECT_EQ(QApplication::focusWidget(), f->spflgEt);
            Press(kRight);
            EXPECT_EQ(QApplication::focusWidget(), next);
            Press(kUp);
            EXPECT_EQ(QApplication::focusWidget(), f->spflgEt);
            // A ticks a check box.
            f->dsflgDots->setFocus();
            Press(kA);
            EXPECT_EQ(f->dsflgDots->isChecked(), dots == 0);
            // Along the scroll bar the arrows move it; across they leave it.
            f->scrStars->setFocus();
            Press(kLeft);
            EXPECT_EQ(f->scrStars->value(), stars - 1);
            Press(kDown);
            EXPECT_NE(QApplication::focusWidget(), f->scrStars);
            EXPECT_EQ(f->scrStars->value(), stars - 1);
            if (c.ok) {
                f->Command1->setFocus();
                Press(kA);
            } else {
                Press(kB);
            }
        });
        win().Menus().Action(Mnu::Program)->trigger();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(settings.dsflgDots, c.dots);
        EXPECT_EQ(settings.scrStars, c.stars);
    }
}

TEST_F(PadTest, InTheReplayListUpAndDownChooseTheLineAndAPlaysIt) {
    const std::string header =
        "korvane-replay 2\ngame 1.1\nseed 1\ndraws 0\ndifficulty NORMAL\nshot AUTO\ndigest none\n"
        "stars 1 19\ndots 1\ngod 0\nstages game\nplay\n";
    const auto replays = folder / "replays";
    std::filesystem::create_directories(replays);
    const auto now = std::filesystem::file_time_type::clock::now();
    for (int i = 0; i < 3; ++i) {
        const auto file = replays / ("game" + std::to_string(i) + ".kvr");
        Spit(file, header);
        std::filesystem::last_write_time(file, now - std::chrono::hours(i));   // game0 the newest
    }
    ReplayChooser chooser(&win(), QString::fromStdString(replays.string()));
    ASSERT_EQ(chooser.List()->topLevelItemCount(), 3);
    WhenModal([&](QWidget* w) {
        ASSERT_EQ(w, &chooser);
        QTreeWidget* list = chooser.List();
        list->setFocus();
        Press(kDown);
        Press(kDown);
        Press(kUp);
        EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
        // Across the list the focus moves out to the buttons and back.
        Press(kRight);
        EXPECT_NE(QApplication::focusWidget(), list);
        Press(kLeft);
        ASSERT_EQ(QApplication::focusWidget(), list);
        Press(kA);
    });
    EXPECT_EQ(chooser.exec(), QDialog::Accepted);
    EXPECT_EQ(chooser.Chosen().toStdString(), (replays / "game1.kvr").string());
}

TEST_F(PadTest, TheHelpWindowScrollsAndClosesWithB) {
    QString lines;
    for (int i = 0; i < 300; ++i) lines += QStringLiteral("line<br>");
    Spit(folder / "kavrin.html", "<a name=contents></a>" + lines.toStdString());
    Item(Mnu::Context)->trigger();
    HelpWindow* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = dynamic_cast<HelpWindow*>(w)) help = h;
    ASSERT_TRUE(help && help->isVisible());
    Front(help);
    const int top = help->verticalScrollBar()->value();
    Press(kDown);
    EXPECT_GT(help->verticalScrollBar()->value(), top);
    Press(kB);
    EXPECT_FALSE(help->isVisible());
    // The game's window in front again: the pad is the game's.
    Front(&win());
    Press(kStart);
    EXPECT_EQ(world.GameMode, StageIntro);
}

TEST_F(PadTest, TheKeysDialogTakesNoPadButtonForAKey) {
    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<KeysDialog*>(w);
        ASSERT_TRUE(d);
        QPushButton* up = d->KeyButton(KeyAction::Up, 0);
        up->setFocus();
        Press(kA);                       // the button waits for a key
        const QString waiting = up->text();
        ASSERT_NE(waiting, KeyName(Qt::Key_Up));
        for (auto b : {kA, kDown, kRight}) Press(b);
        EXPECT_EQ(up->text(), waiting);   // still waiting: no pad button is a key
        EXPECT_EQ(d->Map(), KeyMap::Defaults());
        Press(kB);                       // gives up, the dialog stays
        EXPECT_EQ(up->text(), KeyName(Qt::Key_Up));
        ASSERT_EQ(QApplication::activeModalWidget(), d);
        Press(kB);                       // closes it
    });
    win().Menus().Extra("mnuKeys")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(win().Keys(), KeyMap::Defaults());
}

} // namespace
} // namespace kv::test
