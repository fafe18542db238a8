#pragma once

#include <QString>

// What the doctor is told about a workbook export, titled "提示".
namespace workbookmessages {

inline const QString kTitle = QStringLiteral("提示");
inline const QString kDialogTitle = QStringLiteral("导出EXCEL");
inline const QString kFilter = QStringLiteral("EXCEL (*.xlsx)");
inline const QString kExporting = QStringLiteral("正在导出…");

inline QString nothingFound()
{
    return QStringLiteral("数据库中没有找到符合条件的记录，不能导出。");
}

inline QString stillRunning()
{
    return QStringLiteral("正在导出EXCEL文件，请等这次导出结束后再导出。");
}

inline QString notSaved(const QString &path, const QString &reason)
{
    const QString text = QStringLiteral("EXCEL文件没有保存：%1").arg(path);
    return reason.isEmpty() ? text : text + QStringLiteral("\n（") + reason + QStringLiteral("）");
}

} // namespace workbookmessages
