#pragma once

#include <QString>

// Lets one copy of the workstation run at a time: an exclusive lock on a file in
// the temporary folder, held until the process ends (the kernel releases it even
// after a crash, so a stale file never blocks a restart).
class InstanceLock
{
public:
    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // False when another process holds the lock.
    bool tryLock();

    static QString defaultPath();

private:
    QString m_path;
    int m_fd = -1;
};
