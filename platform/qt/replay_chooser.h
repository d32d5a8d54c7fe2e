// SPDX-License-Identifier: GPL-3.0-or-later
// ｹﾞｰﾑ → "リプレイ再生...": the games kept in the replay folder, newest
// first, each with what its file says (when, difficulty, score, how far it
// went, how long it lasted), and a way to any other file.
#pragma once
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace kv {

// One replay file as the list shows it.
struct ReplaySummary {
    QString path;
    QDateTime when;           // when the file was last written: the game's end
    int16_t difficulty = 1;   // 0 EASY, 1 NORMAL, 2 HARD
    bool finished = false;    // a footer: the game ended, its score is known
    int32_t score = 0;
    int16_t stage = 0;        // the stage it ended in (7 the ending); 0 not known
    int32_t frames = 0;       // how long it was played
};

// The replays in folder that the game can play (*.kvr regular files that
// read as replays), newest first. Others are left out.
std::vector<ReplaySummary> ListReplays(const QString& folder);

class ReplayChooser : public QDialog {
    Q_OBJECT
public:
    ReplayChooser(QWidget* parent, const QString& folder);
    // The file chosen, once accepted.
    QString Chosen() const { return chosen_; }
    QTreeWidget* List() const { return list_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void Retranslate();
    void Fill();
    void PlaySelected();
    void ChooseOther();
    QString folder_;
    QString chosen_;
    std::vector<ReplaySummary> replays_;
    QTreeWidget* list_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* other_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace kv
