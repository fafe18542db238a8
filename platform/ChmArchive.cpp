#include "ChmArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <chm_lib.h>

#include <utility>

ChmArchive::ChmArchive(const QString &path)
    : m_file(chm_open(QFile::encodeName(path).constData()))
{}

ChmArchive ChmArchive::fromBytes(const QByteArray &bytes)
{
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/lanxi-help-XXXXXX.chm"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return {};
    // chmlib holds its own descriptor of the file, so the name can go at once.
    return ChmArchive(copy.fileName());
}

ChmArchive::~ChmArchive()
{
    if (m_file)
        chm_close(m_file);
}

ChmArchive::ChmArchive(ChmArchive &&other) noexcept
    : m_file(std::exchange(other.m_file, nullptr))
{}

ChmArchive &ChmArchive::operator=(ChmArchive &&other) noexcept
{
    std::swap(m_file, other.m_file);
    return *this;
}

std::optional<QByteArray> ChmArchive::read(const QString &path) const
{
    const QByteArray name = path.toUtf8();
    if (!m_file || name.size() > CHM_MAX_PATHLEN)
        return std::nullopt;
    chmUnitInfo unit{};
    if (chm_resolve_object(m_file, name.constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    QByteArray bytes(qsizetype(unit.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(m_file, &unit, reinterpret_cast<unsigned char *>(bytes.data()), 0, LONGINT64(unit.length));
    if (got != LONGINT64(unit.length))
        return std::nullopt;
    return bytes;
}

QStringList ChmArchive::files() const
{
    QStringList paths;
    if (!m_file)
        return paths;
    const auto collect = [](chmFile *, chmUnitInfo *unit, void *context) -> int {
        static_cast<QStringList *>(context)->append(QString::fromUtf8(unit->path));
        return CHM_ENUMERATOR_CONTINUE;
    };
    chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collect, &paths);
    return paths;
}
