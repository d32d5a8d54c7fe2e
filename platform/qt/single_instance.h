// One copy of the game per user: the first copy listens on a local socket;
// a later one finds it there, asks it to come to the front and ends, so two
// copies never share kavrin.ini or the sound device.
#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

namespace kv {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the socket's name or full path (see DefaultName).
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The user's socket: korvane.sock in $XDG_RUNTIME_DIR (one per login
    // session and user), else a name of the user's own in the temporary folder.
    static QString DefaultName();
    // True when another copy runs: it has been asked to come to the front
    // and this copy should end. False: this copy is the one, and listens.
    bool HandOff();

signals:
    // A later copy asked this one to come to the front.
    void raiseRequested();

private:
    bool TellRunningCopy();
    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace kv
