// SPDX-License-Identifier: GPL-3.0-or-later
// 設定 → キー設定...: the eight actions with two keys each. A key button
// waits for the next key pressed (Esc gives up); a key another action has
// already, or one the menus keep, is refused with a message. 初期値に戻す
// puts back today's keys; OK keeps the map, ｷｬﾝｾﾙ forgets it. Below them,
// what each game pad button does (those are not chosen here).
#pragma once
#include <QDialog>

#include "platform/qt/key_map.h"

class QLabel;
class QPushButton;

namespace kv {

class KeysDialog : public QDialog {
    Q_OBJECT
public:
    KeysDialog(QWidget* parent, const KeyMap& map);
    const KeyMap& Map() const { return map_; }
    QPushButton* KeyButton(KeyAction a, int slot) { return buttons_[static_cast<int>(a)][slot]; }
    QPushButton* defaults = nullptr;

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Capture(int action, int slot);
    void Take(KeyCode k);
    // A key that cannot be taken: the box that says why.
    void Refuse(const QString& why);
    void Refresh();
    // Every word in the current language.
    void Retranslate();

    KeyMap map_;
    QPushButton* buttons_[kKeyActions][kKeysPerAction] = {};
    QLabel* captions_[kKeyActions] = {};
    QLabel* hint_ = nullptr;
    // What the game pad's buttons do, which are fixed: a heading, then a
    // button and its use on each line.
    static constexpr int kPadLines = 9;
    QLabel* padHeading_ = nullptr;
    QLabel* padButtons_[kPadLines] = {};
    QLabel* padUses_[kPadLines] = {};
    QPushButton* cancel_ = nullptr;
    int capAction_ = -1, capSlot_ = -1;   // the button waiting for a key, -1 none
};

} // namespace kv
