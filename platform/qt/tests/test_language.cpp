// SPDX-License-Identifier: GPL-3.0-or-later
// English beside Japanese: the choice and where it comes from, switching at
// run time (menus, caption, open dialogs, boxes, help), the game's own texts
// with their values filled in, and every English caption fitting its control
// at every scale.
#include <sys/wait.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBrowser>
#include <cstdio>
#include <vector>

#include "base/game_texts.h"
#include "platform/qt/app_setup.h"
#include "platform/qt/command_line.h"
#include "platform/qt/game_text.h"
#include "platform/qt/keys_dialog.h"
#include "platform/qt/language.h"
#include "platform/qt/language_menu.h"
#include "platform/qt/message_box.h"
#include "platform/qt/replay_chooser.h"
#include "platform/qt/replay_desktop.h"
#include "platform/qt/settings_form.h"
#include "platform/qt/version_form.h"
#include "platform/qt/volume_dialog.h"
#include "qt_fixture.h"
#include "shell/settings_file.h"

namespace kv::test {
namespace {

// Every caption of a dialog that does not fit its control, one line each;
// empty when all fit.
// A laid-out dialog's push buttons are held to the size the style asks for
// (a fixed form's to the margins it was drawn with); a label's text is
// measured as drawn, its mnemonic's '&' hidden when it names a buddy.
std::string Misfits(QWidget* form, bool laidOut = false) {
    std::string out;
    auto note = [&](QWidget* w, const QString& text, int needed) {
        if (needed > w->width())
            out += text.toStdString() + ": " + std::to_string(needed) + " > " + std::to_string(w->width()) + "\n";
    };
    for (QWidget* w : form->findChildren<QWidget*>()) {
        QFontMetrics fm(w->font());
        if (auto* b = qobject_cast<QCheckBox*>(w)) note(b, b->text(), b->sizeHint().width());
        else if (auto* r = qobject_cast<QRadioButton*>(w)) note(r, r->text(), r->sizeHint().width());
        else if (auto* p = qobject_cast<QPushButton*>(w); p && laidOut) note(p, p->text(), p->sizeHint().width());
        else if (auto* p = qobject_cast<QPushButton*>(w))
            note(p, p->text(), fm.horizontalAdvance(p->text()) + 2 * p->style()->pixelMetric(QStyle::PM_ButtonMargin));
        else if (auto* g = qobject_cast<QGroupBox*>(w)) note(g, g->title(), g->minimumSizeHint().width());
        else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            QString shown = l->text();
            if (l->buddy()) shown.replace(QRegularExpression("&(.)"), "\\1");
            note(l, l->text(), std::max(fm.horizontalAdvance(shown), fm.boundingRect(shown).right() + 1) +
                                   2 * l->frameWidth());
        }
    }
    return out;
}

// A window title the title bar would cut (its text beside the icon and the close button).
std::string TitleMisfit(const QString& title, int width) {
    const int needed = TitleBarWidth(title);
    if (needed <= width) return "";
    return "title " + title.toStdString() + ": " + std::to_string(needed) + " > " + std::to_string(width) + "\n";
}

// Every dialog in both languages; the key dialog with a button waiting for
// its key too. The laid-out dialogs are measured at the size their layout gives.
std::string AllMisfits() {
    std::string out;
    for (LanguageChoice c : {LanguageChoice::Japanese, LanguageChoice::English}) {
        ApplyLanguage(c);
        SettingsForm settingsForm(nullptr);
        VersionForm versionForm(nullptr);
        KeysDialog keysDialog(nullptr, KeyMap::Defaults());
        keysDialog.KeyButton(KeyAction::FireNarrow, 1)->click();
        VolumeDialog volumeDialog(nullptr, 100, 5);
        ReplayChooser replayChooser(nullptr, QDir::tempPath() + "/korvane-no-replays-here");
        for (QDialog* laidOut : {static_cast<QDialog*>(&keysDialog), static_cast<QDialog*>(&volumeDialog),
                                 static_cast<QDialog*>(&replayChooser)})
            laidOut->show();   // a hidden dialog's layout places nothing
        out += Misfits(&settingsForm) + Misfits(&versionForm) + Misfits(&keysDialog, true) +
               Misfits(&volumeDialog, true) + Misfits(&replayChooser, true);
        for (QWidget* w : {static_cast<QWidget*>(&settingsForm), static_cast<QWidget*>(&versionForm),
                           static_cast<QWidget*>(&keysDialog), static_cast<QWidget*>(&volumeDialog),
                           static_cast<QWidget*>(&replayChooser)})
            out += TitleMisfit(w->windowTitle(), w->width());
        // The boxes, with the shortest text a box of that title shows.
        for (Text title : {Text::Title, Text::DigestTitle, Text::CalibrationTitle}) {
            std::unique_ptr<QMessageBox> box = MakeMessageBox(nullptr, BoxKind::Note, TextOf(Text::CalibrationDone), TextOf(title));
            box->show();
            QApplication::processEvents();
            out += TitleMisfit(box->windowTitle(), box->width());
        }
        // The main window at 1x, with every caption the game gives it.
        for (const char* caption : {"Korvane(仮)", "Korvane(仮) [%1fps]", "Korvane(仮) - リプレイ"})
            out += TitleMisfit(TranslatedGameText(caption).replace("%1", "20"), 333);
    }
    ApplyLanguage(LanguageChoice::Japanese);
    return out;
}

} // namespace

