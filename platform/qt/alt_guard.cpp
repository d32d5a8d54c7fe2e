// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/alt_guard.h"

#include <QApplication>
#include <QKeyEvent>

namespace kv {

AltGuard::AltGuard(std::function<bool()> playing, QObject* parent) : QObject(parent), playing_(std::move(playing)) {
    qApp->installEventFilter(this);
}

bool AltGuard::eventFilter(QObject* watched, QEvent* e) {
    // The menu bar arms its keyboard mode on the shortcut check of a lone
    // Alt (or Meta) press and enters it on the release: that check is held back.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        bool lone = (k->key() == Qt::Key_Alt || k->key() == Qt::Key_Meta) &&
                    (k->modifiers() & ~Qt::KeypadModifier) == (k->key() == Qt::Key_Alt ? Qt::AltModifier : Qt::MetaModifier);
        if (lone && playing_()) return true;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace kv
