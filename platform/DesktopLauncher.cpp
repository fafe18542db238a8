#include "DesktopLauncher.h"

#include "FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace launcher {

namespace {

// Exec values quote a path with blanks in double quotes and escape '"', '`', '$' and '\'.
QString quoted(const QString &path)
{
    QString escaped;
    for (QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return u'"' + escaped + u'"';
}

QString firstArgument(const QString &exec)
{
    const QString text = exec.trimmed();
    if (!text.startsWith(u'"'))
        return text.section(u' ', 0, 0);
    QString out;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            out += text.at(++i);
        } else if (c == u'"') {
            break;
        } else {
            out += c;
        }
    }
    return out;
}

// The value of a key of the launcher's "[Desktop Entry]" group; "" when absent.
QString entryValue(const QString &launcherPath, const QString &key)
{
    QFile file(launcherPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString prefix = key + u'=';
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QStringLiteral("[Desktop Entry]");
        else if (inEntry && line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

bool writeLauncher(const QString &path, const QString &program, const QString &programFolder)
{
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=岚析超声工作站\n"
                                        "Exec=%1\n"
                                        "Path=%2\n"
                                        "Icon=%3\n"
                                        "Terminal=false\n"
                                        "Categories=Science;MedicalSoftware;\n")
                             .arg(quoted(program), programFolder, kIconName);
    if (!fs::writeFileAtomically(path, text.toUtf8()))
        return false;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

} // namespace

QString programOf(const QString &launcherPath)
{
    return firstArgument(entryValue(launcherPath, QStringLiteral("Exec")));
}

bool ensureOnDesktop(const QString &desktopFolder, const QString &programPath, const QString &programFolder)
{
    const QDir desktop(desktopFolder);
    const QString wanted = QFileInfo(programPath).absoluteFilePath();
    for (const QString &name : desktop.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
        const QString path = desktop.filePath(name);
        const QString target = programOf(path);
        if (target.isEmpty() || QFileInfo(target).absoluteFilePath() != wanted)
            continue;
        return !entryValue(path, QStringLiteral("Icon")).isEmpty() || writeLauncher(path, wanted, programFolder);
    }
    return writeLauncher(desktop.filePath(kFileName), wanted, programFolder);
}

} // namespace launcher
