// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/game_texts.h"

namespace kv {
namespace {
// In the order of Text. '\r' breaks a box's line.
constexpr const char* kTexts[] = {
    KV_TEXT("kv::GameText", "Korvane(仮)"),
    KV_TEXT("kv::GameText", "Korvane(仮) [%1fps]"),
    KV_TEXT("kv::GameText", "ステージファイル \"%1\" が見つかりません。"),
    KV_TEXT("kv::GameText", "このプログラムは 256色モードで\r"
                            "ベストパフォーマンスを発揮します。\r"
                            "現在の%1bit colorモードでは満足できる\r"
                            "スピードが得られないかもしれません。"),
    KV_TEXT("kv::GameText", "Korvane(仮) : ﾀﾞｲｼﾞｪｽﾄﾌﾟﾚｲ"),
    KV_TEXT("kv::GameText", "ダイジェストプレイ機能がＯＮになっているため、\r"
                            "ここでゲームを終了します。この面のみをもう一度\r"
                            "プレイする場合は [はい] を、ダイジェストプレイ機能を\r"
                            "無効にする場合は [いいえ] をクリックしてください。"),
    KV_TEXT("kv::GameText", "ｼﾞｮｲｽﾃｨｯｸ の ｶﾘﾌﾞﾚｰｼｮﾝ"),
    KV_TEXT("kv::GameText", "ジョイスティックの感度調整を行います。\r"
                            "スティックを %1 に入れたまま [OK]ボタンを\r"
                            "押してください。"),
    KV_TEXT("kv::GameText", "左上"),
    KV_TEXT("kv::GameText", "右下"),
    KV_TEXT("kv::GameText", "調整が終了しました。"),
    KV_TEXT("kv::GameText", "ジョイスティックが見つかりません"),
    KV_TEXT("kv::GameText", "ユーザーステージ使用中: %1"),
    KV_TEXT("kv::GameText", "ステージ試し遊び: %1"),
    KV_TEXT("kv::GameText", "ジョイスティックが見つかりません。\r"
                            "つながるまではキーボードで操作できます(ゲームパッドはいつでも使えます)。"),
    KV_TEXT("kv::GameText", "ステージファイル \"%1\" は通常のファイルではありません。"),
    KV_TEXT("kv::GameText", "ステージファイル \"%1\" を読み込めません。"),
    KV_TEXT("kv::GameText", "記録失敗"),
    KV_TEXT("kv::GameText", "練習"),
};
// A text added to the enum without a row here, or the other way round, stops the build. Only the
// counts are compared: two rows in the wrong order still compile and show each other's words.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == static_cast<int>(Text::Count));
} // namespace

// The enum value is the row number, so t must be a real text; Count is one past the last row.
const char* TextOf(Text t) { return kTexts[static_cast<int>(t)]; }

// FpsCaption with "60" gives "Korvane(仮) [60fps]". A text without "%1" comes back unchanged and
// arg is dropped.
std::string FillText(Text t, std::string_view arg) {
    std::string s = TextOf(t);
    // Only the first "%1" is replaced, and arg is not searched again, so a file name that itself
    // holds "%1" is shown as it is.
    if (size_t at = s.find("%1"); at != std::string::npos) s.replace(at, 2, arg);
    return s;
}

} // namespace kv