// Child job: the fit check at the screen scale given.
int ChildMain(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--fit-child") return -1;
    setenv("QT_SCALE_FACTOR", argv[2], 1);
    int qargc = 1;
    QApplication app(qargc, argv);
    SetUpApplication(app);
    std::string misfits = AllMisfits();
    std::fputs(misfits.c_str(), stderr);
    return misfits.empty() ? 0 : 1;
}

namespace {

// The menu bar's captions, nested by indentation.
std::string Captions(QMenu* menu, int depth) {
    std::string out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        out += std::string(depth * 2, ' ') + a->text().toStdString() + "\n";
        if (a->menu()) out += Captions(a->menu(), depth + 1);
    }
    return out;
}

std::string Captions(MainWindow& w) {
    std::string out;
    for (QAction* a : w.menuBar()->actions()) out += a->text().toStdString() + "\n" + Captions(a->menu(), 1);
    return out;
}

constexpr const char* kEnglishBar =
    "&Game\n"
    "  &Start\n"
    "  &Pause\n"
    "  &Reset\n"
    "  Play rep&lay...\n"
    "  E&xit\n"
    "&Options\n"
    "  &Music\n"
    "  &Sound effects\n"
    "  &Volume...\n"
    "  &Difficulty\n"
    "    &Easy\n"
    "    &Normal\n"
    "    &Hard\n"
    "  S&hot mode\n"
    "    &Auto\n"
    "    &Manual\n"
    "  Se&ttings...\n"
    "  &Keys...\n"
    "  Show &fps\n"
    "  &No wait\n"
    "  Pause when &inactive\n"
    "&View\n"
    "  &1x size\n"
    "  &2x size\n"
    "  &3x size\n"
    "  &Fit to screen\n"
    "  S&caling\n"
    "    &Whole pixels\n"
    "    &Fill\n"
    "  &Rotate\n"
    "    &None\n"
    "    90° &right\n"
    "    90° &left\n"
    "  F&ullscreen\n"
    "  &Screenshot\n"
    "  言語 / Language(&L)\n"
    "    日本語(&J)\n"
    "    &English\n"
    "    システムに合わせる / Follow system(&S)\n"
    "&Help\n"
    "  &Contents\n"
    "  &About\n";

class LanguageTest : public QtGameTest {
protected:
    void TearDown() override {
        ApplyLanguage(LanguageChoice::Japanese);
        QtGameTest::TearDown();
    }
    // Chooses from View → 言語 / Language, as the player does.
    void Choose(LanguageChoice c) {
        win().findChild<LanguageMenu*>()->ActionFor(c)->trigger();
        QApplication::processEvents();   // the LanguageChange events are posted
    }
    std::string Saved() { return ReadViewValue(folder.string() + "/", "lang"); }
};

TEST_F(LanguageTest, SwitchingAtRunTimeRetranslatesTheMenusAndCaption) {
    DesktopReplays replays((folder / "replays").string());   // its item in the Game menu
    replays.AddMenuItem(win());
    const std::string japanese = Captions(win());
    Choose(LanguageChoice::English);
    EXPECT_EQ(Captions(win()), kEnglishBar);
    EXPECT_EQ(win().windowTitle().toStdString(), "Korvane");
    EXPECT_TRUE(win().findChild<LanguageMenu*>()->ActionFor(LanguageChoice::English)->isChecked());
    EXPECT_EQ(Saved(), "en");
    // The fps caption the frame loop sets is shown in the language too.
    plat->SetCaption(FillText(Text::FpsCaption, "20"));
    EXPECT_EQ(win().windowTitle().toStdString(), "Korvane [20 fps]");

    Choose(LanguageChoice::Japanese);
    EXPECT_EQ(Captions(win()), japanese);
    EXPECT_EQ(win().windowTitle().toStdString(), "Korvane(仮) [20fps]");
    EXPECT_EQ(Saved(), "ja");
}

