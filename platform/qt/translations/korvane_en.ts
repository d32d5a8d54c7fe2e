<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>kv::DesktopPractice</name>
    <message>
        <source>練習(&amp;T)...</source>
        <translation>&amp;Practice...</translation>
    </message>
    <message>
        <source>練習の表示(&amp;U)</source>
        <translation>Practice displ&amp;ay</translation>
    </message>
    <message>
        <source>当たり判定を表示(&amp;H)</source>
        <translation>Show &amp;hit boxes</translation>
    </message>
    <message>
        <source>入力を表示(&amp;I)</source>
        <translation>Show &amp;input</translation>
    </message>
    <message>
        <source>ステートは練習中に保存できます</source>
        <translation>States are saved in practice only</translation>
    </message>
    <message>
        <source>ステート保存: スロット %1</source>
        <translation>State saved: slot %1</translation>
    </message>
    <message>
        <source>ステートは練習中に読み込めます</source>
        <translation>States are loaded in practice only</translation>
    </message>
    <message>
        <source>スロット %1 は空です</source>
        <translation>Slot %1 is empty</translation>
    </message>
    <message>
        <source>ステート読み込み: スロット %1</source>
        <translation>State loaded: slot %1</translation>
    </message>
    <message>
        <source>スロット %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <source>スロット %1 (空)</source>
        <translation>Slot %1 (empty)</translation>
    </message>
    <message>
        <source>これ以上は戻れません</source>
        <translation>Cannot rewind any further</translation>
    </message>
    <message>
        <source>速度 %1</source>
        <translation>Speed %1</translation>
    </message>
    <message>
        <source>スロット %1 に保存 (ファイルには保存できませんでした)</source>
        <translation>Saved in slot %1 (the file could not be written)</translation>
    </message>
    <message>
        <source>スロット %1 のファイルは読めません</source>
        <translation>The file of slot %1 cannot be read</translation>
    </message>
</context>
<context>
    <name>kv::DesktopReplays</name>
    <message>
        <source>リプレイ再生(&amp;L)...</source>
        <translation>Play rep&amp;lay...</translation>
    </message>
    <message>
        <source>リプレイファイル &quot;%1&quot; を再生できません。</source>
        <translation>The replay file &quot;%1&quot; cannot be played.</translation>
    </message>
    <message>
        <source>リプレイが記録と食い違いました (フレーム %1)。<byte value="xd"/>再生を終わります。</source>
        <translation>The replay no longer matches its recording (frame %1).<byte value="xd"/>Playback ends here.</translation>
    </message>
    <message>
        <source>遊んでいるゲームを終えて、リプレイを再生しますか？</source>
        <translation>End the game you are playing and play the replay?</translation>
    </message>
    <message>
        <source>%1 は記録されたものと異なります。</source>
        <translation>%1 differs from the one recorded.</translation>
    </message>
