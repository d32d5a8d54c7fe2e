// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/practice_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kv {

// Builds the practice form from a PracticeChoice and reads the widgets back into one in Choice.
// The constructor creates the widgets and sets their values, but leaves the translated texts to
// Retranslate, which also runs whenever the language changes. List positions carry the values, so
// the order in which items are added has to match what Choice reads. Both the incoming and the
// outgoing choice pass through Held.
PracticeDialog::PracticeDialog(QWidget* parent, const PracticeChoice& start) : QDialog(parent) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setObjectName("PracticeDialog");
    const PracticeChoice c = Held(start);
    stage = new QComboBox;
    stage->setObjectName("stage");
    for (int s = 1; s <= 6; ++s) stage->addItem(QString("Stage %1").arg(s), s);
    // Stages count from 1 and list positions from 0: stage 3 is index 2, and Choice adds the 1
    // back.
    stage->setCurrentIndex(c.stage - 1);
    lap = new QSpinBox;
    lap->setObjectName("lap");
    lap->setRange(1, kPracticeLaps);
    lap->setValue(c.lap);
    difficulty = new QComboBox;
    difficulty->setObjectName("difficulty");
    // The position is the difficulty value: 0 EASY, 1 NORMAL, 2 HARD.
    for (const char* d : {"EASY", "NORMAL", "HARD"}) difficulty->addItem(d);
    difficulty->setCurrentIndex(c.difficulty);
    shield = new QSpinBox;
    shield->setObjectName("shield");
    shield->setRange(1, 100);
    shield->setValue(c.shield);
    shot = new QComboBox;
    shot->setObjectName("shot");
    // The two items must exist before an index can be selected; their texts come later. Index 1
    // means manual.
    shot->addItem(QString());
    shot->addItem(QString());
    shot->setCurrentIndex(c.manualShot ? 1 : 0);

    auto* form = new QFormLayout;
    form->addRow(stageLabel_ = new QLabel, stage);
    form->addRow(lapLabel_ = new QLabel, lap);
    form->addRow(difficultyLabel_ = new QLabel, difficulty);
    form->addRow(shieldLabel_ = new QLabel, shield);
    form->addRow(shotLabel_ = new QLabel, shot);
    // With a buddy set, the letter marked by & in a label's text moves the focus to its field.
    stageLabel_->setBuddy(stage);
    lapLabel_->setBuddy(lap);
    difficultyLabel_->setBuddy(difficulty);
    shieldLabel_->setBuddy(shield);
    shotLabel_->setBuddy(shot);
    note_ = new QLabel;
    note_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(note_);
    box->addWidget(buttons);
    // Keeps the dialog at its size hint, so it cannot be resized by hand and adapts when
    // translated texts change length.
    box->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because it writes through the label, button and list pointers set above.
    Retranslate();
}

PracticeChoice PracticeDialog::Choice() const {
    PracticeChoice c;
    c.stage = static_cast<int16_t>(stage->currentIndex() + 1);
    c.lap = static_cast<int16_t>(lap->value());
    c.difficulty = static_cast<int16_t>(difficulty->currentIndex());
    c.shield = static_cast<int16_t>(shield->value());
    c.manualShot = shot->currentIndex() == 1;
    return Held(c);
}

void PracticeDialog::Retranslate() {
    setWindowTitle(tr("練習"));
    stageLabel_->setText(tr("ステージ(&S)"));
    lapLabel_->setText(tr("周回(&L)"));
    difficultyLabel_->setText(tr("難易度(&R)"));
    shieldLabel_->setText(tr("シールド(&H)"));
    shotLabel_->setText(tr("ｼｮｯﾄ(&C)"));
    // Texts are replaced in place, so the selected shot mode survives a change of language.
    shot->setItemText(0, tr("オート"));
    shot->setItemText(1, tr("マニュアル"));
    note_->setText(tr("練習ではハイスコアは記録されません。"));
    ok_->setText(tr("開始"));
    cancel_->setText(tr("ｷｬﾝｾﾙ"));
}

void PracticeDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(e);
}

} // namespace kv
