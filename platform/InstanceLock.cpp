#include "InstanceLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFileName = QStringLiteral("lanxi-workstation.lock");
const QString kHomeFolder = QStringLiteral(".lanxi-workstation");

// A folder of this user's own that no other account may enter.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0;
}

// Never follows a link and never truncates, so that nothing planted at the path
// can make the lock touch another file. Non-blocking, so that a pipe put there
// cannot hang the start.
int openLockFile(const QByteArray &path)
{
    return ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
}

bool isOwnRegularFile(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace

InstanceLock::InstanceLock(const QString &folder)
    : m_path(folder + u'/' + kFileName)
{}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

InstanceLock::Outcome InstanceLock::tryLock()
{
    if (m_fd >= 0)
        return Outcome::Acquired;
    const QByteArray name = QFile::encodeName(m_path);
    int fd = openLockFile(name);
    if (fd < 0 || !isOwnRegularFile(fd)) {
        // A link, or a file another account left: only its name goes (the file it
        // names stays as it is), and a file of our own takes its place.
        if (fd >= 0)
            ::close(fd);
        ::unlink(name.constData());
        fd = openLockFile(name);
        if (fd >= 0 && !isOwnRegularFile(fd)) {
            ::close(fd);
            fd = -1;
        }
        if (fd < 0)
            return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Outcome::HeldByAnotherCopy : Outcome::Unavailable;
    }
    // A file of ours made with a wider mode (an older version, a different umask)
    // becomes private too.
    ::fchmod(fd, 0600);
    m_fd = fd;
    return Outcome::Acquired;
}

QString InstanceLock::userFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && isPrivateFolder(runtime))
        return QFile::decodeName(runtime);
    const QString folder = QDir::homePath() + u'/' + kHomeFolder;
    const QByteArray name = QFile::encodeName(folder);
    struct stat st;
    // A folder of ours left open to others by an older version is closed again;
    // chmod would follow a link, so only a real folder is touched.
    if (::mkdir(name.constData(), 0700) != 0 && ::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 0077) != 0)
        ::chmod(name.constData(), 0700);
    return folder;
}
