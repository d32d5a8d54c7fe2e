// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
class QApplication;
namespace kv {
// The look of the game's windows: the classic style, the Japanese gothic
// faces, and the game's Japanese with Qt's Japanese standard buttons
// (はい / いいえ / キャンセル).
void SetUpApplication(QApplication& app);
} // namespace kv