</context>
<context>
    <name>kv::GameText</name>
    <message>
        <source>Korvane(仮)</source>
        <translation>Korvane</translation>
    </message>
    <message>
        <source>Korvane(仮) [%1fps]</source>
        <translation>Korvane [%1 fps]</translation>
    </message>
    <message>
        <source>ステージファイル &quot;%1&quot; が見つかりません。</source>
        <translation>The stage file &quot;%1&quot; cannot be found.</translation>
    </message>
    <message>
        <source>ステージファイル &quot;%1&quot; は通常のファイルではありません。</source>
        <translation>The stage file &quot;%1&quot; is not a regular file.</translation>
    </message>
    <message>
        <source>ステージファイル &quot;%1&quot; を読み込めません。</source>
        <translation>The stage file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>記録失敗</source>
        <translation>REC FAIL</translation>
    </message>
    <message>
        <source>このプログラムは 256色モードで<byte value="xd"/>ベストパフォーマンスを発揮します。<byte value="xd"/>現在の%1bit colorモードでは満足できる<byte value="xd"/>スピードが得られないかもしれません。</source>
        <translation>This program performs best in 256-colour mode.<byte value="xd"/>In the current %1-bit colour mode it may not<byte value="xd"/>run at a satisfying speed.</translation>
    </message>
    <message>
        <source>Korvane(仮) : ﾀﾞｲｼﾞｪｽﾄﾌﾟﾚｲ</source>
        <translation>Korvane : Digest play</translation>
    </message>
    <message>
        <source>ダイジェストプレイ機能がＯＮになっているため、<byte value="xd"/>ここでゲームを終了します。この面のみをもう一度<byte value="xd"/>プレイする場合は [はい] を、ダイジェストプレイ機能を<byte value="xd"/>無効にする場合は [いいえ] をクリックしてください。</source>
        <translation>Digest play is ON, so the game ends here.<byte value="xd"/>To play this stage again, click [Yes];<byte value="xd"/>to turn digest play off, click [No].</translation>
    </message>
    <message>
        <source>ｼﾞｮｲｽﾃｨｯｸ の ｶﾘﾌﾞﾚｰｼｮﾝ</source>
        <translation>Joystick calibration</translation>
    </message>
    <message>
        <source>ジョイスティックの感度調整を行います。<byte value="xd"/>スティックを %1 に入れたまま [OK]ボタンを<byte value="xd"/>押してください。</source>
        <translation>Calibrating the joystick.<byte value="xd"/>Hold the stick to the %1 and press<byte value="xd"/>the [OK] button.</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>upper left</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>lower right</translation>
    </message>
    <message>
        <source>調整が終了しました。</source>
        <translation>Calibration complete.</translation>
    </message>
    <message>
        <source>ジョイスティックが見つかりません</source>
        <translation>No joystick found</translation>
    </message>
    <message>
        <source>ユーザーステージ使用中: %1</source>
        <translation>Playing user stages: %1</translation>
    </message>
    <message>
        <source>ステージ試し遊び: %1</source>
        <translation>Trying out a stage: %1</translation>
    </message>
    <message>
        <source>Korvane(仮) - リプレイ</source>
        <translation>Korvane - Replay</translation>
    </message>
    <message>
        <source>ジョイスティックが見つかりません。<byte value="xd"/>つながるまではキーボードで操作できます(ゲームパッドはいつでも使えます)。</source>
        <translation>No joystick found.<byte value="xd"/>The keyboard steers until one is plugged in (a game pad always works).</translation>
    </message>
    <message>
        <source>練習</source>
        <translation>Practice</translation>
    </message>
</context>
<context>
    <name>kv::HelpWindow</name>
    <message>
        <source>Korvane(仮) ヘルプ</source>
        <translation>Korvane Help</translation>
    </message>
</context>
<context>
    <name>kv::KeysDialog</name>
    <message>
        <source>上</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>ショット (広がる弾)</source>
        <translation>Fire (wide)</translation>
    </message>
    <message>
        <source>ショット (集中する弾)</source>
        <translation>Fire (narrow)</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>ショット切り替え</source>
        <translation>Switch shot mode</translation>
    </message>
    <message>
        <source>キー設定</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>初期値に戻す</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>ボタンを押してから、割り当てるキーを押してください。</source>
        <translation>Click a button, then press the key to give it.</translation>
    </message>
    <message>
        <source>キーを押す...</source>
        <translation>Press a key...</translation>
    </message>
    <message>
        <source>「%1」はメニューが使うキーです。</source>
        <translation>The key &quot;%1&quot; is kept for the menus.</translation>
    </message>
    <message>
        <source>「%1」は「%2」に使われています。</source>
        <translation>The key &quot;%1&quot; is already used for &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>練習: ステート保存</source>
        <translation>Practice: save state</translation>
    </message>
    <message>
        <source>練習: ステート読み込み</source>
        <translation>Practice: load state</translation>
    </message>
    <message>
        <source>練習: スロット切り替え</source>
        <translation>Practice: next state slot</translation>
    </message>
    <message>
        <source>練習: 巻き戻し (押している間)</source>
        <translation>Practice: rewind (held)</translation>
    </message>
    <message>
        <source>スロー (1/2, 1/4)</source>
        <translation>Slow motion (1/2, 1/4)</translation>
    </message>
    <message>
        <source>コマ送り (一時停止中)</source>
        <translation>Frame step (while paused)</translation>
    </message>
    <message>
        <source>早送り (x2, x4, 最高速)</source>
        <translation>Fast forward (x2, x4, as fast as possible)</translation>
    </message>
    <message>
        <source>当たり判定表示</source>
        <translation>Hit boxes</translation>
    </message>
    <message>
        <source>ゲームパッドのボタン(変えられません):</source>
        <translation>Game pad buttons (not chosen here):</translation>
    </message>
    <message>
        <source>十字キー、左スティック</source>
        <translation>D-pad, left stick</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>move</translation>
    </message>
    <message>
        <source>A、Y、右トリガー</source>
        <translation>A, Y, right trigger</translation>
    </message>
    <message>
        <source>ショット(ワイド)</source>
        <translation>fire (wide)</translation>
    </message>
    <message>
        <source>B、X、左トリガー</source>
        <translation>B, X, left trigger</translation>
    </message>
    <message>
        <source>ショット(集中)</source>
        <translation>fire (narrow)</translation>
    </message>
    <message>
        <source>一時停止(タイトルではスタート)</source>
        <translation>pause (on the title: start a game)</translation>
    </message>
    <message>
        <source>ショット切り替え(タイトルと一時停止中はメニュー)</source>
        <translation>switch shot mode (on the title and in a pause: the menus)</translation>
    </message>
    <message>
        <source>メニュー、ダイアログ</source>
        <translation>Menus, dialogs</translation>
    </message>
    <message>
        <source>十字キーで選び、A で決定、B で閉じる</source>
        <translation>D-pad to choose, A to confirm, B to close</translation>
    </message>
    <message>
        <source>キーを待つボタン</source>
        <translation>A button waiting for a key</translation>
    </message>
    <message>
        <source>B でやめる(パッドのボタンは割り当てられません)</source>
        <translation>B gives up (pad buttons cannot be chosen)</translation>
    </message>
    <message>
        <source>入力表示</source>
        <translation>Input display</translation>
    </message>
    <message>
        <source>練習: 押している間巻き戻し</source>
        <translation>Practice: rewind while held</translation>
    </message>
    <message>
        <source>RB、左スティック押し込み</source>
        <translation>RB, left stick pressed</translation>
    </message>
    <message>
        <source>練習: ステート保存、読み込み</source>
        <translation>Practice: save state, load state</translation>
    </message>
