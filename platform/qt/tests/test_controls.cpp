// SPDX-License-Identifier: GPL-3.0-or-later
// Controls and comfort on the desktop: the key map and its dialog, the pause
// keys, pausing when out of sight, a lone Alt in play, the volume dialog,
// screenshots, one copy at a time and the command line.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSignalSpy>
#include <QTest>

#include "game/frame_loop.h"
#include "game/score.h"
#include "platform/qt/command_line.h"
#include "platform/qt/help_window.h"
#include "platform/qt/key_map.h"
#include "platform/qt/keys_dialog.h"
#include "platform/qt/language.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/screenshot.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/volume_dialog.h"
#include "qt_fixture.h"
#include "shell/desktop_choices.h"

namespace kv::test {
int ChildMain(int, char**) { return -1; }
namespace {

KeyCode Pad(Qt::Key k) { return KeyCode(k) | KeyCode(Qt::KeypadModifier); }

TEST(KeyMapFile, RoundTripsAndFallsBackOnDamage) {
    KeyMap m = KeyMap::Defaults();
    EXPECT_EQ(m.At(KeyAction::Up, 1), Pad(Qt::Key_8));
    EXPECT_EQ(m.At(KeyAction::FireWide, 0), Qt::Key_Control);
    EXPECT_EQ(m.At(KeyAction::Pause, 0), Qt::Key_F3);
    m.Set(KeyAction::Up, 0, Qt::Key_W);
    m.Set(KeyAction::ShotMode, 1, Qt::Key_Comma);
    EXPECT_EQ(KeyMap::Parse(m.Format()), m);
    struct Case { const char* what; std::string text; KeyMap want; };
    KeyMap wasd = KeyMap::Defaults();
    wasd.Set(KeyAction::Left, 0, Qt::Key_A);
    const Case cases[] = {
        {"empty", "", KeyMap::Defaults()},
        {"one line", "left1=A\n", wasd},
        {"CR LF and junk lines", "junk\r\nleft1=A\r\nnobody=B\r\n", wasd},
        {"unknown key name keeps that line's default", "left1=NoSuchKey\n", KeyMap::Defaults()},
        {"a key the menus keep", "left1=F2\n", KeyMap::Defaults()},
        {"a key with a modifier", "left1=Ctrl+A\n", KeyMap::Defaults()},
        {"one key for two actions", "left1=A\nright1=A\n", KeyMap::Defaults()},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyMap::Parse(c.text), c.want) << c.what;
}

TEST(KeyMapFile, KeypadKeysAreTheirDigitsWithAndWithoutNumLock) {
    struct Case { int key; Qt::KeyboardModifiers mods; KeyCode want; };
    const Case cases[] = {
        {Qt::Key_Up, Qt::KeypadModifier, Pad(Qt::Key_8)},
        {Qt::Key_8, Qt::KeypadModifier, Pad(Qt::Key_8)},
        {Qt::Key_Up, Qt::NoModifier, Qt::Key_Up},
        {Qt::Key_8, Qt::NoModifier, Qt::Key_8},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},   // fire keys held
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(KeyCodeOf(e), c.want) << c.key;
    }
}

class ControlsTest : public QtGameTest {
protected:
    void InPlay() {
        world.GameMode = Play;
        win().activateWindow();
        QApplication::setActiveWindow(&win());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&win()));
    }
    bool Held(Key k) { return plat->KeyDown(k); }
};

