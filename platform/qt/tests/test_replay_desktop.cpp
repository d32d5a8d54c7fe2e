// Replays in the desktop game: games recorded into the XDG data folder and
// played back in the window without touching the player's high scores.
#include <sys/stat.h>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <filesystem>

#include "core/frame_loop.h"
#include "core/menu.h"
#include "platform/qt/language.h"
#include "platform/qt/replay_desktop.h"
#include "qt_fixture.h"
#include "shell/settings_file.h"

namespace kv::test {
int ChildMain(int, char**) { return -1; }
} // namespace kv::test

namespace {
using namespace kv;
namespace fs = std::filesystem;

// Answers the next message box, whenever it opens, keeping its text.
void AnswerNextBox(std::string& text) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text().toStdString();
        poll->stop();
        poll->deleteLater();
        box->accept();
    });
    poll->start(5);
}

class ReplayDesktop : public kv::test::QtGameTest {
protected:
    void SetUp() override {
        QtGameTest::SetUp();
        data = kv::test::TempFolder("data");
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        // Stages that go on long enough, with something to shoot.
        for (int s = 1; s <= 6; ++s)
            kv::test::Spit(folder / ("stage" + std::to_string(s) + ".scb"), "set 3,140,-70\r\nwait 30\r\nset 3,150,-70\r\nwait 30\r\nset 3,160,-70\r\nwait 32000\r\n");
        MenuCommand(Mnu::Nowait);
        replays = std::make_unique<DesktopReplays>(DesktopReplays::DefaultFolder());
        replays->AddMenuItem(win());
    }
    void TearDown() override {
        replays.reset();
        QtGameTest::TearDown();
        std::error_code ec;
        fs::remove_all(data, ec);
        unsetenv("XDG_DATA_HOME");
    }
    void Frames(int n) {
        for (int i = 0; i < n && !plat->Quitting(); ++i) RunFrame();
    }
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
        return kept.size() == 1 ? kept[0] : fs::path();
    }
    fs::path data;
    std::unique_ptr<DesktopReplays> replays;
};

TEST_F(ReplayDesktop, AGameIsRecordedIntoTheDataFolderNamedForItsScore) {
    EXPECT_EQ(replays->Folder(), (data / "korvane" / "replays").string());
    fs::path kvr = PlayAGame();
    ASSERT_FALSE(kvr.empty());
    std::string name = kvr.filename().string();
    EXPECT_EQ(name.substr(15), "-NORMAL-" + std::to_string(world.Score) + ".kvr") << name;
    std::string text = kv::test::Slurp(kvr);
    EXPECT_EQ(text.rfind("korvane-replay 2\n", 0), 0u);
    EXPECT_NE(text.find(" menu mnuBreak\nend 30"), std::string::npos);
    // The menu item sits in the Game menu before its separator.
    QList<QAction*> items = win().MenuOf(Mnu::Game)->actions();
    int at = static_cast<int>(items.indexOf(win().Action(Mnu::Minus2)));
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
    settings.HiScoreNormal = 7;
    replays->PlayFile(QString::fromStdString(kvr.string()));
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
        EXPECT_EQ(box.rfind(c.heading, 0), 0u) << box;
        EXPECT_NE(box.find("line 1: replay version 7"), std::string::npos) << box;
    }
    ApplyLanguage(LanguageChoice::Japanese);
}

// korvane --replay on a pipe, a device or a folder: refused at once with a
// box that says why, never waited on.
TEST_F(ReplayDesktop, APipeADeviceOrAFolderIsRefusedAtOnce) {
    fs::path fifo = data / "fifo.kvr";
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
