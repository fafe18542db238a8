#include "DatabaseFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace dbfiles {

namespace {

bool sync(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

QString withDefaultExtension(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".EDB");
}

QStringList companions(const QString &path)
{
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

void remove(const QString &path)
{
    QFile::remove(path);
    for (const QString &companion : companions(path))
        QFile::remove(companion);
}

bool replace(const QString &finishedFile, const QString &target)
{
    if (!sync(finishedFile, O_RDONLY))
        return false;
    for (const QString &companion : companions(target))
        QFile::remove(companion);
    if (std::rename(QFile::encodeName(finishedFile).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    sync(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

QString scratchFor(const QString &target)
{
    return target + QStringLiteral(".new");
}

} // namespace dbfiles
