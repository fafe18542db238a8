#include "Settings.h"

#include "GbkText.h"
#include "SettingsFile.h"

namespace {

// Reads one edge of the capture region and writes it back when it had to be corrected.
int readCorrected(SettingsFile &file, const SettingKey &key, int (*correct)(int))
{
    const int stored = file.readNumber(key);
    const int value = correct(stored);
    if (value != stored)
        file.writeNumber(key, value);
    return value;
}

} // namespace

Settings Settings::load(SettingsFile &file)
{
    namespace k = settingkeys;
    Settings s;
    s.departmentList = file.listKeys(k::departmentsSection);
    s.doctorList = gbk::splitList(file.read(k::doctors));
    s.passwordHash = file.read(k::password);
    s.databasePath = file.read(k::databasePath);
    s.addressKind = file.read(k::addressKind);
    s.inputFontSize = file.readNumber(k::inputFontSize);
    if (s.inputFontSize == 0)
        s.inputFontSize = 10;
    s.reportTitle = file.read(k::reportTitle);
    if (s.reportTitle.isEmpty())
        s.reportTitle = defaultReportTitle();
    s.paperIsA4 = file.read(k::paper) == QStringLiteral("1");
    s.colourReport = file.read(k::reportKind).isEmpty();

    const int left = readCorrected(file, k::regionLeft, [](int v) { return std::max(v, 0); });
    const int width = readCorrected(file, k::regionWidth, [](int v) { return std::min(v, measuredsize::kVideoLabel.width()); });
    const int top = readCorrected(file, k::regionTop, [](int v) { return std::max(v, 0); });
    const int height = readCorrected(file, k::regionHeight, [](int v) { return std::min(v, measuredsize::kVideoLabel.height()); });
    s.captureRegion = QRect(left, top, width, height);

    s.videoBoxMode = !file.read(k::captureMode).isEmpty();
    s.templateButtonMode = file.read(k::templateButton);
    s.logoMode = file.read(k::logoMode);
    s.logoChoice = file.read(k::logoChoice);
    s.customLogoState = file.read(k::customLogoState);
    return s;
}

const QList<int> &Settings::inputFontSizes()
{
    static const QList<int> sizes{9, 10, 11, 12, 14};
    return sizes;
}

QString Settings::displayedDatabasePath(const QString &stored)
{
    if (stored.contains(QStringLiteral(".edb"), Qt::CaseInsensitive))
        return stored;
    return stored + QStringLiteral(".edb");
}
