// A profile file of any content: reading never fails, and a write of a valid name
// reads back as written, leaving the file readable; an invalid name changes nothing.
#include "FuzzInput.h"
#include "ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir *folder;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// What a value reads back as: one line, without blanks at its ends.
QString storedValue(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && (value[begin] == u' ' || value[begin] == u'\t'))
        ++begin;
    while (end > begin && (value[end - 1] == u' ' || value[end - 1] == u'\t'))
        --end;
    return value.mid(begin, end - begin);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startQtForFuzzing(argc, argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    // The first line names a section, a key and a value, separated by tabs; the rest
    // is the file. A name the mutation breaks is as welcome as a valid one.
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QList<QByteArray> names = (lineEnd < 0 ? QByteArray() : bytes.left(lineEnd)).split('\t');
    const QString section = QString::fromUtf8(names.value(0));
    const QString key = QString::fromUtf8(names.value(1));
    const QString value = QString::fromUtf8(names.value(2));

    const QString path = folder->filePath(QStringLiteral("set.dll"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes.mid(lineEnd + 1));
    }
    ProfileFile profile(path);
    for (const QString &name : profile.listSections())
        profile.listKeys(name);
    profile.readValue(section, key);

    const QByteArray before = contentOf(path);
    const bool valid = ProfileFile::isValidSectionName(section) && ProfileFile::isValidKeyName(key);
    const bool written = profile.writeValue(section, key, value);
    check(written == valid);
    if (!valid) {
        check(contentOf(path) == before);
        return 0;
    }
    check(profile.readValue(section, key, QStringLiteral("absent")) == storedValue(value));
    check(profile.listKeys(section).contains(key, Qt::CaseInsensitive));
    return 0;
}
