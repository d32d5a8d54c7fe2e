// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/menu_bar_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <initializer_list>
#include <string_view>

#include "base/world.h"
#include "platform/qt/alt_guard.h"
#include "platform/qt/fullscreen_menu.h"
#include "platform/qt/game_text.h"
#include "platform/qt/key_map.h"
#include "platform/qt/language_menu.h"
#include "platform/qt/qt_platform.h"
#include "shell/desktop_choices.h"
#include "shell/shell.h"

namespace kv {
namespace {

// Builds the window's menus from the program's menu table, adds items of its own, and keeps both
// in step with the game. Choosing a table item runs its command and then emits commandRun; the
// window answers by calling Sync, which copies checks and enabled states back from the table.
// Table actions sit in arrays indexed by Mnu, while the added items are found by object name among
// the window's children. Build has to fill both before the other methods are called. The focus
// methods return the keyboard to the window once no menu needs it.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Sync copies the table's check only to actions made checkable here, so a new item with a check
// mark has to be listed or its check never shows.
bool Checkable(Mnu m) {
    switch (m) {
    case Mnu::Pause: case Mnu::Music: case Mnu::Sound: case Mnu::Easy: case Mnu::Normal: case Mnu::Hard:
    case Mnu::Auto: case Mnu::Manual: case Mnu::Fps: case Mnu::Nowait: case Mnu::Zoom1: case Mnu::Zoom2:
    case Mnu::Zoom3: case Mnu::ZoomFit: case Mnu::FullScreen:
        return true;
    default:
        return false;
    }
}

// The untranslated caption of an item of our own, for Retranslate.
constexpr const char* kSourceCaption = "kvSourceCaption";

// The items of 拡大方式 and 回転, by window name.
struct ScaleItem { ScaleMode mode; const char* name; const char* caption; };
// The names are the keys by which CheckedView and ShowView find the actions. The macro only marks
// a caption for translation; tr in AddExtra looks it up, so the context has to stay
// kv::MenuBarView.
constexpr ScaleItem kScaleItems[] = {
    {ScaleMode::Whole, "mnuScaleWhole", QT_TRANSLATE_NOOP("kv::MenuBarView", "整数倍(&W)")},
    {ScaleMode::Fill, "mnuScaleFill", QT_TRANSLATE_NOOP("kv::MenuBarView", "画面いっぱい(&F)")},
};
struct TurnItem { Turn turn; const char* name; const char* caption; };
// A quarter turn left is named 270, counting clockwise.
constexpr TurnItem kTurnItems[] = {
    {Turn::None, "mnuRotate0", QT_TRANSLATE_NOOP("kv::MenuBarView", "なし(&N)")},
    {Turn::Right, "mnuRotate90", QT_TRANSLATE_NOOP("kv::MenuBarView", "右に90°(&R)")},
    {Turn::Left, "mnuRotate270", QT_TRANSLATE_NOOP("kv::MenuBarView", "左に90°(&L)")},
};

} // namespace

MenuBarView::MenuBarView(QMainWindow& window, QtPlatform& platform)
    : QObject(&window), window_(window), bar_(window.menuBar()), platform_(platform) {
    Build();
    bar_->installEventFilter(this);
    new AltGuard([this] { return world.GameMode != Title && window_.isActiveWindow(); }, this);
}

// Table menus get this from AddMenu; a menu made in another way has to be passed here by its
// builder.
void MenuBarView::HoldsTheGame(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this] { platform_.MenuShown(); });
}

// The parent only owns the menu; the caller still has to insert it with addMenu. Storing the
// menu's own action in actions_ lets Sync grey the title and Retranslate rename it like an
// ordinary item.
QMenu* MenuBarView::AddMenu(QWidget* parent, Mnu m) {
    QMenu* menu = new QMenu(TranslatedMenuCaption(kv::MenuOf(m).caption), parent);
    menus_[static_cast<int>(m)] = menu;
    actions_[static_cast<int>(m)] = menu->menuAction();
    HoldsTheGame(menu);
    // A menu closed with Esc during a game leaves the bar highlighted, holding
    // the arrows and Esc: once every menu is closed they go back to the game.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        // aboutToHide comes while the menu still counts as the active popup, and GiveKeysToGame
        // would return at once. The zero timer waits until the menu has gone.
        QTimer::singleShot(0, this, [this] {
            if (world.GameMode != Title) GiveKeysToGame();
        });
    });
    return menu;
}

