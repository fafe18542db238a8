#pragma once

#include "shared/MeasuredSizes.h"

#include <QRect>
#include <QString>
#include <QStringList>

class SettingsFile;

// The in-memory mirror of the settings file, read once at start-up. After that the
// mirror is the working value; whoever changes a setting updates both.
struct Settings
{
    QString reportTitle;
    bool paperIsA4 = false;
    bool colourReport = true;
    int inputFontSize = 10;
    QRect captureRegion{QPoint(0, 0), measuredsize::kVideoLabel};
    bool videoBoxMode = false;
    QString templateButtonMode;
    QStringList doctorList;
    QStringList departmentList;
    QString passwordHash;       // "" = no password
    QString databasePath;       // as stored; "" = none chosen yet
    QString addressKind;        // "0" to "4" as stored
    QString logoMode;           // "默认", "自选" or "不显"
    QString logoChoice;
    QString customLogoState;

    // Reads every key with its default. The capture region is corrected into the
    // video picture and a corrected value is written back at once.
    static Settings load(SettingsFile &file);

    bool hasPassword() const { return !passwordHash.isEmpty(); }

    // The input font sizes offered, in the order of the items that choose them
    // (the settings page's list and the report boxes' menu).
    static const QList<int> &inputFontSizes();

    // The database path as the login page shows it: ".edb" appended unless the
    // text already holds it somewhere (any case).
    static QString displayedDatabasePath(const QString &stored);

    static QString defaultReportTitle() { return QStringLiteral("XX医院超声影像报告单"); }
};
