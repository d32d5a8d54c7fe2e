/*
 * Holds the menu's items as a constant starting table and a working copy that the rest of the
 * program reads and changes. The copy is filled from the table on the first MenuOf call or by
 * ResetMenus, which also discards later changes. Both arrays are indexed by the Mnu value.
 */
#include "core/menu.h"
#include <cstring>

namespace kv {
namespace {
// Rows must stand in the order of Mnu, since a row's index is its identity. The assertion below
// checks only the count, so two swapped rows would still compile.
constexpr MenuItem kInitial[] = {
    {"mnuGame", "ｹﾞｰﾑ(&G)", "", false, true},
    {"mnuStart", "スタート(&S)", "F2", false, true},
    {"mnuPause", "一時停止(&P)", "F3", false, true},
    {"mnuBreak", "リセット(&R)", "F8", false, true},
    {"mnuMinus2", "-", "", false, true},
    {"mnuEnd", "終了(&X)", "", false, true},
    {"mnuOption", "設定(&O)", "", false, true},
    {"mnuMusic", "音楽(&M)", "F11", true, true},
    {"mnuSound", "効果音(&S)", "F12", true, true},
    {"mnuMinus3", "-", "", false, true},
    {"mnuDifficulty", "難易度(&R)", "", false, true},
    {"mnuEasy", "&EASY", "", false, true},
    {"mnuNormal", "&NORMAL", "", true, true},
    {"mnuHard", "&HARD", "", false, true},
    {"mnuChange", "ｼｮｯﾄ切り替え(&C)", "", false, true},
    {"mnuAuto", "オート(&A)", "F5", true, true},
    {"mnuManual", "マニュアル(&M)", "F6", false, true},
    {"mnuProgram", "詳細設定(&O)...", "", false, true},
    {"mnuMinus", "-", "", false, true},
    {"mnuFps", "fps値表示(&F)", "", false, true},
    {"mnuNowait", "ﾉｰｳｪｲﾄ(&N)", "", false, true},
    {"mnuHelp", "ﾍﾙﾌﾟ(&H)", "", false, true},
    {"mnuContext", "目次(&C)", "F1", false, true},
    {"mnuMinus4", "-", "", false, true},
    {"mnuVersion", "ﾊﾞｰｼﾞｮﾝ情報(&A)", "", false, true},
    {"mnuView", "表示(&V)", "", false, true},
    {"mnuZoom1", "等倍(&1)", "", true, true},
    {"mnuZoom2", "2倍(&2)", "", false, true},
    {"mnuZoom3", "3倍(&3)", "", false, true},
    {"mnuZoomFit", "画面に合わせる(&F)", "", false, true},
    {"mnuMinus5", "-", "", false, true},
    {"mnuFullScreen", "全画面表示(&U)", "Alt+Return", false, true},
};
static_assert(sizeof(kInitial) / sizeof(kInitial[0]) == static_cast<int>(Mnu::Count));
MenuItem items[static_cast<int>(Mnu::Count)] = {};
bool ready = false;
} // namespace

void ResetMenus() {
    for (int i = 0; i < static_cast<int>(Mnu::Count); ++i) items[i] = kInitial[i];
    ready = true;
}

// The reference points into the working copy: writes through it last until the next ResetMenus.
MenuItem& MenuOf(Mnu m) {
    if (!ready) ResetMenus();
    return items[static_cast<int>(m)];
}

// Searches the constant table, so it works before the copy is filled. An unknown name leaves out
// untouched.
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
