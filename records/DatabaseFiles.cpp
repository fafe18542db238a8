#include "DatabaseFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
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

bool createPrivate(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // The mode given to open() passes through the umask; this one does not.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool copyPrivate(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly) || !createPrivate(to))
        return false;
    QFile target(to);
    bool ok = target.open(QIODevice::WriteOnly);
    while (ok && !source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        ok = !block.isEmpty() && target.write(block) == block.size();
    }
    ok = ok && target.flush();
    target.close();
    if (!ok)
        QFile::remove(to);
    return ok;
}

} // namespace dbfiles
