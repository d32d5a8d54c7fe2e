// SPDX-License-Identifier: GPL-3.0-or-later
// 設定 → 音量...: the music and effects volumes, 0 to 100 % in steps of 5,
// heard while the sliders move; OK keeps them, Cancel puts back the old ones.
#pragma once
#include <QDialog>
#include <string>

class QLabel;
class QGridLayout;
class QPushButton;
class QSlider;

namespace kv {

class VolumeDialog : public QDialog {
    Q_OBJECT
public:
    VolumeDialog(QWidget* parent, int musicPercent, int effectsPercent);
    int Music() const;
    int Effects() const;

    QSlider* music = nullptr;
    QSlider* effects = nullptr;

signals:
    // Either slider moved (dragged or stepped): the values to hear now.
    void volumesChanged(int musicPercent, int effectsPercent);
    // An effect to judge the effects volume by.
    void testToneWanted();

protected:
    void changeEvent(QEvent* e) override;

private:
    // A slider with its caption (set by Retranslate) and its value.
    QSlider* AddRow(QGridLayout* grid, int row, int percent, QLabel*& caption);
    // Every word in the current language.
    void Retranslate();

    QLabel* musicLabel_ = nullptr;
    QLabel* effectsLabel_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace kv