TEST_F(ControlsTest, PauseKeysActAsF3AndRemappedKeysReachTheGameSlots) {
    InPlay();
    for (int key : {Qt::Key_F3, Qt::Key_P, Qt::Key_Escape, Qt::Key_Pause}) {
        SCOPED_TRACE(key);
        QTest::keyClick(&win(), Qt::Key(key));
        EXPECT_TRUE(Checked(Mnu::Pause));
        QTest::keyClick(&win(), Qt::Key(key));
        EXPECT_FALSE(Checked(Mnu::Pause));
    }
    // P with the fire key held still pauses.
    QTest::keyClick(&win(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(Checked(Mnu::Pause));

    KeyMap m = KeyMap::Defaults();
    m.Set(KeyAction::Up, 0, Qt::Key_W);
    m.Set(KeyAction::ShotMode, 0, Qt::Key_C);
    win().SetKeyMap(m);
    QTest::keyPress(&win(), Qt::Key_W);
    EXPECT_TRUE(Held(Key::Up));
    QTest::keyRelease(&win(), Qt::Key_W);
    EXPECT_FALSE(Held(Key::Up));
    QTest::keyPress(&win(), Qt::Key_Up);   // no longer bound
    EXPECT_FALSE(Held(Key::Up));
    QTest::keyPress(&win(), Qt::Key_8, Qt::KeypadModifier);
    EXPECT_TRUE(Held(Key::Pad8));
    ASSERT_TRUE(Checked(Mnu::Auto));
    QTest::keyClick(&win(), Qt::Key_C);
    EXPECT_TRUE(Checked(Mnu::Manual));
    EXPECT_EQ(scoreLine.lblShotmode, "M");
}

TEST_F(ControlsTest, OutOfSightPausesAndStaysPaused) {
    struct Case { bool option; GameModeValue mode; bool paused; };
    const Case cases[] = {{true, Play, true}, {false, Play, false}, {true, Title, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.mode);
        SetChecked(Mnu::Pause, false);
        win().Menus().Extra("mnuPauseInactive")->setChecked(c.option);
        InPlay();
        world.GameMode = c.mode;
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_EQ(Checked(Mnu::Pause), c.paused);
        other.close();
        InPlay();
        world.GameMode = c.mode;
        EXPECT_EQ(Checked(Mnu::Pause), c.paused) << "coming back resumes nothing";
    }
    // The choice is kept in the view file.
    EXPECT_EQ(ReadViewValue(folder.string(), "pause_when_inactive"), "1");
    win().Menus().Extra("mnuPauseInactive")->setChecked(false);
    EXPECT_EQ(ReadViewValue(folder.string(), "pause_when_inactive"), "0");
}

TEST_F(ControlsTest, ADialogOfOurOwnDoesNotPauseButHelpDoes) {
    InPlay();
    WhenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    win().Menus().Extra("mnuVolume")->trigger();
    EXPECT_FALSE(Checked(Mnu::Pause));
    Spit(folder / "kavrin.html", "<a name=contents></a>help");
    win().Menus().Extra("mnuPauseInactive")->setChecked(false);
    win().Menus().Action(Mnu::Context)->trigger();
    EXPECT_TRUE(Checked(Mnu::Pause));
    // Esc and Ctrl+W close the help window.
    for (QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL | Qt::Key_W)}) {
        win().Menus().Action(Mnu::Context)->trigger();
        HelpWindow* help = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = dynamic_cast<HelpWindow*>(w)) help = h;
        ASSERT_TRUE(help && help->isVisible());
        QApplication::setActiveWindow(help);
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(help->isVisible());
    }
}