</context>
<context>
    <name>kv::MainWindow</name>
    <message>
        <source>保存できませんでした</source>
        <translation>Not saved</translation>
    </message>
    <message>
        <source>保存: %1</source>
        <translation>Saved: %1</translation>
    </message>
</context>
<context>
    <name>kv::Menu</name>
    <message>
        <source>ｹﾞｰﾑ(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>スタート(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>一時停止(&amp;P)</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>リセット(&amp;R)</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>設定(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>音楽(&amp;M)</source>
        <translation>&amp;Music</translation>
    </message>
    <message>
        <source>効果音(&amp;S)</source>
        <translation>&amp;Sound effects</translation>
    </message>
    <message>
        <source>難易度(&amp;R)</source>
        <translation>&amp;Difficulty</translation>
    </message>
    <message>
        <source>&amp;EASY</source>
        <translation>&amp;Easy</translation>
    </message>
    <message>
        <source>&amp;NORMAL</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;HARD</source>
        <translation>&amp;Hard</translation>
    </message>
    <message>
        <source>ｼｮｯﾄ切り替え(&amp;C)</source>
        <translation>S&amp;hot mode</translation>
    </message>
    <message>
        <source>オート(&amp;A)</source>
        <translation>&amp;Auto</translation>
    </message>
    <message>
        <source>マニュアル(&amp;M)</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>詳細設定(&amp;O)...</source>
        <translation>Se&amp;ttings...</translation>
    </message>
    <message>
        <source>fps値表示(&amp;F)</source>
        <translation>Show &amp;fps</translation>
    </message>
    <message>
        <source>ﾉｰｳｪｲﾄ(&amp;N)</source>
        <translation>&amp;No wait</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>等倍(&amp;1)</source>
        <translation>&amp;1x size</translation>
    </message>
    <message>
        <source>2倍(&amp;2)</source>
        <translation>&amp;2x size</translation>
    </message>
    <message>
        <source>3倍(&amp;3)</source>
        <translation>&amp;3x size</translation>
    </message>
    <message>
        <source>画面に合わせる(&amp;F)</source>
        <translation>&amp;Fit to screen</translation>
    </message>
    <message>
        <source>全画面表示(&amp;U)</source>
        <translation>F&amp;ullscreen</translation>
    </message>
</context>
<context>
    <name>kv::MenuBarView</name>
    <message>
        <source>音量(&amp;V)...</source>
        <translation>&amp;Volume...</translation>
    </message>
    <message>
        <source>キー設定(&amp;K)...</source>
        <translation>&amp;Keys...</translation>
    </message>
    <message>
        <source>非アクティブ時に一時停止(&amp;I)</source>
        <translation>Pause when &amp;inactive</translation>
    </message>
    <message>
        <source>スクリーンショット(&amp;S)</source>
        <translation>&amp;Screenshot</translation>
    </message>
    <message>
        <source>整数倍(&amp;W)</source>
        <translation>&amp;Whole pixels</translation>
    </message>
    <message>
        <source>画面いっぱい(&amp;F)</source>
        <translation>&amp;Fill</translation>
    </message>
    <message>
        <source>なし(&amp;N)</source>
        <translation>&amp;None</translation>
    </message>
    <message>
        <source>右に90°(&amp;R)</source>
        <translation>90° &amp;right</translation>
    </message>
    <message>
        <source>左に90°(&amp;L)</source>
        <translation>90° &amp;left</translation>
    </message>
    <message>
        <source>拡大方式(&amp;C)</source>
        <translation>S&amp;caling</translation>
    </message>
    <message>
        <source>回転(&amp;R)</source>
        <translation>&amp;Rotate</translation>
    </message>
</context>
<context>
    <name>kv::MessageBox</name>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kv::PracticeDialog</name>
    <message>
        <source>練習</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>ステージ(&amp;S)</source>
        <translation>&amp;Stage</translation>
    </message>
    <message>
        <source>周回(&amp;L)</source>
        <translation>&amp;Lap</translation>
    </message>
    <message>
        <source>難易度(&amp;R)</source>
        <translation>&amp;Difficulty</translation>
    </message>
    <message>
        <source>シールド(&amp;H)</source>
        <translation>S&amp;hield</translation>
    </message>
    <message>
        <source>ｼｮｯﾄ(&amp;C)</source>
        <translation>Shot mode (&amp;C)</translation>
    </message>
    <message>
        <source>オート</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>マニュアル</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>練習ではハイスコアは記録されません。</source>
        <translation>A practice game sets no high score.</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kv::ReplayChooser</name>
    <message>
        <source>リプレイ再生</source>
        <translation>Play replay</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>難易度</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>スコア</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>ほかのファイル(&amp;F)...</source>
        <translation>Other &amp;file...</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>中断</source>
        <translation>cut short</translation>
    </message>
    <message>
        <source>エンディング</source>
        <translation>ending</translation>
    </message>
    <message>
        <source>リプレイ (*.kvr);;すべてのファイル (*)</source>
        <translation>Replays (*.kvr);;All files (*)</translation>
    </message>
</context>
<context>
    <name>kv::ReplayControls</name>
    <message>
        <source>リプレイ</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>コマ送り</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>ここから操作する</source>
        <translation>Take over</translation>
    </message>
    <message>
        <source>このフレームから練習として続けて遊びます</source>
        <translation>Play on from this frame as a practice game</translation>
    </message>
    <message>
        <source>速度 %1</source>
        <translation>Speed %1</translation>
    </message>
</context>
<context>
    <name>kv::SettingsForm</name>
    <message>
        <source>Korvane(仮)の設定</source>
        <translation>Korvane Settings</translation>
    </message>
    <message>
        <source>演出処理</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>背景の星</source>
        <translation>Starfield</translation>
    </message>
    <message>
        <source>疑似スプライト処理</source>
        <translation>Sprite masking</translation>
    </message>
    <message>
        <source>ジョイスティック</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>ダイジェスト プレイ</source>
        <translation>Digest play</translation>
    </message>
    <message>
        <source>Stage %1</source>
        <translation>Stage %1</translation>
    </message>
    <message>
        <source>火花のような物</source>
        <translation>Sparks</translation>
    </message>
    <message>
        <source>表示する</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>星の個数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>敵の弾</source>
        <translation>Enemy fire</translation>
    </message>
    <message>
        <source>自機の弾</source>
        <translation>Own shots</translation>
    </message>
    <message>
        <source>爆風</source>
        <translation>Explosions</translation>
    </message>
    <message>
        <source>ザコ敵</source>
        <translation>Small fry</translation>
    </message>
    <message>
        <source>ハイスコア初期化</source>
        <translation>Reset high scores</translation>
    </message>
    <message>
        <source>ジョイスティックを使う</source>
        <translation>Use the joystick</translation>
    </message>
    <message>
        <source>感度調整</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kv::VersionForm</name>
    <message>
        <source>Korvane(仮) : バージョン情報</source>
        <translation>About Korvane</translation>
    </message>
    <message>
        <source>Korvane(仮) ver 1.1</source>
        <translation>Korvane (working title) v1.1</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kv::VolumeDialog</name>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>音楽(&amp;M)</source>
        <translation>&amp;Music</translation>
    </message>
    <message>
        <source>効果音(&amp;S)</source>
        <translation>&amp;Sound effects</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
