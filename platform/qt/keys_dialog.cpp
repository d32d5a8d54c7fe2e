#include "platform/qt/keys_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/message_box.h"
#include "platform/platform.h"

namespace kv {
namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }
const char* const kTitle = "キー設定";
} // namespace

KeysDialog::KeysDialog(QWidget* parent, const KeyMap& map) : QDialog(parent), map_(map) {
    setWindowTitle(Q(kTitle));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* grid = new QGridLayout;
    for (int a = 0; a < kKeyActions; ++a) {
        grid->addWidget(new QLabel(ActionCaption(static_cast<KeyAction>(a))), a, 0);
        for (int s = 0; s < kKeysPerAction; ++s) {
            auto* b = new QPushButton;
            b->setMinimumWidth(96);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, a, s] { Capture(a, s); });
            grid->addWidget(b, a, 1 + s);
            buttons_[a][s] = b;
        }
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Cancel)->setText(Q("ｷｬﾝｾﾙ"));
    defaults = box->addButton(Q("初期値に戻す"), QDialogButtonBox::ResetRole);
    connect(defaults, &QPushButton::clicked, this, [this] {
        map_ = KeyMap::Defaults();
        capAction_ = capSlot_ = -1;
        Refresh();
    });
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(Q("ボタンを押してから、割り当てるキーを押してください。")));
    layout->addWidget(box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Refresh();
}

void KeysDialog::Refresh() {
    for (int a = 0; a < kKeyActions; ++a)
        for (int s = 0; s < kKeysPerAction; ++s) {
            bool waiting = a == capAction_ && s == capSlot_;
            QString name = KeyName(map_.At(static_cast<KeyAction>(a), s));
            buttons_[a][s]->setText(waiting ? Q("キーを押す...") : name.isEmpty() ? Q("-") : name);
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
        e->accept();
        auto* k = static_cast<QKeyEvent*>(e);
        if (e->type() == QEvent::KeyPress && !k->isAutoRepeat()) Take(KeyCodeOf(*k));
        return true;
    }
    return QDialog::event(e);
}

void KeysDialog::Take(KeyCode k) {
    if (k == 0) return;
    KeyAction target = static_cast<KeyAction>(capAction_);
    int slot = capSlot_;
    capAction_ = capSlot_ = -1;
    Refresh();
    if (k == Qt::Key_Escape) return;   // given up
    KeyAction owner;
    int ownerSlot;
    if (KeyReserved(k)) {
        ShowMessageBox(this, "「" + KeyName(k).toStdString() + "」はメニューが使うキーです。", vbOKOnly | vbExclamation, kTitle);
        return;
    }
    if (map_.Find(k, owner, ownerSlot) && !(owner == target && ownerSlot == slot)) {
        ShowMessageBox(this, "「" + KeyName(k).toStdString() + "」は「" + ActionCaption(owner).toStdString() +
                                 "」に使われています。", vbOKOnly | vbExclamation, kTitle);
        return;
    }
    map_.Set(target, slot, k);
    Refresh();
}

} // namespace kv
