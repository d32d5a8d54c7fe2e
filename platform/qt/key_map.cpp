// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/key_map.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <sstream>

#include "base/seam/host.h"
#include "shell/settings_file.h"

namespace kv {
namespace {

// Turns key presses into key codes, binds the codes to actions and carries the bindings to and
// from their text file. The table kActions is the shared source: its defaults fill a new KeyMap,
// its file keys name the lines Format writes and Parse reads, and its game keys feed GameKeyOf.
// KeyCodeOf makes the code of a press, which Find can look up for its action and slot. Code 0
// stands for no key.
constexpr KeyCode Pad(Qt::Key k) { return KeyCode(k) | KeyCode(Qt::KeypadModifier); }

// Rows are found by the number of their KeyAction, so they must stand in the enum's order; a row
// moved alone would give one action another's keys, caption and file line.
struct ActionRow {
    const char* fileKey;   // its line in the file
    const char* caption;   // in the dialog, translated there
    KeyCode defaults[kKeysPerAction];
    Key gameKeys[kKeysPerAction];   // Key::Count: a command, not a polled key
};
constexpr ActionRow kActions[kKeyActions] = {
    {"up", QT_TRANSLATE_NOOP("kv::KeysDialog", "上"), {Qt::Key_Up, Pad(Qt::Key_8)}, {Key::Up, Key::Pad8}},
    {"down", QT_TRANSLATE_NOOP("kv::KeysDialog", "下"), {Qt::Key_Down, Pad(Qt::Key_2)}, {Key::Down, Key::Pad2}},
    {"left", QT_TRANSLATE_NOOP("kv::KeysDialog", "左"), {Qt::Key_Left, Pad(Qt::Key_4)}, {Key::Left, Key::Pad4}},
    {"right", QT_TRANSLATE_NOOP("kv::KeysDialog", "右"), {Qt::Key_Right, Pad(Qt::Key_6)}, {Key::Right, Key::Pad6}},
    {"fire_wide", QT_TRANSLATE_NOOP("kv::KeysDialog", "ショット (広がる弾)"), {Qt::Key_Control, Qt::Key_Z}, {Key::Ctrl, Key::Z}},
    {"fire_narrow", QT_TRANSLATE_NOOP("kv::KeysDialog", "ショット (集中する弾)"), {Qt::Key_Shift, Qt::Key_X}, {Key::Shift, Key::X}},
    {"pause", QT_TRANSLATE_NOOP("kv::KeysDialog", "一時停止"), {Qt::Key_F3, Qt::Key_P}, {Key::Count, Key::Count}},
    {"shot_mode", QT_TRANSLATE_NOOP("kv::KeysDialog", "ショット切り替え"), {0, 0}, {Key::Count, Key::Count}},
    {"save_state", QT_TRANSLATE_NOOP("kv::KeysDialog", "練習: ステート保存"), {Qt::Key_F4, 0}, {Key::Count, Key::Count}},
    {"load_state", QT_TRANSLATE_NOOP("kv::KeysDialog", "練習: ステート読み込み"), {Qt::Key_F7, 0}, {Key::Count, Key::Count}},
    {"state_slot", QT_TRANSLATE_NOOP("kv::KeysDialog", "練習: スロット切り替え"), {Qt::Key_Q, 0}, {Key::Count, Key::Count}},
    {"rewind", QT_TRANSLATE_NOOP("kv::KeysDialog", "練習: 巻き戻し (押している間)"), {Qt::Key_Backspace, Qt::Key_R}, {Key::Count, Key::Count}},
    {"slow_motion", QT_TRANSLATE_NOOP("kv::KeysDialog", "スロー (1/2, 1/4)"), {Qt::Key_S, 0}, {Key::Count, Key::Count}},
    {"frame_step", QT_TRANSLATE_NOOP("kv::KeysDialog", "コマ送り (一時停止中)"), {Qt::Key_Period, Qt::Key_N}, {Key::Count, Key::Count}},
    {"fast_forward", QT_TRANSLATE_NOOP("kv::KeysDialog", "早送り (x2, x4, 最高速)"), {Qt::Key_F, 0}, {Key::Count, Key::Count}},
    {"hit_boxes", QT_TRANSLATE_NOOP("kv::KeysDialog", "当たり判定表示"), {Qt::Key_H, 0}, {Key::Count, Key::Count}},
    {"input_display", QT_TRANSLATE_NOOP("kv::KeysDialog", "入力表示"), {Qt::Key_I, 0}, {Key::Count, Key::Count}},
};

// The keypad's keys without Num Lock, as their digits.
KeyCode KeypadDigit(int key) {
    // Without Num Lock keypad 8 arrives as Key_Up and leaves here as Key_8, so one binding serves
    // both states. Only for keys with the keypad flag: the real cursor keys have the same codes
    // and would turn into digits.
    switch (key) {
    case Qt::Key_Insert: return Qt::Key_0;
    case Qt::Key_End: return Qt::Key_1;
    case Qt::Key_Down: return Qt::Key_2;
    case Qt::Key_PageDown: return Qt::Key_3;
    case Qt::Key_Left: return Qt::Key_4;
    case Qt::Key_Clear: return Qt::Key_5;
    case Qt::Key_Right: return Qt::Key_6;
    case Qt::Key_Home: return Qt::Key_7;
    case Qt::Key_Up: return Qt::Key_8;
    case Qt::Key_PageUp: return Qt::Key_9;
    case Qt::Key_Delete: return Qt::Key_Period;
    default: return key;
    }
}

// Gives 0 for an empty name, which clears the slot, and -1 for a refused one, which makes Parse
// skip the line.
KeyCode ParseKey(std::string_view name) {
    if (name.empty()) return 0;
    QKeySequence s = QKeySequence::fromString(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                              QKeySequence::PortableText);
    if (s.count() != 1) return -1;
    KeyCode k = s[0].toCombined();
    if (s[0].key() == Qt::Key_unknown) return -1;
    // Only the keypad flag may come with a key; a key the menus keep is refused too.
    if ((k & ~Qt::KeypadModifier & Qt::KeyboardModifierMask) != 0 || KeyReserved(k)) return -1;
    return k;
}

} // namespace

// Shift, Ctrl and the other modifiers are dropped, so Z pressed while Shift is held is still plain
// Z and matches its binding; only the keypad flag stays.
KeyCode KeyCodeOf(const QKeyEvent& e) {
    int key = e.key();
    if (key == 0 || key == Qt::Key_unknown) return 0;
    if (e.modifiers() & Qt::KeypadModifier) return KeypadDigit(key) | Qt::KeypadModifier;
    return key;
}

QString KeyName(KeyCode k) {
    if (k == 0) return {};
    return QKeySequence(QKeyCombination::fromCombined(k)).toString(QKeySequence::NativeText);
}

bool KeyReserved(KeyCode k) {
    switch (k) {
    case Qt::Key_F1: case Qt::Key_F2: case Qt::Key_F5: case Qt::Key_F6: case Qt::Key_F8: case Qt::Key_F9:
    case Qt::Key_F10: case Qt::Key_F11: case Qt::Key_F12: case Qt::Key_Escape: case Qt::Key_Pause:
    case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta: case Qt::Key_Super_L: case Qt::Key_Super_R:
    case Qt::Key_Menu:
        return true;
    default:
        return false;
    }
}

QString ActionCaption(KeyAction a) {
    return QCoreApplication::translate("kv::KeysDialog", kActions[static_cast<int>(a)].caption);
}

KeyMap KeyMap::Defaults() {
    KeyMap m;
    for (int a = 0; a < kKeyActions; ++a)
        for (int s = 0; s < kKeysPerAction; ++s) m.keys_[a][s] = kActions[a].defaults[s];
    return m;
}

bool KeyMap::Find(KeyCode k, KeyAction& a, int& slot) const {
    // Empty slots hold 0, so without this an unknown key would match the first empty slot, by
    // default one of ShotMode's.
    if (k == 0) return false;
    for (int i = 0; i < kKeyActions; ++i)
        for (int s = 0; s < kKeysPerAction; ++s)
            if (keys_[i][s] == k) {
                a = static_cast<KeyAction>(i);
                slot = s;
                return true;
            }
    return false;
}

std::string KeyMap::Format() const {
    std::string text;
    for (int a = 0; a < kKeyActions; ++a)
        for (int s = 0; s < kKeysPerAction; ++s) {
            // An empty slot still gets its line, as in "shot_mode1=": Parse starts from the
            // defaults, so a line left out would bring back a default key the player had cleared.
            // Slots count from 1 in the file, from 0 in memory.
            text += kActions[a].fileKey + std::to_string(s + 1) + '=';
            if (KeyCode k = keys_[a][s])
                text += QKeySequence(QKeyCombination::fromCombined(k)).toString(QKeySequence::PortableText).toStdString();
            text += '\n';
        }
    return text;
}

KeyMap KeyMap::Parse(std::string_view text) {
    KeyMap m = Defaults();
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the '\r' of a CRLF file, which would otherwise become part of the key's
        // name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string_view name = std::string_view(line).substr(0, eq);
        KeyCode k = ParseKey(std::string_view(line).substr(eq + 1));
        // A refused name leaves the slot as it was, while 0 passes, since an empty value clears
        // it. Of two good lines for one slot the later wins.
        if (k < 0) continue;
        for (int a = 0; a < kKeyActions; ++a)
            for (int s = 0; s < kKeysPerAction; ++s)
                if (name == kActions[a].fileKey + std::to_string(s + 1)) m.keys_[a][s] = k;
    }
    // One key doing two things is a damaged file: the defaults then hold.
    for (int a = 0; a < kKeyActions; ++a)
        for (int s = 0; s < kKeysPerAction; ++s) {
            KeyAction fa;
            int fs;
            KeyCode k = m.keys_[a][s];
            // Find gives the first slot with the key, so a later copy shows by its different
            // place. With only "up1=Z" in the file, Z is also FireWide's second default: at that
            // slot Find answers Up, slot 0, and the whole map is dropped. The check waits until
            // all lines are read, so two actions can swap keys.
            if (k && m.Find(k, fa, fs) && (static_cast<int>(fa) != a || fs != s)) return Defaults();
        }
    return m;
}

bool GameKeyOf(KeyAction a, int slot, Key& out) {
    // The slot picks the game key, whatever key is bound there: Up's second slot feeds Pad8 even
    // when the player has put W in it. For a command, out is set to Key::Count.
    out = kActions[static_cast<int>(a)].gameKeys[slot];
    return out != Key::Count;
}

KeyMap ReadKeyMap(const std::string& programFolder) {
    // Through the host: a pipe or a device by that name is refused, never waited on.
    std::string text;
    if (!TheHost().ReadFile(SettingsFolderFor(programFolder) + kKeyMapFileName, text, kKeyFileLimit))
        return KeyMap::Defaults();
    return KeyMap::Parse(text);
}

bool WriteKeyMap(const std::string& programFolder, const KeyMap& map) {
    // The player's own comments and lines stay; a failure is said there.
    return MergeKeyLines(programFolder, kKeyMapFileName, map.Format(), "\n");
}

} // namespace kv
