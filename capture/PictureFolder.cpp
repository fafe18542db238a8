#include "PictureFolder.h"

#include "FileSystem.h"
#include "GbkText.h"
#include "PrivateFiles.h"

#include <QFileInfo>

namespace picturefolder {

QString path()
{
    return fs::desktopFolder() + QStringLiteral("/超声检查图片");
}

QByteArray noteBytes()
{
    return gbk::encode(QStringLiteral("说明：\r\n\r\n"
                                      "          软件每次截图都会保存到当前文件夹中，并显示到图片列表框中。"
                                      "文件夹中的图片发完报告完毕均可删除，有价值的图片也可保留。\r\n"
                                      "          \r\n"
                                      "          本文件夹中图片可以直接拖放到诊断图片框。"));
}

bool ensure(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!privatefiles::makeFolder(folder))
        return false;
    privatefiles::writeAtomically(folder + QStringLiteral("/说明.txt"), noteBytes());
    return true;
}

QString fileName(const QDateTime &time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    return QStringLiteral("%1-%2-%3 %4-%5-%6.bmp").arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second());
}

QString freePath(const QString &folder, const QDateTime &time)
{
    const QString name = fileName(time);
    QString candidate = folder + u'/' + name;
    const QString stem = candidate.chopped(4); // without ".bmp"
    for (int counter = 2; QFileInfo::exists(candidate); ++counter)
        candidate = stem + QStringLiteral("(%1).bmp").arg(counter);
    return candidate;
}

QString itemCaption(const QString &path)
{
    qsizetype start = path.lastIndexOf(u' ');
    if (start < 0)
        start = path.lastIndexOf(u'/') + 1;
    qsizetype end = path.lastIndexOf(u'.');
    if (end < start)
        end = path.size();
    return path.mid(start, end - start);
}

} // namespace picturefolder
