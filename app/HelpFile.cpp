#include "HelpFile.h"

#include "FileSystem.h"
#include "HelpFileDigest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

// The MD5 digest of the file at the path in lowercase hexadecimal; empty when it
// cannot be read.
QString digestOf(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

QString carriedPath()
{
    return QStringLiteral(":/help/") + HelpFile::kFileName;
}

} // namespace

HelpFile::HelpFile(const QString &programFolder)
    : m_path(programFolder + u'/' + kFileName)
{}

bool HelpFile::ensurePresent() const
{
    // A file of another size is another file; only one of the carried size is read.
    const bool sameSize = QFileInfo(m_path).size() == QFileInfo(carriedPath()).size();
    if (sameSize && digestOf(m_path) == carriedDigest())
        return true;
    return fs::writeFileAtomically(m_path, carried());
}

std::shared_ptr<const ChmArchive> HelpFile::pages() const
{
    if (!m_pages)
        m_pages = std::make_shared<const ChmArchive>(ChmArchive::fromBytes(carried()));
    return m_pages;
}

QByteArray HelpFile::carried()
{
    QFile file(carriedPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString HelpFile::carriedDigest()
{
    return QString::fromLatin1(kHelpFileDigest);
}
