#include "StartupFolders.h"

#include "AppPaths.h"
#include "FileSystem.h"
#include "PrivateFiles.h"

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

const QStringList kStagingFiles{attachedfile::stagingDatabase, QStringLiteral("排序库.edt"), QStringLiteral("临时库.edb"),
                                QStringLiteral("临时库.edt")};

} // namespace

void prepareFolders(const AppPaths &paths, const QByteArray &defaultTemplateFile)
{
    privatefiles::makeFolder(paths.attachedFolder);
    // Installations before this version made it open to every account.
    QFile::setPermissions(paths.attachedFolder, privatefiles::kFolderMode);

    for (const QString &name : {attachedfile::settings, attachedfile::personalTemplates, attachedfile::customLogo}) {
        const QString old = paths.programFolder + u'/' + name;
        if (QFile::exists(old))
            fs::moveReplacing(old, paths.attachedFolder + u'/' + name);
    }

    fs::removeFiles(inFolder(paths.programFolder, QStringList{attachedfile::frame, attachedfile::jpegScratch} + kStagingFiles));

    if (!QFile::exists(paths.personalTemplateFile()))
        privatefiles::writeAtomically(paths.personalTemplateFile(), defaultTemplateFile);
}

void removeStagingFiles(const AppPaths &paths)
{
    fs::removeFiles(inFolder(paths.attachedFolder, kStagingFiles));
}

} // namespace startup
