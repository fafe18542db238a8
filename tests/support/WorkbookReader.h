#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// Reads an exported workbook back with openpyxl, as a spreadsheet program would
// show it ("_xHHHH_" in a text is the character HHHH, as Excel reads it).
namespace workbookreader {

struct Sheet
{
    QStringList sheetNames;
    // Row by row; an unwritten cell (or a blank one) is a null value.
    QList<QList<QJsonValue>> rows;
    // Every cell written with a value: anything but a text cell in 宋体 10 with
    // wrapping on, as "row,column: what".
    QStringList offFormat;
    QString error;
};

inline Sheet read(const QString &path)
{
    static const char *script = R"(
import json, re, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
unescape = lambda t: re.sub(r'_x([0-9A-Fa-f]{4})_', lambda m: chr(int(m.group(1), 16)), t)
rows, off = [], []
for r, row in enumerate(sheet.iter_rows()):
    values = []
    for c, cell in enumerate(row):
        value = cell.value
        if value is not None:
            if cell.data_type != 's' or cell.font.name != '宋体' or cell.font.sz != 10 or not cell.alignment.wrap_text:
                off.append('%d,%d: %s %s %s %s' % (r, c, cell.data_type, cell.font.name, cell.font.sz, cell.alignment.wrap_text))
            value = unescape(value) if isinstance(value, str) else value
        values.append(value)
    rows.append(values)
print(json.dumps({'sheets': book.sheetnames, 'rows': rows, 'off': off}, ensure_ascii=False))
)";
    Sheet out;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        out.error = QString::fromUtf8(python.readAllStandardError());
        return out;
    }
    const QJsonObject json = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (const QJsonValue &name : json.value(QStringLiteral("sheets")).toArray())
        out.sheetNames << name.toString();
    for (const QJsonValue &row : json.value(QStringLiteral("rows")).toArray()) {
        QList<QJsonValue> values;
        for (const QJsonValue &value : row.toArray())
            values << value;
        // Trailing unwritten cells are not there at all.
        while (!values.isEmpty() && values.back().isNull())
            values.removeLast();
        out.rows << values;
    }
    for (const QJsonValue &line : json.value(QStringLiteral("off")).toArray())
        out.offFormat << line.toString();
    return out;
}

} // namespace workbookreader
