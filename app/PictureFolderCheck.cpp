#include "PictureFolderCheck.h"

#include <cmath>

namespace picturefoldercheck {

bool isDue(const QTime &now)
{
    return now.hour() <= 9;
}

bool isTooLarge(qint64 bytes)
{
    const double megabytes = std::round(double(bytes) / 1048576.0 * 10.0) / 10.0;
    return megabytes >= 150.0;
}

QString warning()
{
    return QStringLiteral("电脑桌面“超声检查图片”文件夹中图片过多，建议闲暇时手动清理。\r\n"
                          "删除此文件夹中的图片不影响数据库已记录的报告单图片。");
}

} // namespace picturefoldercheck
