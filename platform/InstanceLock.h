#pragma once

#include <QString>

// Lets one copy of the workstation run per user: an exclusive lock (flock) on a
// file in the user's own runtime folder, held until the process ends. The kernel
// releases it even after a crash, so a file left behind never blocks a restart,
// and since the folder is the user's own, another account's copy never blocks
// this one.
class InstanceLock
{
public:
    enum class Outcome {
        Acquired,
        HeldByAnotherCopy, // this user's workstation runs already
        Unavailable,       // no lock can be had here; the program runs without one
    };

    // The lock file "lanxi-workstation.lock" in the folder.
    explicit InstanceLock(const QString &folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Outcome tryLock();
    QString path() const { return m_path; }

    // The user's runtime folder ($XDG_RUNTIME_DIR) when it is a folder of the
    // user's own that nobody else may enter; otherwise a private folder in the home
    // folder, created when missing.
    static QString userFolder();

private:
    QString m_path;
    int m_fd = -1;
};