TEST_F(LanguageTest, TheChoiceKeepsTheOtherViewSettings) {
    WriteViewZoom(folder.string() + "/", 2);
    Choose(LanguageChoice::System);
    EXPECT_EQ(Saved(), "system");
    EXPECT_EQ(ReadViewZoom(folder.string() + "/"), 2);
}

TEST_F(LanguageTest, OpenDialogsAndTheHelpWindowFollowTheSwitch) {
    SettingsForm settingsForm(&win());
    VersionForm versionForm(&win());
    Spit(folder / "kavrin.html", "<html><body><a name=\"contents\"></a>目次</body></html>");
    Spit(folder / "kavrin-en.html", "<html><body><a name=\"contents\"></a>Contents</body></html>");
    plat->HelpOpen();
    QTextBrowser* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible()) help = b;
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->toPlainText().contains("目次"));

    Choose(LanguageChoice::English);
    EXPECT_EQ(settingsForm.windowTitle().toStdString(), "Korvane Settings");
    EXPECT_EQ(settingsForm.Command2->text().toStdString(), "Cancel");
    EXPECT_EQ(settingsForm.spflgEn->text().toStdString(), "Small fry");
    EXPECT_EQ(settingsForm.Option1[5]->text().toStdString(), "Stage 6");
    EXPECT_EQ(versionForm.Command1->text().toStdString(), "OK");
    EXPECT_EQ(versionForm.Label1->text().toStdString(), "Korvane (working title) v1.1");
    EXPECT_TRUE(help->toPlainText().contains("Contents"));
    EXPECT_EQ(help->windowTitle().toStdString(), "Korvane Help");

    Choose(LanguageChoice::Japanese);
    EXPECT_EQ(settingsForm.Command2->text().toStdString(), "ｷｬﾝｾﾙ");
    EXPECT_EQ(versionForm.Command1->text().toStdString(), "了解");
    EXPECT_TRUE(help->toPlainText().contains("目次"));
}

TEST_F(LanguageTest, EnglishHelpFallsBackToTheJapanesePage) {
    Spit(folder / "kavrin.html", "<html><body><a name=\"contents\"></a>目次</body></html>");
    Choose(LanguageChoice::English);
    plat->HelpOpen();
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible()) shown = b->toPlainText().contains("目次");
    EXPECT_TRUE(shown);
}

TEST_F(LanguageTest, BoxesShowTheGameTextsAndStandardButtonsInEnglish) {
    Choose(LanguageChoice::English);
    std::string title, text;
    std::vector<std::string> buttons;
    WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        title = box->windowTitle().toStdString();
        text = box->text().toStdString();
        for (QAbstractButton* b : box->buttons()) buttons.push_back(b->text().toStdString());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(plat->Ask(BoxKind::Question, TextOf(Text::DigestQuestion), TextOf(Text::DigestTitle)),
              Answer::No);
    EXPECT_EQ(title, "Korvane : Digest play");
    EXPECT_EQ(text, "Digest play is ON, so the game ends here.\nTo play this stage again, click [Yes];\n"
                    "to turn digest play off, click [No].");
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"&No", "&Yes"}));
}

TEST_F(LanguageTest, GameTextsWithTheirValuesFilledIn) {
    struct Case { std::string shown; const char* english; };
    const Case cases[] = {
        {TextOf(Text::Title), "Korvane"},
        {FillText(Text::FpsCaption, "19"), "Korvane [19 fps]"},
        {FillText(Text::StageFileMissing, "stage3.scb"), "The stage file \"stage3.scb\" cannot be found."},
        {FillText(Text::ColorDepth, "24"),
         "This program performs best in 256-colour mode.\rIn the current 24-bit colour mode it may not\r"
         "run at a satisfying speed."},
        // The corner is itself one of the game's words.
        {FillText(Text::CalibrationPrompt, TextOf(Text::CornerBottomRight)),
         "Calibrating the joystick.\rHold the stick to the lower right and press\rthe [OK] button."},
        // A whole text the desktop files with the game's.
        {"Korvane(仮) - リプレイ", "Korvane - Replay"},
        // Texts the game does not know pass unchanged.
        {"一行目\r二行目", "一行目\r二行目"},
        {"", ""},
    };
    Choose(LanguageChoice::English);
    for (const Case& c : cases) EXPECT_EQ(TranslatedGameText(c.shown).toStdString(), c.english) << c.shown;
    Choose(LanguageChoice::Japanese);
    for (const Case& c : cases) EXPECT_EQ(TranslatedGameText(c.shown).toStdString(), c.shown);
}

