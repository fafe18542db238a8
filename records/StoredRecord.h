#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One record of the record database with its 25 fields, typed. Blank fields are
// 0, false, empty text, an invalid date-time and no bytes.
struct StoredRecord
{
    int serial = 0;
    int position = -1;
    int parentPosition = -1;
    int icon = 0;
    int selectedIcon = 0;
    bool expanded = false;
    bool cut = false;
    bool temporary = false;
    QString copyIndex;
    QString copyParent;
    QString caption;
    QString name;
    int sex = 0;
    int ageUnit = 0;
    QString age;
    int addressKind = 0;
    QString address;
    QString department;
    QString findings;
    QString impression;
    QString remarks;
    QString referringDoctor;
    QString examiningDoctor;
    QDateTime time;
    QByteArray picture;

    bool operator==(const StoredRecord &) const = default;
};

// What the record tree shows of a node.
struct NodeLook
{
    QString caption;
    int icon = 0;
    int selectedIcon = 0;
};
