// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/menu.h"
#include <cstring>

#include "base/game_texts.h"
#include "base/program_state.h"

namespace kv {
namespace {
// Holds the menu's starting state as a constant table and hands out the live items copied from it.
// The rows stand in the order of Mnu, whose value is the index into both the table and the bar.
// The bar in programState fills itself on the first access, so no set-up call is needed before
// MenuOf. Checks and enabled states change only in the live copy, and a reset copies the table
// over it again.
constexpr MenuItem kInitial[] = {
    {"mnuGame", KV_TEXT("kv::Menu", "ｹﾞｰﾑ(&G)"), "", false, true},
    {"mnuStart", KV_TEXT("kv::Menu", "スタート(&S)"), "F2", false, true},
    {"mnuPause", KV_TEXT("kv::Menu", "一時停止(&P)"), "F3", false, true},
    {"mnuBreak", KV_TEXT("kv::Menu", "リセット(&R)"), "F8", false, true},
    {"mnuMinus2", "-", "", false, true},
    {"mnuEnd", KV_TEXT("kv::Menu", "終了(&X)"), "", false, true},
    {"mnuOption", KV_TEXT("kv::Menu", "設定(&O)"), "", false, true},
    {"mnuMusic", KV_TEXT("kv::Menu", "音楽(&M)"), "F11", true, true},
    {"mnuSound", KV_TEXT("kv::Menu", "効果音(&S)"), "F12", true, true},
    {"mnuMinus3", "-", "", false, true},
    {"mnuDifficulty", KV_TEXT("kv::Menu", "難易度(&R)"), "", false, true},
    {"mnuEasy", KV_TEXT("kv::Menu", "&EASY"), "", false, true},
    {"mnuNormal", KV_TEXT("kv::Menu", "&NORMAL"), "", true, true},
    {"mnuHard", KV_TEXT("kv::Menu", "&HARD"), "", false, true},
    {"mnuChange", KV_TEXT("kv::Menu", "ｼｮｯﾄ切り替え(&C)"), "", false, true},
    {"mnuAuto", KV_TEXT("kv::Menu", "オート(&A)"), "F5", true, true},
    {"mnuManual", KV_TEXT("kv::Menu", "マニュアル(&M)"), "F6", false, true},
    {"mnuProgram", KV_TEXT("kv::Menu", "詳細設定(&O)..."), "", false, true},
    {"mnuMinus", "-", "", false, true},
    {"mnuFps", KV_TEXT("kv::Menu", "fps値表示(&F)"), "", false, true},
    {"mnuNowait", KV_TEXT("kv::Menu", "ﾉｰｳｪｲﾄ(&N)"), "", false, true},
    {"mnuHelp", KV_TEXT("kv::Menu", "ﾍﾙﾌﾟ(&H)"), "", false, true},
    {"mnuContext", KV_TEXT("kv::Menu", "目次(&C)"), "F1", false, true},
    {"mnuMinus4", "-", "", false, true},
    {"mnuVersion", KV_TEXT("kv::Menu", "ﾊﾞｰｼﾞｮﾝ情報(&A)"), "", false, true},
    {"mnuView", KV_TEXT("kv::Menu", "表示(&V)"), "", false, true},
    {"mnuZoom1", KV_TEXT("kv::Menu", "等倍(&1)"), "", true, true},
    {"mnuZoom2", KV_TEXT("kv::Menu", "2倍(&2)"), "", false, true},
    {"mnuZoom3", KV_TEXT("kv::Menu", "3倍(&3)"), "", false, true},
    {"mnuZoomFit", KV_TEXT("kv::Menu", "画面に合わせる(&F)"), "", false, true},
    {"mnuMinus5", "-", "", false, true},
    {"mnuFullScreen", KV_TEXT("kv::Menu", "全画面表示(&U)"), "Alt+Return", false, true},
};
// Compares the counts only; a row in the wrong place would still compile and give an item
// another's name and state.
static_assert(sizeof(kInitial) / sizeof(kInitial[0]) == static_cast<int>(Mnu::Count));
} // namespace

void MenuBar::Reset() {
    for (int i = 0; i < static_cast<int>(Mnu::Count); ++i) items_[i] = kInitial[i];
    // Set here as well as tested in Item, so that a first access after an explicit reset does not
    // fill the bar again.
    ready_ = true;
}

MenuItem& MenuBar::Item(Mnu m) {
    // Without this the first reader would get an item with null names and everything unchecked and
    // disabled.
    if (!ready_) Reset();
    return items_[static_cast<int>(m)];
}

void ResetMenus() { programState.menus.Reset(); }

// The reference points into programState, so a write through it is seen by every later reader, and
// a reset changes what it shows.
MenuItem& MenuOf(Mnu m) { return programState.menus.Item(m); }

// Searches the constant table, so it works before the live bar is filled. The match is exact, and
// out is left alone when nothing matches. The replay reader turns the names in its menu lines back
// into items this way.
bool MenuByName(std::string_view name, Mnu& out) {
    for (int i = 0; i < static_cast<int>(Mnu::Count); ++i) {
        if (name == kInitial[i].name) {
            out = static_cast<Mnu>(i);
            return true;
        }
    }
    return false;
}

} // namespace kv
