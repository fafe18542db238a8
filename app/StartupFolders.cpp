#include "StartupFolders.h"

#include "AppPaths.h"
#include "FileSystem.h"

#include <QDir>
#include <QFile>

namespace startup {

namespace {

QStringList inFolder(const QString &folder, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths.append(folder + u'/' + name);
    return paths;
}

const QStringList kStagingFiles{QStringLiteral("排序库.edb"), QStringLiteral("排序库.edt"),
                                QStringLiteral("临时库.edb"), QStringLiteral("临时库.edt")};

} // namespace

void prepareFolders(const AppPaths &paths, const QByteArray &defaultTemplateFile)
{
    QDir().mkpath(paths.attachedFolder);

    for (const QString &name : {QStringLiteral("set.dll"), QStringLiteral("个人模板.txt"), QStringLiteral("标志图片.bmp")}) {
        const QString old = paths.programFolder + u'/' + name;
        if (QFile::exists(old))
            fs::moveReplacing(old, paths.attachedFolder + u'/' + name);
    }

    fs::removeFiles(inFolder(paths.programFolder, QStringList{QStringLiteral("临时图片.bmp"), QStringLiteral("临时图片.jpg")}
                                                      + kStagingFiles));

    if (!QFile::exists(paths.personalTemplateFile()))
        fs::writeFileAtomically(paths.personalTemplateFile(), defaultTemplateFile);
}

void removeStagingFiles(const AppPaths &paths)
{
    fs::removeFiles(inFolder(paths.attachedFolder, kStagingFiles));
}

} // namespace startup