TEST_F(ControlsTest, ALoneAltInPlayLeavesTheKeysWithTheGame) {
    QMenuBar* bar = win().menuBar();
    struct Case { GameModeValue mode; bool barTakesKeys; };
    for (Case c : {Case{Title, true}, Case{Play, false}}) {
        SCOPED_TRACE(c.mode);
        InPlay();
        world.GameMode = c.mode;
        QTest::keyClick(&win(), Qt::Key_Alt, Qt::AltModifier);
        EXPECT_EQ(bar->activeAction() != nullptr, c.barTakesKeys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        bar->setActiveAction(nullptr);
        win().setFocus();
    }
    // F10 reaches the menu bar, in play too.
    InPlay();
    QTest::keyClick(&win(), Qt::Key_F10);
    EXPECT_NE(bar->activeAction(), nullptr);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    bar->setActiveAction(nullptr);
    win().setFocus();
    // In play the cursor keys still steer after the tap.
    InPlay();
    SetChecked(Mnu::Pause, false);
    QTest::keyClick(&win(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(&win(), Qt::Key_Left);
    EXPECT_TRUE(Held(Key::Left));
}

TEST_F(ControlsTest, KeysDialogCapturesRefusesConflictsAndResets) {
    std::vector<std::string> messages;
    auto answerBoxes = [&] {
        WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            messages.push_back(box->text().toStdString());
            box->accept();
        });
    };
    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<KeysDialog*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->KeyButton(KeyAction::Up, 0)->text(), KeyName(Qt::Key_Up));
        d->KeyButton(KeyAction::Up, 0)->click();
        QTest::keyClick(d, Qt::Key_W);
        EXPECT_EQ(d->Map().At(KeyAction::Up, 0), Qt::Key_W);
        // Z already fires: refused, and the slot keeps its key.
        d->KeyButton(KeyAction::Down, 0)->click();
        answerBoxes();
        QTest::keyClick(d, Qt::Key_Z);
        EXPECT_EQ(d->Map().At(KeyAction::Down, 0), Qt::Key_Down);
        // A menu's key: refused. Esc gives up the capture.
        d->KeyButton(KeyAction::Down, 0)->click();
        answerBoxes();
        QTest::keyClick(d, Qt::Key_F2);
        d->KeyButton(KeyAction::Down, 0)->click();
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        // Tab and Return are keys like any other while a button waits.
        d->KeyButton(KeyAction::ShotMode, 0)->click();
        QTest::keyClick(d, Qt::Key_Tab);
        EXPECT_EQ(d->Map().At(KeyAction::ShotMode, 0), Qt::Key_Tab);
        d->KeyButton(KeyAction::Left, 1)->click();
        QTest::keyClick(d, Qt::Key_A);
        d->accept();
    });
    win().Menus().Extra("mnuKeys")->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("ショット (広がる弾)"), std::string::npos) << messages[0];
    EXPECT_EQ(win().Keys().At(KeyAction::Up, 0), Qt::Key_W);
    EXPECT_EQ(ReadKeyMap(folder.string()), win().Keys());
    std::string file = Slurp(folder / "kavrin-keys.ini");
    EXPECT_NE(file.find("up1=W\n"), std::string::npos) << file;
    EXPECT_NE(file.find("left2=A\n"), std::string::npos) << file;

    // 初期値に戻す, then Cancel: nothing changes; then OK: today's keys again.
    for (bool ok : {false, true}) {
        WhenModal([ok](QWidget* w) {
            auto* d = static_cast<KeysDialog*>(w);
            d->defaults->click();
            EXPECT_EQ(d->Map(), KeyMap::Defaults());
            ok ? d->accept() : d->reject();
        });
        win().Menus().Extra("mnuKeys")->trigger();
        EXPECT_EQ(win().Keys() == KeyMap::Defaults(), ok);
    }
    EXPECT_EQ(ReadKeyMap(folder.string()), KeyMap::Defaults());
    // The settings line does not know of any of it.
    SaveSettings();
    EXPECT_EQ(Slurp(folder / "kavrin.ini"), FormatSettingsLine(CurrentSettings()));
}

TEST_F(ControlsTest, VolumeDialogIsHeardWhileDraggingAndKeptOnOk) {
    plat->SetVolumes(100, 100);
    for (bool ok : {false, true}) {
        int tones = 0;
        WhenModal([&](QWidget* w) {
            auto* d = qobject_cast<VolumeDialog*>(w);
            ASSERT_TRUE(d);
            QObject::connect(d, &VolumeDialog::testToneWanted, [&] { ++tones; });
            d->music->setSliderDown(true);
            d->music->setValue(9);   // mid-drag: heard at once
            EXPECT_EQ(plat->MusicVolume(), 45);
            d->music->setSliderDown(false);
            d->effects->setValue(4);
            EXPECT_EQ(plat->EffectsVolume(), 20);
            EXPECT_EQ(tones, 1);
            ok ? d->accept() : d->reject();
        });
        win().Menus().Extra("mnuVolume")->trigger();
        EXPECT_EQ(plat->MusicVolume(), ok ? 45 : 100);
        EXPECT_EQ(plat->EffectsVolume(), ok ? 20 : 100);
    }
    EXPECT_EQ(ReadVolume(folder.string(), kMusicVolumeKey), 45);
    EXPECT_EQ(ReadVolume(folder.string(), kEffectsVolumeKey), 20);
    // The switches keep their own meaning.
    EXPECT_TRUE(Checked(Mnu::Music));
    EXPECT_TRUE(Checked(Mnu::Sound));
    for (const char* bad : {"", "abc", "101", "-5", "42"}) {
        WriteViewValue(folder.string(), kMusicVolumeKey, bad);
        EXPECT_EQ(ReadVolume(folder.string(), kMusicVolumeKey), 100) << bad;
    }
}