TEST_F(LanguageTest, EveryGameTextAndMenuCaptionHasItsEnglish) {
    // lupdate sees only marked texts: a caption or box text added without
    // its mark would show Japanese in English mode; this finds it.
    Choose(LanguageChoice::English);
    for (int i = 0; i < static_cast<int>(Text::Count); ++i) {
        const char* source = TextOf(static_cast<Text>(i));
        EXPECT_NE(TranslatedGameText(source).toStdString(), source);
    }
    for (int i = 0; i < static_cast<int>(Mnu::Count); ++i) {
        const char* caption = kv::MenuOf(static_cast<Mnu>(i)).caption;
        if (std::string_view(caption) == "-") continue;
        EXPECT_NE(TranslatedMenuCaption(caption).toStdString(), caption);
    }
}

TEST(LanguageChoiceTest, CommandLine) {
    struct Case { std::vector<const char*> args; std::string lang; bool error; };
    const Case cases[] = {
        {{"korvane"}, "", false},
        {{"korvane", "--lang", "en"}, "en", false},
        {{"korvane", "--lang=ja"}, "ja", false},
        {{"korvane", "-platform", "xcb", "--lang", "system"}, "system", false},
        {{"korvane", "--lang", "en", "--lang", "ja"}, "ja", false},   // the last one counts
        {{"korvane", "--lang"}, "", true},
        {{"korvane", "--lang", "fr"}, "", true},
        {{"korvane", "--lang="}, "", true},
    };
    for (const Case& c : cases) {
        CommandLine r = ParseCommandLine(int(c.args.size()), c.args.data());
        std::string shown = c.args.back();
        EXPECT_EQ(r.action == CommandLine::Action::Error, c.error) << shown;
        if (!c.error) {
            EXPECT_EQ(r.lang, c.lang) << shown;
        }
    }
}

TEST(LanguageChoiceTest, SavedChoiceAndTheSystemLocale) {
    auto dir = TempFolder("lang");
    const std::string folder = dir.string() + "/";
    EXPECT_EQ(SavedLanguageChoice(folder), LanguageChoice::Japanese);   // nothing saved: the game's own
    struct Case { const char* file; LanguageChoice choice; };
    const Case cases[] = {
        {"lang=en\n", LanguageChoice::English},
        {"zoom=2\nlang=system\n", LanguageChoice::System},
        {"lang=ja\n", LanguageChoice::Japanese},
        {"lang=english\n", LanguageChoice::Japanese},   // not a choice: the default
    };
    for (const Case& c : cases) {
        Spit(dir / kViewFileName, c.file);
        EXPECT_EQ(SavedLanguageChoice(folder), c.choice) << c.file;
    }
    // Only "Follow system" reads the locale, and only Japanese gives Japanese.
    const QLocale japan(QLocale::Japanese, QLocale::Japan), germany(QLocale::German, QLocale::Germany);
    EXPECT_EQ(ResolveLanguage(LanguageChoice::System, japan), Language::Japanese);
    EXPECT_EQ(ResolveLanguage(LanguageChoice::System, germany), Language::English);
    EXPECT_EQ(ResolveLanguage(LanguageChoice::Japanese, germany), Language::Japanese);
    EXPECT_EQ(ResolveLanguage(LanguageChoice::English, japan), Language::English);
    std::filesystem::remove_all(dir);
}

TEST(LanguageLayout, EveryCaptionFitsItsControlAtEveryScale) {
    for (const char* scale : {"1", "1.25", "1.5", "2", "3"}) {
        EXPECT_EQ(RunChild({"--fit-child", scale}), 0) << "scale " << scale << " (misfits above)";
    }
}

} // namespace
} // namespace kv::test