void MenuBarView::AddItem(QMenu* menu, Mnu m) {
    const MenuItem& item = kv::MenuOf(m);
    // A separator is recorded as well, but gets no name, shortcut or command.
    if (std::string_view(item.caption) == "-") {
        actions_[static_cast<int>(m)] = menu->addSeparator();
        return;
    }
    QAction* a = menu->addAction(TranslatedMenuCaption(item.caption));
    a->setObjectName(item.name);
    if (item.shortcut[0]) a->setShortcut(QKeySequence::fromString(Q(item.shortcut)));
    a->setCheckable(Checkable(m));
    actions_[static_cast<int>(m)] = a;
    // Qt flips a checkable item before triggered arrives, so clicking a checked Zoom1 unchecks it;
    // the Sync that follows commandRun restores whatever the table says. Sync's own setChecked
    // does not emit triggered, so no command runs twice.
    connect(a, &QAction::triggered, this, [this, m] {
        MenuCommand(m);
        emit commandRun();
    });
}

QAction* MenuBarView::AddExtra(QMenu* menu, const char* name, const char* caption, const char* shortcut) {
    QAction* a = menu->addAction(tr(caption));
    a->setObjectName(name);
    // Retranslate needs the source text, since the visible caption may already be in another
    // language.
    a->setProperty(kSourceCaption, QByteArray(caption));
    if (shortcut) a->setShortcut(QKeySequence::fromString(Q(shortcut)));
    return a;
}

// Searches all descendants of the window, and gives null when no action has that name.
QAction* MenuBarView::Extra(const char* name) const { return window_.findChild<QAction*>(name); }

QMenu* MenuBarView::FullScreenMenuOf() { return fullScreenMenu_->Menu(); }

void MenuBarView::AddItems(QMenu* menu, std::initializer_list<Mnu> items) {
    for (Mnu m : items) AddItem(menu, m);
}

void MenuBarView::AddSubmenu(QMenu* menu, Mnu m, std::initializer_list<Mnu> items) {
    QMenu* sub = AddMenu(menu, m);
    AddItems(sub, items);
    menu->addMenu(sub);
}

QMenu* MenuBarView::BuildOptionMenu() {
    QMenu* option = AddMenu(bar_, Mnu::Option);
    AddItems(option, {Mnu::Music, Mnu::Sound});
    connect(AddExtra(option, "mnuVolume", QT_TR_NOOP("音量(&V)..."), nullptr), &QAction::triggered, this,
            &MenuBarView::volumeWanted);
    AddItem(option, Mnu::Minus3);
    AddSubmenu(option, Mnu::Difficulty, {Mnu::Easy, Mnu::Normal, Mnu::Hard});
    AddSubmenu(option, Mnu::Change, {Mnu::Auto, Mnu::Manual});
    AddItem(option, Mnu::Program);
    connect(AddExtra(option, "mnuKeys", QT_TR_NOOP("キー設定(&K)..."), nullptr), &QAction::triggered, this,
            &MenuBarView::keysWanted);
    AddItems(option, {Mnu::Minus, Mnu::Fps, Mnu::Nowait});
    QAction* inactive = AddExtra(option, "mnuPauseInactive", QT_TR_NOOP("非アクティブ時に一時停止(&I)"), nullptr);
    inactive->setCheckable(true);
    inactive->setChecked(ReadPauseWhenInactive(platform_.AppPath()));
    // Connected after setChecked, so that loading the saved choice does not write it back.
    connect(inactive, &QAction::toggled, this, [this](bool on) { SavePauseWhenInactive(platform_.AppPath(), on); });
    return option;
}

