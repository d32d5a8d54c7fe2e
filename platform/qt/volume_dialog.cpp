// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/volume_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

#include "shell/desktop_choices.h"

namespace kv {
namespace {
QString Percent(int v) { return QString::number(v) + " %"; }
} // namespace

VolumeDialog::VolumeDialog(QWidget* parent, int musicPercent, int effectsPercent) : QDialog(parent) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* grid = new QGridLayout;
    // AddRow sets each slider's value before connecting its signals, so no volumesChanged goes out
    // while effects is still null; the handler reads both sliders.
    music = AddRow(grid, 0, musicPercent, musicLabel_);
    effects = AddRow(grid, 1, effectsPercent, effectsLabel_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addWidget(buttons);
    // The dialog keeps to its size hint, so it refits itself when a translation changes the width
    // of a caption.
    box->setSizeConstraint(QLayout::SetFixedSize);
    // The test tone: once the effects slider comes to rest, not on every step of a drag.
    connect(effects, &QSlider::sliderReleased, this, &VolumeDialog::testToneWanted);
    // Keyboard steps never press the handle, so they ask for the tone here, while a drag waits for
    // sliderReleased. AddRow's connection was made earlier and runs first: volumesChanged goes out
    // before the tone is asked for.
    connect(effects, &QSlider::valueChanged, this, [this] {
        if (!effects->isSliderDown()) emit testToneWanted();
    });
    // Needs both captions and cancel_ set, as it writes through them unchecked.
    Retranslate();
}

void VolumeDialog::Retranslate() {
    setWindowTitle(tr("音量"));
    musicLabel_->setText(tr("音楽(&M)"));
    effectsLabel_->setText(tr("効果音(&S)"));
    cancel_->setText(tr("ｷｬﾝｾﾙ"));
}

void VolumeDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(e);
}

QSlider* VolumeDialog::AddRow(QGridLayout* grid, int row, int percent, QLabel*& caption) {
    auto* slider = new QSlider(Qt::Horizontal);
    // The slider counts steps, not percent: with steps of 5 it runs 0 to 20, and a page step of 2
    // is 10 %.
    slider->setRange(0, 100 / kVolumeStep);
    slider->setPageStep(2);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(2);
    slider->setMinimumWidth(200);
    // Out-of-range values are clamped and the division rounds down: 57 becomes step 11, shown as
    // 55 %.
    slider->setValue(std::clamp(percent, 0, 100) / kVolumeStep);
    auto* label = caption = new QLabel;
    label->setContentsMargins(0, 0, 2, 0);   // room for a last glyph that reaches past its advance
    // The & shortcut in the caption moves the focus to this slider.
    label->setBuddy(slider);
    auto* value = new QLabel(Percent(slider->value() * kVolumeStep));
    // Room for the widest text keeps the columns still while the number changes.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance("100 %"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(value, row, 2);
    // valueChanged follows the drag itself (tracking is on).
    connect(slider, &QSlider::valueChanged, this, [this, value](int v) {
        value->setText(Percent(v * kVolumeStep));
        emit volumesChanged(Music(), Effects());
    });
    return slider;
}

// A multiple of the step even if no slider moved: opened with 57, it gives 55.
int VolumeDialog::Music() const { return music->value() * kVolumeStep; }
int VolumeDialog::Effects() const { return effects->value() * kVolumeStep; }

} // namespace kv
