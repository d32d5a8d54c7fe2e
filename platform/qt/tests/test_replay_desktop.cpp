// SPDX-License-Identifier: GPL-3.0-or-later
// Replays in the desktop game: games recorded into the XDG data folder and
// played back in the window without touching the player's high scores.
#include <sys/stat.h>
#include <QAction>
#include <QMenu>
#include <QHeaderView>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>
#include <QPushButton>
#include <filesystem>

#include "base/menu.h"
#include "game/frame_loop.h"
#include "platform/qt/language.h"
#include "platform/qt/replay_chooser.h"
#include "platform/qt/replay_desktop.h"
#include "replay_fixture.h"
#include "shell/settings_file.h"

namespace kv::test {
// Plays short games in the Qt window with simulated keys and menu commands, then checks the replay
// files they leave and how these play back. Most tests take the one file that PlayAGame leaves in
// the data folder and hand its path, or an altered copy, to the replay object. A call that opens a
// message box returns only once the box is closed, so the helper that answers it has to be set
// going before that call. The playbacks run through the same global world and settings as the
// games, so values to compare are copied or set beforehand.
int ChildMain(int, char**) { return -1; }
} // namespace kv::test

namespace {
using namespace kv;
namespace fs = std::filesystem;

// Answers the next message box, whenever it opens, keeping its text.
void AnswerNextBox(std::string& text) {
    // The timer fires inside the box's own event loop, while the caller is still held in the call
    // that opened it. Since text is held by reference, the string has to live until the box has
    // been answered.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text().toStdString();
        // Stopped before the box closes, so one call answers one box. The timer is inside its own
        // signal here, hence deleteLater and not delete.
        poll->stop();
        poll->deleteLater();
        box->accept();
    });
    poll->start(5);
}

class ReplayDesktop : public kv::test::QtReplayGameTest {
protected:
    // Enemies one after the other near the middle, in the line of fire.
    std::string StageText() const override {
        return "set 3,140,-70\r\nwait 30\r\nset 3,150,-70\r\nwait 30\r\nset 3,160,-70\r\nwait 32000\r\n";
    }
    // With the error code a folder that does not exist yet gives an empty list instead of an
    // exception. The order of the files is whatever the file system gives.
    std::vector<fs::path> Kept() {
        std::vector<fs::path> v;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(data / "korvane" / "replays", ec)) v.push_back(e.path());
        return v;
    }
    // A game with the fire key held: Start, 300 frames, Reset.
    fs::path PlayAGame() {
        MenuCommand(Mnu::Start);
        plat->SetKey(Key::Z, true);
        plat->SetKey(Key::Left, true);
        Frames(3);
        plat->SetKey(Key::Left, false);
        Frames(297);
        plat->SetKey(Key::Z, false);
        MenuCommand(Mnu::Break);
        Frames(2);
        auto kept = Kept();
        // The empty path stands for no file or more than one, so a test can call this only while
        // the folder is empty, and checks the result before using it.
        return kept.size() == 1 ? kept[0] : fs::path();
    }
};

TEST_F(ReplayDesktop, AGameIsRecordedIntoTheDataFolderNamedForItsScore) {
    EXPECT_EQ(replays->Folder(), (data / "korvane" / "replays").string());
    fs::path kvr = PlayAGame();
    ASSERT_FALSE(kvr.empty());
    std::string name = kvr.filename().string();
    // Date and time take the first 15 characters, as in 20990101-000000, so the rest starts at the
    // dash before the difficulty. The score is still in world after the return to the title.
    EXPECT_EQ(name.substr(15), "-NORMAL-" + std::to_string(world.Score) + ".kvr") << name;
    std::string text = kv::test::Slurp(kvr);
    EXPECT_EQ(text.rfind("korvane-replay 2\n", 0), 0u);
    // Only the first digits of the closing frame number are matched, so 300 and 302 would both do.
    EXPECT_NE(text.find(" menu mnuBreak\nend 30"), std::string::npos);
    // The menu item sits in the Game menu before its separator.
    QList<QAction*> items = win().Menus().MenuOf(Mnu::Game)->actions();
    // indexOf gives -1 for a missing separator and 0 would leave nothing before it; the check that
    // follows keeps items[at - 1] inside the list.
    int at = static_cast<int>(items.indexOf(win().Menus().Action(Mnu::Minus2)));
    ASSERT_GT(at, 0);
    EXPECT_EQ(items[at - 1]->text().toStdString(), "リプレイ再生(&L)...");
}