QMenu* MenuBarView::BuildViewMenu() {
    // Our own: the window zoom, the screenshot, the language.
    QMenu* view = AddMenu(bar_, Mnu::View);
    AddItems(view, {Mnu::Zoom1, Mnu::Zoom2, Mnu::Zoom3, Mnu::ZoomFit});
    AddViewChoices(view);
    AddItems(view, {Mnu::Minus5, Mnu::FullScreen});
    view->addSeparator();
    connect(AddExtra(view, "mnuScreenshot", QT_TR_NOOP("スクリーンショット(&S)"), "F9"), &QAction::triggered, this,
            &MenuBarView::screenshotWanted);
    view->addSeparator();
    auto* language = new LanguageMenu(platform_.AppPath(), view);
    // This menu does not come from AddMenu, so the hold is connected here. The keys return to the
    // game when the view menu around it closes.
    HoldsTheGame(language);
    view->addMenu(language);
    return view;
}

void MenuBarView::AddViewChoices(QMenu* view) {
    // One submenu each, one item of it checked.
    auto submenu = [this, view](const char* name, const char* caption) {
        QMenu* sub = view->addMenu(tr(caption));
        sub->setObjectName(name);
        sub->menuAction()->setProperty(kSourceCaption, QByteArray(caption));
        HoldsTheGame(sub);
        // An action group is exclusive by default: checking one item unchecks the others in its
        // submenu.
        auto* group = new QActionGroup(sub);
        return std::pair{sub, group};
    };
    auto item = [this](std::pair<QMenu*, QActionGroup*> in, const char* name, const char* caption) {
        QAction* a = AddExtra(in.first, name, caption, nullptr);
        a->setCheckable(true);
        in.second->addAction(a);
        // Both groups are read together, so choosing a turn also reports the current scaling.
        // Using triggered keeps ShowView, which only sets checks, from announcing a choice the
        // player did not make.
        connect(a, &QAction::triggered, this, [this] { emit viewChosen(CheckedView()); });
    };
    auto scale = submenu("mnuScale", QT_TR_NOOP("拡大方式(&C)"));
    for (const ScaleItem& s : kScaleItems) item(scale, s.name, s.caption);
    auto turn = submenu("mnuRotate", QT_TR_NOOP("回転(&R)"));
    for (const TurnItem& t : kTurnItems) item(turn, t.name, t.caption);
    ShowView({});
}

// A group with nothing checked leaves that field at its ViewChoice default.
ViewChoice MenuBarView::CheckedView() const {
    ViewChoice v;
    for (const ScaleItem& s : kScaleItems)
        if (QAction* a = Extra(s.name); a && a->isChecked()) v.scale = s.mode;
    for (const TurnItem& t : kTurnItems)
        if (QAction* a = Extra(t.name); a && a->isChecked()) v.turn = t.turn;
    return v;
}

// For Fill with Right, mnuScaleFill and mnuRotate90 end up checked and the other three unchecked.
void MenuBarView::ShowView(const ViewChoice& v) {
    for (const ScaleItem& s : kScaleItems)
        if (QAction* a = Extra(s.name)) a->setChecked(s.mode == v.scale);
    for (const TurnItem& t : kTurnItems)
        if (QAction* a = Extra(t.name)) a->setChecked(t.turn == v.turn);
}

// The closing loop has to stay last: it puts on the window only those actions that exist and have
// a shortcut by then.
void MenuBarView::Build() {
    QMenu* game = AddMenu(bar_, Mnu::Game);
    AddItems(game, {Mnu::Start, Mnu::Pause, Mnu::Break, Mnu::Minus2, Mnu::End});
    QMenu* option = BuildOptionMenu();
    QMenu* view = BuildViewMenu();
    QMenu* help = AddMenu(bar_, Mnu::Help);
    AddItems(help, {Mnu::Context, Mnu::Minus4, Mnu::Version});
    for (QMenu* m : {game, option, view, help}) bar_->addMenu(m);
    fullScreenMenu_ = new FullScreenMenu(&window_, {game, option, view, help});
    HoldsTheGame(fullScreenMenu_->Menu());
    // F10 opens the menu bar at its first menu, as on the desktop the game came from.
    QAction* f10 = new QAction(&window_);
    f10->setShortcut(Qt::Key_F10);
    window_.addAction(f10);
    connect(f10, &QAction::triggered, this, [this] { bar_->setActiveAction(bar_->actions().constFirst()); });
    // The shortcuts live on the window too, so they work with the menu bar
    // hidden in fullscreen: the menu table's and our own (F9).
    for (QAction* a : window_.findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) window_.addAction(a);
}

