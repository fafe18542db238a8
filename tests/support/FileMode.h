#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The permission bits of a file or folder as the system holds them (0600, 0755 …);
// -1 when there is none.
inline int fileMode(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

// The umask most accounts run under: a file made without a mode of its own is then
// readable by every account, which is what the mode tests must rule out.
inline void useCommonUmask()
{
    ::umask(022);
}