TEST_F(ReplayDesktop, PlaybackShowsTheGameAgainAndLeavesTheHighScores) {
    fs::path kvr = PlayAGame();
    ASSERT_FALSE(kvr.empty());
    const int32_t score = world.Score;
    ASSERT_GT(score, 0);
    settings.HiScoreNormal = 0;   // as if a fresh player
    replays->PlayFile(QString::fromStdString(kvr.string()));
    ASSERT_TRUE(replays->Playing());
    EXPECT_EQ(win().windowTitle().toStdString(), "Korvane(仮) - リプレイ");
    // The player's keys do not steer a replay.
    plat->SetKey(Key::Right, true);
    // More frames than the game of about 300 had, so the playback reaches its end and goes back to
    // the title by itself.
    Frames(400);
    plat->SetKey(Key::Right, false);
    EXPECT_FALSE(replays->Playing());
    EXPECT_EQ(world.Score, score);
    EXPECT_EQ(world.GameMode, Title);
    EXPECT_EQ(win().windowTitle().toStdString(), "Korvane(仮)");
    EXPECT_EQ(settings.HiScoreNormal, 0);
    EXPECT_EQ(Kept().size(), 1u);   // playing back records nothing
}

TEST_F(ReplayDesktop, KavrinIniKeepsThePlayersHighScoresWhenTheProgramEndsDuringAPlayback) {
    fs::path kvr = PlayAGame();
    ASSERT_FALSE(kvr.empty());
    // A low mark that the replayed score is sure to pass: without a score above 7 the check of the
    // file would prove nothing.
    settings.HiScoreNormal = 7;
    replays->PlayFile(QString::fromStdString(kvr.string()));
    // Fewer than the recorded 300, so the program ends in the middle of the playback.
    Frames(250);
    ASSERT_GT(world.Score, 7);
    ShutDown();
    SettingsRecord r = ParseSettingsLine(kv::test::Slurp(folder / kSettingsFileName));
    EXPECT_EQ(r.HiScoreNormal, 7);
    EXPECT_FALSE(replays->Playing());
}

TEST_F(ReplayDesktop, ADesyncStopsWithABoxNamingTheFrame) {
    fs::path kvr = PlayAGame();
    ASSERT_FALSE(kvr.empty());
    std::string text = kv::test::Slurp(kvr);
    size_t sum = text.find("\n200 sum ");
    ASSERT_NE(sum, std::string::npos);
    // The text searched for is 9 characters long with its line break, so sum + 9 is the first
    // digit of the checksum. Swapping it for 0, or 1 if it was 0, always changes the value and
    // leaves the line well formed.
    text[sum + 9] = text[sum + 9] == '0' ? '1' : '0';
    kv::test::Spit(kvr, text);
    std::string box;
    AnswerNextBox(box);
    replays->PlayFile(QString::fromStdString(kvr.string()));
    Frames(250);
    EXPECT_FALSE(replays->Playing());
    EXPECT_NE(box.find("フレーム 200"), std::string::npos) << box;
    EXPECT_EQ(world.GameMode, Title);
}

// Answers the next message box with the button given, keeping its text.
void PressInNextBox(QMessageBox::StandardButton button, std::string& text) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, button, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text().toStdString();
        poll->stop();
        poll->deleteLater();
        // The button has to be one the box really has, as button() gives null for others.
        box->button(button)->click();
    });
    poll->start(5);
}

