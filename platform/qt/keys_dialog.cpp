// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/keys_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "base/seam/platform.h"
#include "platform/qt/message_box.h"
#include "platform/qt/pad_navigator.h"

namespace kv {

// Lets the player change a copy of the key map, which Map() hands back. A click on a key button
// goes to Capture, which marks that slot as waiting; event then catches the next key press ahead
// of the dialog's usual handling and gives it to Take, which checks it and writes it to the map.
// capAction_ and capSlot_ carry the wait between them and are set and cleared together; Refresh
// redraws the buttons from them and the map.
KeysDialog::KeysDialog(QWidget* parent, const KeyMap& map) : QDialog(parent), map_(map) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* grid = new QGridLayout;
    for (int a = 0; a < kKeyActions; ++a) {
        captions_[a] = new QLabel;
        captions_[a]->setContentsMargins(0, 0, 2, 0);   // room for a last glyph that reaches past its advance
        grid->addWidget(captions_[a], a, 0);
        for (int s = 0; s < kKeysPerAction; ++s) {
            auto* b = new QPushButton;
            b->setMinimumWidth(96);
            // A dialog's push buttons are auto-default unless told otherwise, and Enter could then
            // start a wait on a key button instead of reaching OK.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, a, s] { Capture(a, s); });
            grid->addWidget(b, a, 1 + s);
            buttons_[a][s] = b;
        }
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    cancel_ = box->button(QDialogButtonBox::Cancel);
    defaults = box->addButton(QString(), QDialogButtonBox::ResetRole);
    connect(defaults, &QPushButton::clicked, this, [this] {
        map_ = KeyMap::Defaults();
        // Ends a wait as well, or the next key pressed would still be bound, into the restored
        // map.
        capAction_ = capSlot_ = -1;
        Refresh();
    });
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    hint_ = new QLabel;
    layout->addWidget(hint_);
    padHeading_ = new QLabel;
    layout->addWidget(padHeading_);
    auto* pad = new QGridLayout;
    for (int i = 0; i < kPadLines; ++i) {
        pad->addWidget(padButtons_[i] = new QLabel, i, 0);
        pad->addWidget(padUses_[i] = new QLabel, i, 1);
    }
    pad->setColumnStretch(1, 1);
    layout->addLayout(pad);
    layout->addWidget(box);
    // The window keeps to the layout's size hint, so it grows and shrinks with the words of a new
    // language.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Retranslate();
}

void KeysDialog::Retranslate() {
    setWindowTitle(tr("キー設定"));
    for (int a = 0; a < kKeyActions; ++a) captions_[a]->setText(ActionCaption(static_cast<KeyAction>(a)));
    cancel_->setText(tr("ｷｬﾝｾﾙ"));
    defaults->setText(tr("初期値に戻す"));
    hint_->setText(tr("ボタンを押してから、割り当てるキーを押してください。"));
    padHeading_->setText(tr("ゲームパッドのボタン(変えられません):"));
    // Built anew on each call, so tr() answers in the language of the moment; a static table would
    // keep the first one.
    const QString lines[kPadLines][2] = {
        {tr("十字キー、左スティック"), tr("移動")},
        {tr("A、Y、右トリガー"), tr("ショット(ワイド)")},
        {tr("B、X、左トリガー"), tr("ショット(集中)")},
        {QStringLiteral("Start"), tr("一時停止(タイトルではスタート)")},
        {QStringLiteral("Back"), tr("ショット切り替え(タイトルと一時停止中はメニュー)")},
        {QStringLiteral("LB"), tr("練習: 押している間巻き戻し")},
        {tr("RB、左スティック押し込み"), tr("練習: ステート保存、読み込み")},
        {tr("メニュー、ダイアログ"), tr("十字キーで選び、A で決定、B で閉じる")},
        {tr("キーを待つボタン"), tr("B でやめる(パッドのボタンは割り当てられません)")},
    };
    for (int i = 0; i < kPadLines; ++i) {
        padButtons_[i]->setText(lines[i][0]);
        padUses_[i]->setText(lines[i][1]);
    }
    Refresh();
}

void KeysDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(e);
}

void KeysDialog::Refresh() {
    for (int a = 0; a < kKeyActions; ++a)
        for (int s = 0; s < kKeysPerAction; ++s) {
            bool waiting = a == capAction_ && s == capSlot_;
            QString name = KeyName(map_.At(static_cast<KeyAction>(a), s));
            buttons_[a][s]->setText(waiting ? tr("キーを押す...") : name.isEmpty() ? QStringLiteral("-") : name);
        }
}

void KeysDialog::Capture(int action, int slot) {
    capAction_ = action;
    capSlot_ = slot;
    Refresh();
}

bool KeysDialog::event(QEvent* e) {
    // While a button waits, every key (Tab, Enter and the shortcuts too) is the one chosen.
    if (capAction_ >= 0 && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
        // Accepting the ShortcutOverride makes Qt send the key on as a KeyPress instead of firing
        // its shortcut; only that KeyPress is taken below, so one stroke counts once.
        e->accept();
        auto* k = static_cast<QKeyEvent*>(e);
        // A game pad's button is not a key to choose: its B gives up, the rest wait on.
        const bool fromPad = FromPad(*k);
        if (e->type() == QEvent::KeyPress && !k->isAutoRepeat() && (!fromPad || k->key() == Qt::Key_Escape))
            Take(KeyCodeOf(*k));
        return true;
    }
    return QDialog::event(e);
}

void KeysDialog::Refuse(const QString& why) {
    ShowMessageBox(this, BoxKind::Warning, why.toStdString(), tr("キー設定").toStdString());
}

void KeysDialog::Take(KeyCode k) {
    // A key without a usable code leaves the button waiting.
    if (k == 0) return;
    KeyAction target = static_cast<KeyAction>(capAction_);
    int slot = capSlot_;
    // The wait ends before any box opens and on every path from here, refused or not; target and
    // slot are copied first because this clears them.
    capAction_ = capSlot_ = -1;
    Refresh();
    // Ahead of the KeyReserved test, which lists Escape too and would answer with a message.
    if (k == Qt::Key_Escape) return;   // given up
    KeyAction owner;
    int ownerSlot;
    if (KeyReserved(k)) {
        Refuse(tr("「%1」はメニューが使うキーです。").arg(KeyName(k)));
        return;
    }
    // The slot's own key may be chosen again. Otherwise a key has one owner: with the defaults, Z
    // pressed for Pause finds FireWide's second slot and is refused. Parse would drop a whole map
    // that bound it twice.
    if (map_.Find(k, owner, ownerSlot) && !(owner == target && ownerSlot == slot)) {
        Refuse(tr("「%1」は「%2」に使われています。").arg(KeyName(k), ActionCaption(owner)));
        return;
    }
    map_.Set(target, slot, k);
    Refresh();
}

} // namespace kv
