#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// A local socket of the user's own beside the instance lock, through which a
// second start asks the running copy to bring its window to the front: the doctor
// who double-clicks the launcher again then sees the workstation instead of nothing.
class RaiseChannel : public QObject
{
    Q_OBJECT

public:
    // The socket "lanxi-workstation.socket" in the folder (the instance lock's).
    explicit RaiseChannel(const QString &folder, QObject *parent = nullptr);

    // In the copy that holds the instance lock: takes the requests. A socket file
    // left by a copy that crashed is replaced.
    bool listen();

    // In a second copy: asks the running copy to show itself; false when it does
    // not answer within the time.
    bool askRunningCopy(int timeoutMs = 2000) const;

    QString path() const { return m_path; }

signals:
    void raiseRequested();

private:
    QString m_path;
    QLocalServer *m_server = nullptr;
};