TEST_F(ReplayDesktop, AGameBeingPlayedEndsForAReplayOnlyWhenThePlayerSaysSo) {
    fs::path kvr = PlayAGame();
    ASSERT_FALSE(kvr.empty());
    const QString path = QString::fromStdString(kvr.string());
    struct Case { QMessageBox::StandardButton answer; bool plays; };
    // No comes first: the game then goes on and is ended by Break below, so that the second round
    // starts from the title again.
    for (const Case c : {Case{QMessageBox::No, false}, Case{QMessageBox::Yes, true}}) {
        MenuCommand(Mnu::Start);
        Frames(60);
        ASSERT_EQ(world.GameMode, Play);
        std::string box;
        PressInNextBox(c.answer, box);
        replays->PlayFileAsked(path);   // the file handed over by a later copy
        EXPECT_NE(box.find("リプレイを再生しますか"), std::string::npos) << box;
        EXPECT_EQ(replays->Playing(), c.plays);
        EXPECT_NE(world.GameMode, Title) << "the game goes on, or the replay runs";
        if (!c.plays) {
            // The menu item asks the same before it shows the file dialog.
            PressInNextBox(QMessageBox::No, box);
            replays->ChooseFile();
            EXPECT_FALSE(replays->Playing());
            EXPECT_EQ(world.GameMode, Play);
            MenuCommand(Mnu::Break);
            Frames(2);
        }
    }
    // A replay playing, or the title: nothing to ask.
    replays->PlayFileAsked(path);
    // No answer was set going for this last call, so a question here would hold the test up.
    EXPECT_TRUE(replays->Playing());
}

TEST_F(ReplayDesktop, AReplayHandedOverWaitsForAnOpenDialogToClose) {
    fs::path kvr = PlayAGame();
    ASSERT_FALSE(kvr.empty());
    // Starts as true so that the test fails if the dialog never opens and nothing sets it.
    bool playingUnderTheDialog = true;
    kv::test::WhenModal([&](QWidget* dialog) {
        replays->PlayFileAsked(QString::fromStdString(kvr.string()));
        // The dialog pointer is copied because the outer function has returned by the time this
        // fires. 300 ms give the replay the chance to start too early.
        QTimer::singleShot(300, dialog, [&, dialog] {
            playingUnderTheDialog = replays->Playing();
            static_cast<QDialog*>(dialog)->reject();
        });
    });
    MenuCommand(Mnu::Program);   // the settings dialog, open until rejected
    EXPECT_FALSE(playingUnderTheDialog);
    // Only the event loop runs here, without a call to Frames: the waiting replay has to start
    // from it.
    QTest::qWait(400);
    EXPECT_TRUE(replays->Playing());
}

