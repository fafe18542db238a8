#pragma once

#include <QString>

// The fixed folders and working files of the workstation, set once at start-up.
struct AppPaths
{
    QString programFolder;  // the folder that holds the program file
    QString attachedFolder; // programFolder + "/工作站附属文件"

    static AppPaths forProgramFolder(const QString &programFolder);

    QString settingsFile() const { return file(QStringLiteral("set.dll")); }
    QString frameFile() const { return file(QStringLiteral("临时图片.bmp")); }
    QString jpegScratchFile() const { return file(QStringLiteral("临时图片.jpg")); }
    QString stagingDatabase() const { return file(QStringLiteral("排序库.edb")); }
    QString personalTemplateFile() const { return file(QStringLiteral("个人模板.txt")); }
    QString customLogoFile() const { return file(QStringLiteral("标志图片.bmp")); }

private:
    QString file(const QString &name) const { return attachedFolder + u'/' + name; }
};