TEST_F(ControlsTest, ScreenshotHoldsThePlayfieldAtTheZoomAndWorksWhilePaused) {
    QDir pictures(QString::fromStdString((folder / "pictures").string()));
    qputenv("XDG_PICTURES_DIR", pictures.path().toUtf8());
    EXPECT_EQ(ScreenshotFolder(), pictures.path() + "/Korvane");
    win().Menus().Action(Mnu::Zoom2)->trigger();
    SetChecked(Mnu::Pause, true);
    QString first = win().TakeScreenshot();
    QString second = win().TakeScreenshot();
    qunsetenv("XDG_PICTURES_DIR");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("korvane-"));
    QImage shot(first);
    EXPECT_EQ(shot.size(), QSize(333 * 2, 461 * 2));
    EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB32), win().Playfield()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(win().Row().FlashLine()->isVisible());
    EXPECT_TRUE(win().Row().FlashLine()->text().endsWith(ScreenshotShortName(second)));
    // A folder that cannot be made: nothing written, and it says so.
    Spit(folder / "file", "");
    EXPECT_TRUE(SaveScreenshot(shot, QString::fromStdString((folder / "file" / "sub").string()), QDateTime::currentDateTime()).isEmpty());
}

TEST(ScreenshotName, TheScoreLineShowsThePartAfterTheDate) {
    struct Case { const char* path; const char* shown; };
    const Case cases[] = {
        {"/home/ann/Pictures/Korvane/korvane-20261220-183012.png", "183012.png"},
        {"/p/korvane-20261220-183012-12.png", "183012-12.png"},
        {"/p/other-20261220-183012.png", "other-20261220-183012.png"},   // not one of ours: whole
        {"/p/korvane-2026122-183012.png", "korvane-2026122-183012.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenshotShortName(c.path).toStdString(), c.shown) << c.path;
}

TEST_F(ControlsTest, TheScreenshotNoticeFitsTheScoreLineInBothLanguages) {
    QDir pictures(QString::fromStdString((folder / "pictures").string()));
    qputenv("XDG_PICTURES_DIR", pictures.path().toUtf8());
    Spit(folder / "blocked", "");
    for (LanguageChoice lang : {LanguageChoice::Japanese, LanguageChoice::English}) {
        ApplyLanguage(lang);
        for (const char* where : {"pictures", "blocked"}) {   // saved; not saved (a file where the folder goes)
            qputenv("XDG_PICTURES_DIR", QByteArray::fromStdString((folder / where).string()));
            win().TakeScreenshot();
            QLabel* flash = win().Row().FlashLine();
            // Two shots in one second carry "-2": the longest name the notice shows.
            // (A framed label with no indent of its own indents by half an x.)
            const QFontMetrics fm = flash->fontMetrics();
            const int indent = flash->indent() >= 0 ? flash->indent() : fm.horizontalAdvance('x') / 2;
            const int needed = fm.horizontalAdvance(flash->text() + "-2") + indent;
            EXPECT_LE(needed, flash->contentsRect().width()) << flash->text().toStdString();
        }
    }
    ApplyLanguage(LanguageChoice::Japanese);
    qunsetenv("XDG_PICTURES_DIR");
}

// The key map's file keeps the player's own comments and lines at a save.
TEST_F(ControlsTest, TheKeyFileKeepsThePlayersOwnLines) {
    Spit(folder / "kavrin-keys.ini", "# my keys\nup1=W\nnot a key line\n");
    KeyMap m = ReadKeyMap(folder.string());
    EXPECT_EQ(m.At(KeyAction::Up, 0), Qt::Key_W);
    ASSERT_TRUE(WriteKeyMap(folder.string(), KeyMap::Defaults()));
    std::string file = Slurp(folder / "kavrin-keys.ini");
    EXPECT_EQ(file.rfind("# my keys\nup1=Up\nnot a key line\n", 0), 0u) << file;
    EXPECT_EQ(ReadKeyMap(folder.string()), KeyMap::Defaults());
}

// A name already taken in the pictures folder, even by a link to another of
// the player's files, is passed over: the picture goes to a name of its own.
TEST_F(ControlsTest, AScreenshotNeverWritesIntoANameAlreadyThere) {
    namespace fs = std::filesystem;
    const fs::path shots = folder / "shots";
    fs::create_directories(shots);
    const QDateTime when = QDateTime::fromString("20240102-030405", "yyyyMMdd-HHmmss");
    Spit(folder / "secret", "private");
    fs::create_symlink(folder / "secret", shots / "korvane-20240102-030405.png");
    Spit(shots / "korvane-20240102-030405-2.png", "an older one");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QString path = SaveScreenshot(image, QString::fromStdString(shots.string()), when);
    EXPECT_EQ(QFileInfo(path).fileName(), "korvane-20240102-030405-3.png");
    EXPECT_EQ(QImage(path).size(), QSize(8, 8));
    EXPECT_EQ(Slurp(folder / "secret"), "private");
    EXPECT_EQ(Slurp(shots / "korvane-20240102-030405-2.png"), "an older one");
    // A full disk: nothing is kept, and the caller is told.
    EXPECT_TRUE(SaveScreenshot(image, "/dev/full/x", when).isEmpty());
}

TEST(SingleInstance, ASecondCopyHandsOffToTheFirst) {
    QString name = QDir::tempPath() + "/korvane-test-" + QString::number(QCoreApplication::applicationPid()) + ".sock";
    SingleInstance first(name);
    ASSERT_FALSE(first.HandOff());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    bool handed = false;
    // The second copy waits on the first, which must answer from its event loop.
    QTimer::singleShot(0, [&] {
        SingleInstance second(name);
        handed = second.HandOff();
    });
    EXPECT_TRUE(raised.wait(3000));
    EXPECT_TRUE(handed);
}

TEST(SingleInstance, ASecondCopyPassesItsReplayToTheFirst) {
    QString name = QDir::tempPath() + "/korvane-test-r" + QString::number(QCoreApplication::applicationPid()) + ".sock";
    SingleInstance first(name);
    ASSERT_FALSE(first.HandOff());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    QSignalSpy replay(&first, &SingleInstance::replayRequested);
    // A path with a space, a newline and a percent sign, given relative to
    // this copy's folder: the first copy gets it whole and absolute.
    const QString file = "my games/odd\nname 100%.kvr";
    QTimer::singleShot(0, [&] {
        SingleInstance second(name);
        EXPECT_TRUE(second.HandOff(file));
    });
    ASSERT_TRUE(replay.wait(3000));
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(replay.at(0).at(0).toString(), QDir::current().absoluteFilePath(file));
    // A copy started without one raises the window only.
    QTimer::singleShot(0, [&] { SingleInstance(name).HandOff(); });
    ASSERT_TRUE(raised.wait(3000));
    EXPECT_EQ(replay.count(), 1);
}

TEST(SingleInstance, ASocketLeftByACrashIsTakenOver) {
    QString name = QDir::tempPath() + "/korvane-stale-" + QString::number(QCoreApplication::applicationPid()) + ".sock";
    Spit(name.toStdString(), "");   // a dead socket file: nobody listens
    SingleInstance one(name);
    EXPECT_FALSE(one.HandOff());
    SingleInstance two(name);
    QTimer::singleShot(0, [] {});
    EXPECT_TRUE(two.HandOff());
}

// A caller on the socket that is no copy of ours: bytes sent, then hung up
// unless told to stay. Returns the connection left open, or -1.
int RawCall(const QString& name, const std::string& bytes, bool stay = false) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    if (!bytes.empty()) {
        EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    if (stay) return fd;
    ::close(fd);
    return -1;
}

// Whatever else knocks, the first copy goes on answering its later copies,
// and acts only on a whole request of a copy of ours.
TEST(SingleInstance, CallersThatAreNoCopyOfOursChangeNothing) {
    QString name = QDir::tempPath() + "/korvane-odd-" + QString::number(QCoreApplication::applicationPid()) + ".sock";
    SingleInstance first(name);
    ASSERT_FALSE(first.HandOff());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    QSignalSpy replay(&first, &SingleInstance::replayRequested);
    // One that never hangs up holds nothing up.
    const int staying = RawCall(name, "raise\n", true);
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"hangs up at once", ""},
        {"a line of no meaning", "hello\n"},
        {"far longer than a request", std::string(70 * 1024, 'x') + "\nraise\nreplay /x.kvr\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawCall(name, c.bytes);
    }
    QTimer::singleShot(0, [&] { EXPECT_TRUE(SingleInstance(name).HandOff()); });
    ASSERT_TRUE(raised.wait(3000));
    QTest::qWait(100);   // anything else would have been taken by now
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(replay.count(), 0);
    ::close(staying);
}

// The socket is the user's alone, and goes with the copy that made it; a
// copy that finds its name taken over since leaves the newer socket alone.
TEST(SingleInstance, TheSocketIsTheUsersAndGoesWithItsCopy) {
    const QString name = QDir::tempPath() + "/korvane-own-" + QString::number(QCoreApplication::applicationPid()) + ".sock";
    const QByteArray path = QFile::encodeName(name);
    struct stat st {};
    {
        SingleInstance first(name);
        ASSERT_FALSE(first.HandOff());
        ASSERT_EQ(lstat(path.constData(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(st.st_mode & 077, 0u);
    }
    EXPECT_NE(lstat(path.constData(), &st), 0);
    auto older = std::make_unique<SingleInstance>(name);
    ASSERT_FALSE(older->HandOff());
    ::unlink(path.constData());   // a newer copy that found the name dead
    SingleInstance newer(name);
    ASSERT_FALSE(newer.HandOff());
    older.reset();
    EXPECT_TRUE(SingleInstance(name).HandOff());
}

// A socket's name has room for 107 bytes: a longer one is no socket, and
// whatever file lies at that path stays as it is.
TEST(SingleInstance, ANameTooLongForASocketRunsAloneAndTouchesNothing) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("korvane-long-" + std::to_string(::getpid()));
    const fs::path file = folder / (std::string(120, 'n') + ".sock");
    fs::create_directories(folder);
    Spit(file, "kept");
    SingleInstance alone(QString::fromStdString(file.string()));
    EXPECT_FALSE(alone.HandOff());
    EXPECT_EQ(Slurp(file), "kept");
    fs::remove_all(folder);
}

// Where the one-copy socket lives: the runtime folder, the sandbox's part of
// it, else a private folder of the user's in the temporary folder, which
// nobody else may have made first.
TEST(SingleInstance, TheSocketLivesWhereOnlyTheUserCanReachIt) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path() / ("korvane-socket-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "run");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmpdir = qgetenv("TMPDIR"), flatpak = qgetenv("FLATPAK_ID");
    const std::string own = (tmp / ("korvane-" + std::to_string(::getuid()))).string();
    struct Case {
        const char* what;
        const char* runtime;   // nullptr: unset
        const char* flatpak;
        void (*arrange)(const std::string& own);
        std::string name;      // "" : no socket, the copy runs alone
    };
    const std::string run = (tmp / "run").string();
    const Case cases[] = {
        {"the runtime folder", run.c_str(), nullptr, [](const std::string&) {}, run + "/korvane.sock"},
        {"under Flatpak", run.c_str(), "io.github.korvane.Korvane", [](const std::string&) {},
         run + "/app/io.github.korvane.Korvane/korvane.sock"},
        {"no runtime folder: a private one is made", nullptr, nullptr, [](const std::string&) {}, own + "/korvane.sock"},
        {"ours already, from an earlier start", nullptr, nullptr, [](const std::string& o) { fs::create_directory(o); chmod(o.c_str(), 0700); },
         own + "/korvane.sock"},
        {"a file in its place", nullptr, nullptr, [](const std::string& o) { Spit(o, "x"); }, ""},
        {"open to others", nullptr, nullptr, [](const std::string& o) { fs::create_directory(o); chmod(o.c_str(), 0777); }, ""},
        {"a link to a folder", nullptr, nullptr,
         [](const std::string& o) { fs::create_directory(o + ".real"); chmod((o + ".real").c_str(), 0700); fs::create_directory_symlink(o + ".real", o); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(own);
        fs::remove_all(own + ".real");
        c.arrange(own);
        if (c.runtime) qputenv("XDG_RUNTIME_DIR", c.runtime); else qunsetenv("XDG_RUNTIME_DIR");
        if (c.flatpak) qputenv("FLATPAK_ID", c.flatpak); else qunsetenv("FLATPAK_ID");
        qputenv("TMPDIR", QFile::encodeName(QString::fromStdString(tmp.string())));
        QString name = SingleInstance::DefaultName();
        EXPECT_EQ(name.toStdString(), c.name);
        if (!c.name.empty() && !c.runtime) {
            struct stat st {};
            ASSERT_EQ(lstat(own.c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        }
        if (c.name.empty()) {
            SingleInstance alone(name);
            EXPECT_FALSE(alone.HandOff());   // runs, and listens nowhere
        }
    }
    // Another user's folder by that name, where the test can make one.
    if (::geteuid() == 0) {
        qunsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(own);
        fs::create_directory(own);
        chmod(own.c_str(), 0700);
        ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
        EXPECT_EQ(SingleInstance::DefaultName(), QString());
    }
    auto put = [](const char* var, const QByteArray& v) { if (v.isNull()) qunsetenv(var); else qputenv(var, v); };
    put("XDG_RUNTIME_DIR", runtime);
    put("TMPDIR", tmpdir);
    put("FLATPAK_ID", flatpak);
    fs::remove_all(tmp);
}

TEST(CommandLine, OptionsAndFaults) {
    using A = CommandLine::Action;
    struct Case { std::vector<const char*> args; A action; int stage; const char* error; };
    const Case cases[] = {
        {{}, A::Play, 0, ""},
        {{"--help"}, A::Help, 0, ""},
        {{"--version"}, A::Version, 0, ""},
        {{"--version", "--help"}, A::Help, 0, ""},
        {{"--stage", "3"}, A::Play, 3, ""},
        {{"--stage=6"}, A::Play, 6, ""},
        {{"-platform", "offscreen", "--stage", "1"}, A::Play, 1, ""},   // Qt's own, left to Qt
        {{"-session", "abc"}, A::Play, 0, ""},
        {{"--stage", "7"}, A::Error, 0, "bad --stage value (1 to 6): 7"},
        {{"--stage", "2x"}, A::Error, 0, "bad --stage value (1 to 6): 2x"},
        {{"--stage"}, A::Error, 0, "--stage needs a value N"},
        {{"--help=1"}, A::Error, 0, "--help takes no value"},
        {{"--frobnicate"}, A::Error, 0, "unknown option --frobnicate (see --help)"},
        {{"stray"}, A::Error, 0, "unexpected argument stray (see --help)"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"korvane"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        CommandLine r = ParseCommandLine(int(argv.size()), argv.data());
        SCOPED_TRACE(c.error);
        EXPECT_EQ(r.action, c.action);
        EXPECT_EQ(r.stage, c.stage);
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_TRUE(VersionText().starts_with("korvane 1.1 "));
    EXPECT_NE(UsageText().find("--stage N"), std::string::npos);
}

TEST_F(ControlsTest, StageFromTheCommandLineLeavesTheSettingsLineAlone) {
    std::string before = FormatSettingsLine(CurrentSettings());
    ChooseDigestStageForRun(4);
    EXPECT_EQ(settings.flgDigest, 1);
    EXPECT_EQ(settings.DigestStage, 3);
    EXPECT_EQ(FormatSettingsLine(CurrentSettings()), before);
    // A choice made in the settings dialog meanwhile is the player's own.
    settings.DigestStage = 1;
    EXPECT_NE(FormatSettingsLine(CurrentSettings()), before);
}

} // namespace
} // namespace kv::test
