#include "AppPaths.h"

#include <QDir>

AppPaths AppPaths::forProgramFolder(const QString &programFolder)
{
    AppPaths paths;
    paths.programFolder = QDir::cleanPath(programFolder);
    paths.attachedFolder = paths.programFolder + QStringLiteral("/工作站附属文件");
    return paths;
}
