#include "SupportLog.h"

#include "PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace supportlog {

namespace {

struct Log
{
    std::mutex mutex;
    QString path;
    QString version;
};

Log &theLog()
{
    static Log log;
    return log;
}

// Reasons come from libraries and may run over several lines or pages.
constexpr qsizetype kMaxReason = 2000;

QString oneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text.size() > kMaxReason ? text.left(kMaxReason) + QStringLiteral("…") : text;
}

} // namespace

void start(const QString &path, const QString &version)
{
    Log &log = theLog();
    std::lock_guard lock(log.mutex);
    log.path = path;
    log.version = version;
}

void stop()
{
    start({}, {});
}

void note(const QString &what, const QString &why)
{
    Log &log = theLog();
    std::lock_guard lock(log.mutex);
    if (log.path.isEmpty())
        return;
    const QByteArray entry = QStringLiteral("%1 %2 %3: %4\n")
                                 .arg(QDateTime::currentDateTime().toString(Qt::ISODate), log.version, oneLine(what), oneLine(why))
                                 .toUtf8();
    if (QFileInfo(log.path).size() + entry.size() > kMaxBytes) {
        const QString older = olderFile(log.path);
        QFile::remove(older);
        QFile::rename(log.path, older);
    }
    privatefiles::append(log.path, entry);
}

QString olderFile(const QString &path)
{
    const QFileInfo file(path);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".1.") + file.suffix());
}

} // namespace supportlog
