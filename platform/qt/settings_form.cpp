// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/settings_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace kv {
namespace {
// The parent given here owns the frame, and x and y count from that parent's corner, so a frame
// put inside another moves with it.
QGroupBox* Frame(QWidget* parent, int x, int y, int w, int h) {
    auto* g = new QGroupBox(parent);
    g->setGeometry(x, y, w, h);
    return g;
}

QPushButton* Button(QWidget* parent, int x, int y, int w, int h) {
    auto* b = new QPushButton(parent);
    b->setGeometry(x, y, w, h);
    // Buttons in a QDialog are auto-default unless told otherwise, and then Enter presses
    // whichever one has the focus. With this off, Enter goes to Command1, the one button marked as
    // default.
    b->setAutoDefault(false);
    return b;
}
} // namespace

// One handler serves every check box: the member pointer is captured by value and tells it which
// model field the box stands for. Three fields go through the model's own click methods, the rest
// are simply stored as 1 or 0. A new box whose click must do more than store its value needs a
// branch here.
QCheckBox* SettingsForm::Check(QWidget* parent, int x, int y, int w, int h, int16_t SettingsDialog::*field) {
    auto* c = new QCheckBox(parent);
    c->setGeometry(x, y, w, h);
    connect(c, &QCheckBox::toggled, this, [this, field](bool on) {
        int16_t v = on ? 1 : 0;
        if (field == &SettingsDialog::flgDigest) model_.ClickDigest(v);
        else if (field == &SettingsDialog::dsflgStar) model_.ClickStar(v);
        else if (field == &SettingsDialog::flgJoystick) model_.ClickJoystick(v);
        else model_.*field = v;
        // A click may change more of the model than its own field, so all controls are read back
        // from it. Refresh blocks the boxes' signals, which keeps this handler from being entered
        // again.
        Refresh();
    });
    return c;
}

SettingsForm::SettingsForm(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Room for every control with the margin the dialog is laid out with.
    // departs: dialog-client-sizes
    setFixedSize(265, 297);

    // Frames first, so the controls placed over them stay on top.
    QGroupBox* frameA = Frame(this, 8, 8, 249, 57);
    frameB = Frame(this, 8, 72, 121, 121);
    frameC = Frame(frameB, 8, 40, 105, 73);
    frameD = Frame(this, 136, 72, 121, 89);
    frameE = Frame(this, 8, 200, 249, 49);

    // Sits on the top edge of frameA in place of a title, which is why Retranslate gives that
    // frame none.
    flgDigest = Check(frameA, 8, 0, 121, 17, &SettingsDialog::flgDigest);
    stages_ = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        static const int xs[3] = {16, 96, 176};
        Option1[i] = new QRadioButton(frameA);
        // Two rows of three: i = 4 gives column 1 and the second row, so x = 96, y = 32.
        Option1[i]->setGeometry(xs[i % 3], i < 3 ? 16 : 32, 65, 17);
        stages_->addButton(Option1[i], i);
    }
    // idClicked comes from clicks and not from setChecked, and hands over the id given above, 0 to
    // 5.
    connect(stages_, &QButtonGroup::idClicked, this, [this](int id) {
        model_.SelectStage(static_cast<int16_t>(id));
        Refresh();
    });

    // A child of the dialog, not of frameB, so its place is in dialog coordinates: (16, 88) is (8,
    // 16) within the frame at (8, 72).
    dsflgDots = Check(this, 16, 88, 105, 17, &SettingsDialog::dsflgDots);
    dsflgStar = Check(this, 24, 125, 73, 17, &SettingsDialog::dsflgStar);
    lblStars = new QLabel(frameC);
    lblStars->setGeometry(9, 37, 49, 17);
    lblStarNum = new QLabel(frameC);
    lblStarNum->setGeometry(64, 30, 33, 17);
    lblStarNum->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    scrStars = new QScrollBar(Qt::Horizontal, frameC);
    scrStars->setGeometry(64, 48, 33, 15);
    // Set before the signal is connected, so that setting up the bar never writes to the model.
    scrStars->setRange(0, 19);
    scrStars->setSingleStep(1);
    scrStars->setPageStep(1);
    scrStars->setInvertedControls(false);
    connect(scrStars, &QScrollBar::valueChanged, this, [this](int v) {
        model_.ChangeStars(static_cast<int16_t>(v));
        Refresh();
    });

    spflgEt = Check(this, 144, 88, 89, 17, &SettingsDialog::spflgEt);
    spflgMt = Check(this, 144, 104, 89, 17, &SettingsDialog::spflgMt);
    spflgBm = Check(this, 144, 120, 89, 17, &SettingsDialog::spflgBm);
    spflgEn = Check(this, 144, 136, 89, 17, &SettingsDialog::spflgEn);

    Command3 = Button(this, 136, 168, 121, 25);
    connect(Command3, &QPushButton::clicked, this, [this] {
        model_.ResetHighScores();
        Refresh();
    });
    flgJoystick = Check(frameE, 8, 16, 137, 17, &SettingsDialog::flgJoystick);
    Command4 = Button(this, 160, 216, 89, 25);
    connect(Command4, &QPushButton::clicked, this, [this] { model_.Calibrate(); });
    Command1 = Button(this, 8, 264, 121, 25);
    Command1->setDefault(true);
    // The model's Ok runs before accept closes the dialog; Command2 goes straight to reject
    // without calling the model.
    connect(Command1, &QPushButton::clicked, this, [this] {
        model_.Ok();
        accept();
    });
    Command2 = Button(this, 136, 264, 121, 25);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Retranslate and Refresh use the control pointers unchecked, so both must come after the last
    // control is made. Load comes before Refresh, which would otherwise show the values from
    // before loading.
    Retranslate();
    model_.Load();
    Refresh();
}