// Two passes: table items take their caption from the table again, and added items from the source
// text stored by AddExtra or AddViewChoices.
void MenuBarView::Retranslate() {
    for (int i = 0; i < static_cast<int>(Mnu::Count); ++i) {
        QAction* a = actions_[i];
        if (a && !a->isSeparator()) a->setText(TranslatedMenuCaption(kv::MenuOf(static_cast<Mnu>(i)).caption));
    }
    for (QAction* a : window_.findChildren<QAction*>())
        if (QVariant source = a->property(kSourceCaption); source.isValid()) a->setText(tr(source.toByteArray().constData()));
}

void MenuBarView::Sync() {
    for (int i = 0; i < static_cast<int>(Mnu::Count); ++i) {
        QAction* a = actions_[i];
        // Table entries that Build placed in no menu have no action.
        if (!a) continue;
        const MenuItem& item = kv::MenuOf(static_cast<Mnu>(i));
        if (a->isEnabled() != item.enabled) a->setEnabled(item.enabled);
        if (a->isCheckable() && a->isChecked() != item.checked) a->setChecked(item.checked);
    }
}

// Acts only on the step from title to game: the first call during a game moves the keys, later
// ones do nothing, and a call back at the title arms it again. If a menu is open at that step, its
// aboutToHide handler moves the keys instead.
void MenuBarView::GiveKeysOnGameStart() {
    bool playing = world.GameMode != Title;
    if (playing && !playing_) GiveKeysToGame();
    playing_ = playing;
}

// Focus on another widget of the window is left alone unless the bar has a highlighted item.
void MenuBarView::GiveKeysToGame() {
    // An open menu keeps the keys until it closes (its own aboutToHide comes back here).
    if (QApplication::activePopupWidget()) return;
    // Out of the menu bar's keyboard mode (a lone Alt, a menu closed with Esc):
    // the bar loses the focus, which ends that mode and its highlight.
    if (QApplication::focusWidget() == bar_ || bar_->activeAction() || !window_.focusWidget())
        window_.setFocus(Qt::OtherFocusReason);
}

// A zero code is an empty slot and is skipped. setShortcuts replaces the whole list, so keys from
// the previous map stop working, and a map without pause keys leaves the item with no shortcut.
void MenuBarView::SetPauseKeys(const KeyMap& map) {
    QList<QKeySequence> pause;
    for (int s = 0; s < kKeysPerAction; ++s)
        if (KeyCode k = map.At(KeyAction::Pause, s)) pause.append(QKeySequence(QKeyCombination::fromCombined(k)));
    Action(Mnu::Pause)->setShortcuts(pause);
}

void MenuBarView::SetFullScreen(bool on) {
    if (on) fullScreenMenu_->Start();
    else fullScreenMenu_->Stop();
}

void MenuBarView::OpenMenuBar() {
    if (bar_->isVisible()) {
        bar_->setActiveAction(bar_->actions().constFirst());
        return;
    }
    // With the bar hidden there is nothing to highlight, so the combined menu pops up at the
    // window's top left corner, converted to screen coordinates.
    fullScreenMenu_->Menu()->popup(window_.mapToGlobal(QPoint(0, 0)));
}

bool MenuBarView::PausesWhenInactive() const {
    QAction* a = Extra("mnuPauseInactive");
    return a && a->isChecked();
}

bool MenuBarView::eventFilter(QObject* o, QEvent* e) {
    // The menu bar can keep the focus after its keyboard mode has ended,
    // nothing highlighted: it would eat Esc for good. Such a key is the game's.
    if (o == bar_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && !bar_->activeAction() &&
        !QApplication::activePopupWidget()) {
        // Moving the focus sends later keys straight to the window. This one was already addressed
        // to the bar, so it is passed on by hand, and returning true keeps the bar from handling
        // it too.
        window_.setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&window_, e);
        return true;
    }
    return QObject::eventFilter(o, e);
}

} // namespace kv