TEST_F(ReplayDesktop, TheListShowsTheNewestFirstWithWhatEachFileSays) {
    fs::path kvr = PlayAGame();
    ASSERT_FALSE(kvr.empty());
    const int32_t score = world.Score;
    const fs::path dir = kvr.parent_path();
    const std::string text = kv::test::Slurp(kvr);
    const size_t footer = text.rfind("end ");
    ASSERT_NE(footer, std::string::npos);
    ASSERT_EQ(text.substr(text.size() - 3), " 1\n") << "the footer names stage 1";
    // The names say nothing true: the order and the columns come from inside.
    const auto now = fs::file_time_type::clock::now();
    struct File { const char* name; std::string text; int hoursAgo; };
    std::string digest = text.substr(0, text.size() - 3) + "\n";   // an older footer, without the stage
    // Replaces exactly the 11 characters of "digest none"; the stage 4 expected in this file's row
    // comes from here.
    digest.replace(digest.find("digest none"), 11, "digest 4");
    // Five files for three rows: broken.kvr has no usable header and notes.txt has the wrong
    // ending, though its text is good. By name the 2099 file would be the newest, by its time it
    // is the oldest.
    const File files[] = {
        {"20990101-000000-HARD-999999.kvr", text, 3},
        {"a-cut-short.kvr", text.substr(0, footer), 0},
        {"b-digest.kvr", digest, 1},
        {"broken.kvr", "korvane-replay 1\nspeed 3\n", 0},
        {"notes.txt", text, 0},
    };
    fs::remove(kvr);
    for (const File& f : files) {
        kv::test::Spit(dir / f.name, f.text);
        // Set after the write, which would otherwise put the time back to the present.
        fs::last_write_time(dir / f.name, now - std::chrono::hours(f.hoursAgo));
    }
    ReplayChooser chooser(&win(), QString::fromStdString(dir.string()));
    QTreeWidget* list = chooser.List();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    struct Row { const char* file; std::string difficulty, score, stage, length; };
    // About 300 frames of 51 ms each are some 15.3 seconds, hence 0:15 in each row.
    const Row rows[] = {
        {"a-cut-short.kvr", "NORMAL", "中断", "-", "0:15"},   // no footer: neither score nor stage; the last line's frame
        {"b-digest.kvr", "NORMAL", std::to_string(score), "4", "0:15"},
        {"20990101-000000-HARD-999999.kvr", "NORMAL", std::to_string(score), "1", "0:15"},
    };
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        EXPECT_EQ(item->toolTip(0).toStdString(), rows[i].file);
        EXPECT_EQ(item->text(1).toStdString(), rows[i].difficulty) << i;
        EXPECT_EQ(item->text(2).toStdString(), rows[i].score) << i;
        EXPECT_EQ(item->text(3).toStdString(), rows[i].stage) << i;
        EXPECT_EQ(item->text(4).toStdString(), rows[i].length) << i;
    }
    // Every column (each as wide as its contents) shows whole.
    chooser.show();
    // Lets the window be laid out first; before that the widths compared below mean nothing.
    QApplication::processEvents();
    EXPECT_LE(list->header()->length(), list->viewport()->width());
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.Chosen().toStdString(), (dir / "b-digest.kvr").string());
}

TEST_F(ReplayDesktop, ADamagedFileIsRefusedNamingItsLine) {
    fs::path bad = data / "bad.kvr";
    kv::test::Spit(bad, "korvane-replay 7\n");
    struct Case { LanguageChoice language; const char* heading; };
    const Case cases[] = {
        {LanguageChoice::Japanese, "リプレイファイル \"bad.kvr\" を再生できません。\n"},
        {LanguageChoice::English, "The replay file \"bad.kvr\" cannot be played.\n"},
    };
    for (const Case& c : cases) {
        ApplyLanguage(c.language);
        std::string box;
        AnswerNextBox(box);
        replays->PlayFile(QString::fromStdString(bad.string()));
        EXPECT_FALSE(replays->Playing());
        // rfind from position 0 matches only at the very start, so the heading must come first.
        // The line with the reason is the same English text in both languages.
        EXPECT_EQ(box.rfind(c.heading, 0), 0u) << box;
        EXPECT_NE(box.find("line 1: replay version 7"), std::string::npos) << box;
    }
    // Other tests here look for Japanese texts.
    ApplyLanguage(LanguageChoice::Japanese);
}

// korvane --replay on a pipe, a device or a folder: refused at once with a
// box that says why, never waited on.
TEST_F(ReplayDesktop, APipeADeviceOrAFolderIsRefusedAtOnce) {
    fs::path fifo = data / "fifo.kvr";
    // Opening a pipe that nobody writes to would block, and /dev/zero can be read without end, so
    // a missing check would show as a hanging test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : std::vector<std::string>{fifo.string(), "/dev/zero", data.string()}) {
        SCOPED_TRACE(path);
        std::string box;
        AnswerNextBox(box);
        replays->PlayFile(QString::fromStdString(path));
        EXPECT_FALSE(replays->Playing());
        EXPECT_NE(box.find("is not a regular file"), std::string::npos) << box;
    }
}

} // namespace
