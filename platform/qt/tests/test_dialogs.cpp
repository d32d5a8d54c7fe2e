// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs and boxes: message boxes, the settings dialog Form3, the
// version dialog Form2, the help window; and the settings file of an
// installed copy whose folder cannot be written.
#include <sys/stat.h>
#include <sys/wait.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include "base/files.h"
#include "base/stage_source.h"
#include "platform/qt/help_window.h"
#include "platform/qt/language.h"
#include "platform/qt/settings_form.h"
#include "platform/qt/version_form.h"
#include "qt_fixture.h"

namespace kv::test {

// Child job: start and close the game with the program folder given, as the
// user given (root cannot be kept out of a folder), and report by exit code.
int ChildMain(int argc, char** argv) {
    // Besides the flag, the job needs the program folder and the folder for XDG_CONFIG_HOME. Any
    // other call returns -1 before the process has changed anything.
    if (argc != 4 || std::string(argv[1]) != "--read-only-child") return -1;
    // The group goes first: once setuid has given up root, the process may no longer change its
    // group. A failure in either gives exit code 10.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    // Set before the platform starts, so that whatever looks up the configuration folder already
    // finds the test's own one.
    setenv("XDG_CONFIG_HOME", argv[3], 1);
    // Plain offscreen: the tests' screens file may lie where this user cannot read
    // (a checkout under /root), and Qt ends the program on a file it cannot open.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt gets a count of 1, so it sees the program name and not the job's arguments. QApplication
    // keeps a reference to this int, which therefore has to outlive app.
    int qargc = 1;
    QApplication app(qargc, argv);
    ResetProgramState();
    {
        // The inner block destroys plat while app still exists, as Qt widgets need a living
        // QApplication.
        QtPlatform plat(argv[2]);
        SetPlatform(&plat);
        StartUp(1);
        // 55 is the fourteenth value in the kavrin.ini that the parent test wrote. Codes 11 and 12
        // tell the parent which step failed.
        if (settings.HiScoreHard != 55) return 11;   // the copy shipped in the folder was read
        // A value different from the shipped one lets the parent tell a newly written file from a
        // mere copy.
        settings.HiScoreHard = 66;
        plat.Window().show();
        plat.Window().close();
        if (!plat.Quitting()) return 12;
        // Clears the global pointer before plat goes out of scope, so it never points at a
        // destroyed platform.
        SetPlatform(nullptr);
    }
    return 0;
}

namespace {

// A missing button becomes "(none)", so a box without a default button fails as a text mismatch
// instead of a crash.
std::string Text(QAbstractButton* b) { return b ? b->text().toStdString() : "(none)"; }

class DialogTest : public QtGameTest {};

TEST_F(DialogTest, MessageBoxesShowTheirKind) {
    struct Case {
        // def and answerByEnter describe the same button, because Return presses the default one.
        // For a Question that is No.
        BoxKind kind; QMessageBox::Icon icon; std::vector<std::string> buttons; std::string def; Answer answerByEnter;
    };
    const Case cases[] = {
        {BoxKind::Warning, QMessageBox::Warning, {"OK"}, "OK", Answer::Ok},
        {BoxKind::Note, QMessageBox::NoIcon, {"OK"}, "OK", Answer::Ok},
        {BoxKind::OkCancel, QMessageBox::NoIcon, {"OK", "ｷｬﾝｾﾙ"}, "OK", Answer::Ok},
        {BoxKind::Question, QMessageBox::Question, {"はい(&Y)", "いいえ(&N)"}, "いいえ(&N)", Answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Set inside the callback, so checks that never ran cannot pass for checks that succeeded.
        // An ASSERT in the lambda leaves only the lambda, not the test.
        bool seen = false;
        // Has to be set up before Ask, which does not return until the box is answered; the
        // callback runs while Ask waits. It can capture locals by reference because Ask ends
        // within the same turn of the loop.
        WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            seen = true;
            EXPECT_EQ(box->windowTitle().toStdString(), "題");
            EXPECT_EQ(box->text().toStdString(), "一行目\n二行目");
            EXPECT_EQ(box->icon(), c.icon);
            std::vector<std::string> texts;
            for (QAbstractButton* b : box->buttons()) texts.push_back(Text(b));
            // Both lists are sorted because the check is about which buttons exist, not the order
            // the box reports them in.
            std::sort(texts.begin(), texts.end());
            std::vector<std::string> want = c.buttons;
            std::sort(want.begin(), want.end());
            EXPECT_EQ(texts, want);
            EXPECT_EQ(Text(box->defaultButton()), c.def);
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The text goes in with \r as its line break, as the game's texts have it, and the
        // callback expects \n in the box.
        EXPECT_EQ(plat->Ask(c.kind, "一行目\r二行目", "題"), c.answerByEnter);
        EXPECT_TRUE(seen);
    }
    // The other button, and Escape: Cancel where there is one, No in a Yes/No box.
    WhenModal([](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(plat->Ask(BoxKind::Question, "?", "t"), Answer::Yes);
    WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(plat->Ask(BoxKind::OkCancel, "?", "t"), Answer::Cancel);
    WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(plat->Ask(BoxKind::Question, "?", "t"), Answer::No);
}

// Places inside the dialog, whatever frame holds a control.
QRect InDialog(QWidget* c, QWidget* dialog) { return QRect(c->mapTo(dialog, QPoint(0, 0)), c->size()); }

TEST_F(DialogTest, SettingsFormControlsAtTheirPlaces) {
    // The form has a parent but lives on the stack. It is destroyed first and removes itself from
    // the parent, so it is not deleted twice.
    SettingsForm f(&win());
    // Places are in the dialog's coordinates, not the parent's. The scroll bar at (80, 160) would
    // be at (64, 48) if measured from the star frame at (16, 112).
    struct Case { QWidget* control; QRect place; const char* caption; };
    const Case cases[] = {
        {f.flgDigest, {16, 8, 121, 17}, "ダイジェスト プレイ"},
        {f.Option1[0], {24, 24, 65, 17}, "Stage 1"},
        {f.Option1[2], {184, 24, 65, 17}, "Stage 3"},
        {f.Option1[4], {104, 40, 65, 17}, "Stage 5"},
        {f.dsflgDots, {16, 88, 105, 17}, "火花のような物"},
        {f.dsflgStar, {24, 125, 73, 17}, "表示する"},
        {f.lblStars, {25, 149, 49, 17}, "星の個数"},
        {f.lblStarNum, {80, 142, 33, 17}, " 20"},
        {f.scrStars, {80, 160, 33, 15}, ""},
        {f.spflgEt, {144, 88, 89, 17}, "敵の弾"},
        {f.spflgMt, {144, 104, 89, 17}, "自機の弾"},
        {f.spflgBm, {144, 120, 89, 17}, "爆風"},
        {f.spflgEn, {144, 136, 89, 17}, "ザコ敵"},
        {f.Command3, {136, 168, 121, 25}, "ハイスコア初期化"},
        {f.flgJoystick, {16, 216, 137, 17}, "ジョイスティックを使う"},
        {f.Command4, {160, 216, 89, 25}, "感度調整"},
        {f.Command1, {8, 264, 121, 25}, "OK"},
        {f.Command2, {136, 264, 121, 25}, "ｷｬﾝｾﾙ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(InDialog(c.control, &f), c.place);
        QString text;
        // At most one of the two casts succeeds. The scroll bar is neither button nor label, so
        // its text stays empty and matches the empty caption in the table.
        if (auto* b = qobject_cast<QAbstractButton*>(c.control)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(c.control)) text = l->text();
        EXPECT_EQ(text.toStdString(), c.caption);
    }
    std::vector<std::pair<std::string, QRect>> frames;
    for (QGroupBox* g : f.findChildren<QGroupBox*>()) frames.push_back({g->title().toStdString(), InDialog(g, &f)});
    // Orders the frames top to bottom, then left to right: (8, 72) gives 72008 and (136, 72) gives
    // 72136. This holds while x stays below 1000.
    std::sort(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.second.y() * 1000 + a.second.x() < b.second.y() * 1000 + b.second.x(); });
    const std::vector<std::pair<std::string, QRect>> want = {
        {"", {8, 8, 249, 57}},
        {"演出処理", {8, 72, 121, 121}},
        {"疑似スプライト処理", {136, 72, 121, 89}},
        {"背景の星", {16, 112, 105, 73}},
        {"ジョイスティック", {8, 200, 249, 49}},
    };
    // The whole list is compared, so an extra or missing frame fails as well as a moved one.
    EXPECT_EQ(frames, want);
    EXPECT_EQ(f.windowTitle().toStdString(), "Korvane(仮)の設定");
    EXPECT_TRUE(f.Command1->isDefault());
}

TEST_F(DialogTest, SettingsFormFollowsItsRules) {
    SettingsForm f(&win());
    // Designed values: digest off (stages disabled), stars shown.
    EXPECT_FALSE(f.Option1[0]->isEnabled());
    EXPECT_TRUE(f.flgDigest->isEnabled());
    EXPECT_TRUE(f.scrStars->isEnabled());
    // Clicks 6 pixels in, on the box itself. Without a point QTest clicks the widget's centre,
    // which can lie beyond a short caption, where a check box ignores the mouse.
    QTest::mouseClick(f.flgDigest, Qt::LeftButton, {}, QPoint(6, f.flgDigest->height() / 2));
    EXPECT_TRUE(f.flgDigest->isChecked());
    for (QRadioButton* r : f.Option1) EXPECT_TRUE(r->isEnabled());
    // The stars start out shown, so this one click turns them off, and the bar and both labels
    // must go grey with it.
    QTest::mouseClick(f.dsflgStar, Qt::LeftButton, {}, QPoint(6, f.dsflgStar->height() / 2));
    EXPECT_FALSE(f.scrStars->isEnabled());
    EXPECT_FALSE(f.lblStarNum->isEnabled());
    EXPECT_FALSE(f.lblStars->isEnabled());
    // The label shows the bar's value plus one, with a space in front: 0 gives " 1" and 19 gives "
    // 20". setValue works even though the bar is disabled here.
    f.scrStars->setValue(0);
    EXPECT_EQ(f.lblStarNum->text().toStdString(), " 1");
    f.scrStars->setValue(19);
    EXPECT_EQ(f.lblStarNum->text().toStdString(), " 20");
    // The keyboard moves the scroll bar the way it points.
    f.dsflgStar->setChecked(true);
    // The bar has to be enabled again before the key press below, since a disabled widget takes no
    // keys.
    EXPECT_TRUE(f.scrStars->isEnabled());
    f.scrStars->setValue(10);
    QTest::keyClick(f.scrStars, Qt::Key_Right);
    EXPECT_EQ(f.scrStars->value(), 11);
}

TEST_F(DialogTest, OkCopiesAndCancelKeepsOnlyTheHighScoreReset) {
    // Both scores start above zero, so the zeros expected after the dialog can only come from the
    // reset.
    settings.HiScoreEasy = 5;
    settings.HiScoreHard = 7;
    WhenModal([](QWidget* w) {
        auto* f = qobject_cast<SettingsForm*>(w);
        ASSERT_TRUE(f);
        // This edit is dropped by Cancel, so settings.spflgEt must still be 1 afterwards, while
        // the score reset made in the same visit stays.
        f->spflgEt->setChecked(false);
        f->Command3->click();
        EXPECT_FALSE(f->Command3->isEnabled());
        f->Command2->click();
    });
    // trigger returns only after the dialog has closed, so the checks below see the final
    // settings.
    win().Menus().Action(Mnu::Program)->trigger();
    EXPECT_EQ(settings.spflgEt, 1);
    EXPECT_EQ(settings.HiScoreEasy, 0);
    EXPECT_EQ(settings.HiScoreHard, 0);

    WhenModal([](QWidget* w) {
        auto* f = qobject_cast<SettingsForm*>(w);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->Command3->isEnabled());   // every opening starts afresh
        f->spflgMt->setChecked(false);
        // Has to come before the stage click: the stage buttons are disabled while digest is off,
        // and click() does nothing on a disabled button.
        f->flgDigest->setChecked(true);
        // DigestStage counts from zero like Option1, whose first button reads "Stage 1", so index
        // 5 is stored as 5.
        f->Option1[5]->click();
        // The bar's raw value is stored, not the number shown: 3 is saved although the label
        // counts one higher.
        f->scrStars->setValue(3);
        QTest::keyClick(f, Qt::Key_Return);   // OK is the default button
    });
    win().Menus().Action(Mnu::Program)->trigger();
    EXPECT_EQ(settings.spflgMt, 0);
    EXPECT_EQ(settings.flgDigest, 1);
    EXPECT_EQ(settings.DigestStage, 5);
    EXPECT_EQ(settings.scrStars, 3);
}

TEST_F(DialogTest, DuringAGameTheDigestControlsAreLocked) {
    world.GameMode = Play;
    // With digest on, the stage buttons would otherwise be enabled, so finding them disabled shows
    // that the running game takes precedence.
    settings.flgDigest = 1;
    SettingsForm f(&win());
    EXPECT_FALSE(f.flgDigest->isEnabled());
    for (QRadioButton* r : f.Option1) EXPECT_FALSE(r->isEnabled());
}

TEST_F(DialogTest, CalibrateButtonRunsTheCalibration) {
    // No joystick on a test machine: the calibration says so and ends.
    std::string title, text;
    WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<SettingsForm*>(w);
        ASSERT_TRUE(f);
        // The inner callback is set up before Command4 is clicked, because that click does not
        // return until the calibration box is answered. Only then can Command2 close the form and
        // let ShowSettingsDialog return.
        WhenModal([&](QWidget* box) {
            title = box->windowTitle().toStdString();
            text = static_cast<QMessageBox*>(box)->text().toStdString();
            static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        f->Command4->click();
        f->Command2->click();
    });
    plat->ShowSettingsDialog();
    EXPECT_EQ(title, "ｼﾞｮｲｽﾃｨｯｸ の ｶﾘﾌﾞﾚｰｼｮﾝ");
    EXPECT_EQ(text, "ジョイスティックが見つかりません");
}

TEST_F(DialogTest, VersionFormShowsThisProject) {
    VersionForm f(&win());
    EXPECT_EQ(f.windowTitle().toStdString(), "Korvane(仮) : バージョン情報");
    EXPECT_EQ(f.Label1->text().toStdString(), "Korvane(仮) ver 1.1");
    EXPECT_EQ(f.Label1->geometry(), QRect(16, 128, 297, 33));
    EXPECT_TRUE(f.Label1->font().italic() && f.Label1->font().underline() && f.Label1->font().bold());
    EXPECT_EQ(f.Label1->palette().color(QPalette::WindowText).rgb(), qRgb(0, 0, 255));
    EXPECT_EQ(f.Picture1->geometry(), QRect(32, 0, 256, 128));
    EXPECT_EQ(f.Command1->text().toStdString(), "了解");
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f.palette().color(QPalette::Window).rgb(), qRgb(0xC0, 0xC0, 0xC0));
    // Placed 44 pixels below and 8 right of the main window's corner.
    QPoint at;
    WhenModal([&](QWidget* w) {
        // The position is read while the dialog is open; the click that follows ends it.
        at = w->pos();
        static_cast<VersionForm*>(w)->Command1->click();
    });
    // Moved before the dialog opens, since the place is derived from this corner: 100 + 8 = 108
    // and 50 + 44 = 94.
    win().move(100, 50);
    win().Menus().Action(Mnu::Version)->trigger();
    EXPECT_EQ(at, QPoint(108, 94));
}

TEST_F(DialogTest, VersionFormSaysWhenTheStagesAreNotTheGamesOwn) {
    {
        // Without a user folder or a quick play script there is no note, and the dialog keeps its
        // plain size.
        VersionForm own(&win());
        EXPECT_EQ(own.StageNote, nullptr);
        EXPECT_EQ(own.size(), QSize(313, 189));
    }
    std::filesystem::create_directories(folder / "mine");
    Spit(folder / "mine" / "stage2.scb", "wait 1\r\n");
    SetUserStageFolder((folder / "mine").string());
    VersionForm user(&win());
    ASSERT_NE(user.StageNote, nullptr);
    EXPECT_EQ(user.StageNote->toolTip().toStdString(), "ユーザーステージ使用中: " + (folder / "mine").string() + "/");
    // The user folder is still set here, so this also shows that a quick play script takes
    // precedence over it in the note.
    SetQuickPlayScript("/tmp/try.scb");
    VersionForm quick(&win());
    ASSERT_NE(quick.StageNote, nullptr);
    EXPECT_EQ(quick.StageNote->text().toStdString(), "ステージ試し遊び: /tmp/try.scb");
    SetQuickPlayScript("");
    // A folder too long for the line loses its middle; the tooltip holds it whole.
    const std::filesystem::path deep = folder / std::string(60, 'a') / std::string(60, 'b') / "my-own-stages";
    std::filesystem::create_directories(deep);
    Spit(deep / "stage1.scb", "wait 1\r\n");
    SetUserStageFolder(deep.string());
    // The words before the path differ in length between the languages, so the room left for the
    // path differs too.
    for (LanguageChoice lang : {LanguageChoice::Japanese, LanguageChoice::English}) {
        ApplyLanguage(lang);
        VersionForm long_(&win());
        const QLabel* note = long_.StageNote;
        ASSERT_NE(note, nullptr);
        const QString shown = note->text(), whole = note->toolTip();
        EXPECT_LE(note->fontMetrics().horizontalAdvance(shown), note->contentsRect().width()) << shown.toStdString();
        EXPECT_TRUE(whole.endsWith(QString::fromStdString(deep.string() + "/"))) << whole.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        // The words before the path and the folder's own name stay.
        const QString before = whole.left(whole.indexOf('/'));
        EXPECT_TRUE(shown.startsWith(before + "/")) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith("stages/")) << shown.toStdString();
    }
    // The language outlasts this test, and other tests compare Japanese captions.
    ApplyLanguage(LanguageChoice::Japanese);
}

TEST_F(DialogTest, HelpOpensNotModalAndClosesWithTheProgram) {
    plat->HelpOpen();   // no page in the folder: nothing opens
    EXPECT_FALSE(QApplication::activeModalWidget());
    Spit(folder / "kavrin.html", "<html><body><a name=\"contents\"></a><h1>Help</h1></body></html>");
    plat->HelpOpen();
    QTextBrowser* help = nullptr;
    // The help window is looked up among the visible top-level widgets, as the test holds no
    // pointer to it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible()) help = b;
    ASSERT_TRUE(help);
    EXPECT_FALSE(help->isModal());
    EXPECT_TRUE(help->toPlainText().contains("Help"));
    win().close();
    // Hidden is enough: a closed window may still exist as an object.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QTextBrowser*>(w) && w->isVisible());
}

TEST_F(DialogTest, HelpPageOpensTheStageAuthorsGuideWithItsPictures) {
    // Reads the project's real data folder instead of a temporary one, so a missing guide or
    // picture fails here.
    HelpWindow help(QString::fromStdString(std::string(KORVANE_DATA_DIR) + "/"));
    help.ShowContents();
    ASSERT_TRUE(help.isVisible());
    ASSERT_TRUE(help.toHtml().contains("stage-scripts.md"));
    help.setSource(QUrl("stage-scripts.md"));   // as the link does, relative to the page
    // Qt has to recognise the page as Markdown; as plain text it would show the raw marks.
    EXPECT_EQ(help.sourceType(), QTextDocument::MarkdownResource);
    EXPECT_TRUE(help.toPlainText().contains("Writing stages"));
    // The picture's address is resolved against the guide's own, as the browser does when drawing
    // it. The bytes are checked because the page's text would look the same without the picture.
    QVariant picture = help.loadResource(QTextDocument::ImageResource, help.source().resolved(QUrl("kinds/boss5.png")));
    EXPECT_TRUE(picture.isValid() && !picture.toByteArray().isEmpty());
}

TEST(InstalledCopy, ReadOnlyProgramFolderKeepsTheSettingsInXdgConfig) {
    auto program = TempFolder("ro");
    auto xdg = TempFolder("xdg");
    // Written before the folder loses its write permission on the next line.
    Spit(program / "kavrin.ini", "1740,1800,1,1,1,1,1,1,19,0,0,0,0,55,3,2,1,0\r\n");
    chmod(program.c_str(), 0555);
    // Open to everybody, because under root the child changes to another user, who does not own
    // this folder.
    chmod(xdg.c_str(), 0777);
    // A separate process is needed, since giving up root cannot be undone and the child makes its
    // own QApplication.
    EXPECT_EQ(RunChild({"--read-only-child", program.string(), xdg.string()}), 0);
    // Only the fourteenth value differs from the shipped line, 66 for 55, so the other settings
    // went through reading and writing unchanged.
    EXPECT_EQ(Slurp(xdg / "korvane" / "kavrin.ini"), "1740,1800,1,1,1,1,1,1,19,0,0,0,0,66,3,2,1,0\r\n");
    EXPECT_EQ(Slurp(program / "kavrin.ini"), "1740,1800,1,1,1,1,1,1,19,0,0,0,0,55,3,2,1,0\r\n");
    // Removing a file needs write permission on its folder, so it is given back before the
    // clean-up.
    chmod(program.c_str(), 0755);
    std::filesystem::remove_all(program);
    std::filesystem::remove_all(xdg);
}

} // namespace
} // namespace kv::test
