// SPDX-License-Identifier: GPL-3.0-or-later
// Form3, the detailed-settings dialog: the controls of the settings model
// (shell/settings_dialog.h) at their designed places.
#pragma once
#include <QDialog>

#include "shell/settings_dialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace kv {

class SettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit SettingsForm(QWidget* parent);
    const SettingsDialog& Model() const { return model_; }

    QCheckBox* flgDigest = nullptr;
    QRadioButton* Option1[6] = {};
    QCheckBox* dsflgDots = nullptr;
    QCheckBox* dsflgStar = nullptr;
    QLabel* lblStars = nullptr;
    QLabel* lblStarNum = nullptr;
    QScrollBar* scrStars = nullptr;
    QCheckBox* spflgEt = nullptr;
    QCheckBox* spflgMt = nullptr;
    QCheckBox* spflgBm = nullptr;
    QCheckBox* spflgEn = nullptr;
    QPushButton* Command3 = nullptr;
    QCheckBox* flgJoystick = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    void changeEvent(QEvent* e) override;

private:
    // Model -> controls, without raising their events again.
    void Refresh();
    // Every caption in the current language.
    void Retranslate();
    QCheckBox* Check(QWidget* parent, int x, int y, int w, int h, int16_t SettingsDialog::*field);

    SettingsDialog model_;
    QButtonGroup* stages_ = nullptr;
    QGroupBox* frameB = nullptr;
    QGroupBox* frameC = nullptr;
    QGroupBox* frameD = nullptr;
    QGroupBox* frameE = nullptr;
};

} // namespace kv