void SettingsForm::Retranslate() {
    setWindowTitle(tr("Korvane(仮)の設定"));
    frameB->setTitle(tr("演出処理"));
    frameC->setTitle(tr("背景の星"));
    frameD->setTitle(tr("疑似スプライト処理"));
    frameE->setTitle(tr("ジョイスティック"));
    flgDigest->setText(tr("ダイジェスト プレイ"));
    // The captions count from 1 while the ids count from 0: id 0 reads "Stage 1".
    for (int i = 0; i < 6; ++i) Option1[i]->setText(tr("Stage %1").arg(i + 1));
    dsflgDots->setText(tr("火花のような物"));
    dsflgStar->setText(tr("表示する"));
    lblStars->setText(tr("星の個数"));
    spflgEt->setText(tr("敵の弾"));
    spflgMt->setText(tr("自機の弾"));
    spflgBm->setText(tr("爆風"));
    spflgEn->setText(tr("ザコ敵"));
    Command3->setText(tr("ハイスコア初期化"));
    flgJoystick->setText(tr("ジョイスティックを使う"));
    Command4->setText(tr("感度調整"));
    Command1->setText(tr("OK"));
    Command2->setText(tr("ｷｬﾝｾﾙ"));
}

void SettingsForm::changeEvent(QEvent* e) {
    // Qt sends this event when a translator is installed or removed, so an open dialog changes its
    // language at once.
    if (e->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(e);
}

void SettingsForm::Refresh() {
    const SettingsDialog& m = model_;
    auto set = [](QCheckBox* c, int16_t v) {
        // Without the blocker setChecked would emit toggled, and the handler from Check would
        // write to the model and call Refresh again.
        QSignalBlocker b(c);
        c->setChecked(v != 0);
    };
    set(flgDigest, m.flgDigest);
    set(dsflgDots, m.dsflgDots);
    set(dsflgStar, m.dsflgStar);
    set(spflgEt, m.spflgEt);
    set(spflgMt, m.spflgMt);
    set(spflgBm, m.spflgBm);
    set(spflgEn, m.spflgEn);
    set(flgJoystick, m.flgJoystick);
    {
        QSignalBlocker b(scrStars);
        // The bar clamps to 0..19. With its signals blocked a clamped value stays in the bar alone
        // and is not written back to the model.
        scrStars->setValue(m.scrStars);
    }
    lblStarNum->setText(QString::fromStdString(m.lblStarNum));
    {
        QSignalBlocker b(stages_);
        // Any option outside 0..5 means no stage is selected. Within it, checking one button is
        // enough: the group still unchecks the former one while its signals are blocked.
        if (m.option >= 0 && m.option <= 5) {
            Option1[m.option]->setChecked(true);
        } else {
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // while all six are cleared.
            stages_->setExclusive(false);
            for (QRadioButton* r : Option1) r->setChecked(false);
            stages_->setExclusive(true);
        }
    }
    for (QRadioButton* r : Option1) r->setEnabled(m.optionsEnabled);
    flgDigest->setEnabled(m.digestEnabled);
    lblStars->setEnabled(m.starsEnabled);
    lblStarNum->setEnabled(m.starsEnabled);
    scrStars->setEnabled(m.starsEnabled);
    Command3->setEnabled(m.command3Enabled);
}

} // namespace kv
