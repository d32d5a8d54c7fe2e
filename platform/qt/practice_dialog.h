// SPDX-License-Identifier: GPL-3.0-or-later
// ｹﾞｰﾑ → 練習...: the stage, lap, difficulty, shield and shot mode a
// practice game starts with.
#pragma once
#include <QDialog>

#include "shell/practice.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QPushButton;

namespace kv {

class PracticeDialog : public QDialog {
    Q_OBJECT
public:
    PracticeDialog(QWidget* parent, const PracticeChoice& start);
    PracticeChoice Choice() const;

    QComboBox* stage = nullptr;
    QSpinBox* lap = nullptr;
    QComboBox* difficulty = nullptr;
    QSpinBox* shield = nullptr;
    QComboBox* shot = nullptr;

protected:
    void changeEvent(QEvent* e) override;

private:
    void Retranslate();
    QLabel* stageLabel_ = nullptr;
    QLabel* lapLabel_ = nullptr;
    QLabel* difficultyLabel_ = nullptr;
    QLabel* shieldLabel_ = nullptr;
    QLabel* shotLabel_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace kv
