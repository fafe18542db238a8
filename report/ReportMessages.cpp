#include "ReportMessages.h"

namespace reportmessages {

namespace {

QString withReason(const QString &text, const QString &reason)
{
    return reason.isEmpty() ? text : text + QStringLiteral("\n（") + reason + QStringLiteral("）");
}

} // namespace

QString printFailed(const printqueue::Outcome &outcome)
{
    using Result = printqueue::Outcome::Result;
    switch (outcome.result) {
    case Result::Queued: return {};
    case Result::NoPrinter:
        return withReason(QStringLiteral("没有可用的默认打印机，报告没有打印。请在系统的打印机设置中指定默认打印机后再打印。"),
                          outcome.reason);
    case Result::PrinterStopped:
        return withReason(QStringLiteral("打印机“%1”已停止，报告没有打印。请检查打印机并恢复后再打印。").arg(outcome.printer),
                          outcome.reason);
    case Result::JobRefused:
        return withReason(QStringLiteral("打印机“%1”不接受打印任务，报告没有打印。").arg(outcome.printer), outcome.reason);
    }
    return {};
}

QString nothingShown()
{
    return QStringLiteral("没有显示检查记录，没有可打印的报告。请先在记录树中选中一次检查。");
}

QString pdfNotSaved(const QString &path, const QString &reason)
{
    return withReason(QStringLiteral("PDF文件没有保存：%1").arg(path), reason);
}

QString pictureNotExported(const QString &reason)
{
    return withReason(QStringLiteral("报告图片没有导出到桌面。"), reason);
}

} // namespace reportmessages
