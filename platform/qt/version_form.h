// SPDX-License-Identifier: GPL-3.0-or-later
// Form2, the version dialog.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace kv {
class VersionForm : public QDialog {
    Q_OBJECT
public:
    explicit VersionForm(QWidget* parent);
    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* StageNote = nullptr;   // only while the stages are not the game's own

protected:
    void changeEvent(QEvent* e) override;

private:
    // The captions in the current language (the maker's line reads the same in both).
    void Retranslate();
};
} // namespace kv
