#pragma once

#include "WorkbookCells.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An .xlsx workbook with the one sheet "sheet1", written row after row with
// libxlsxwriter in its constant-memory mode: a row goes to disk as the next one
// starts, so the memory used does not grow with the number of rows. Every cell
// is a text cell (never a formula, whatever it starts with) in one format: 宋体
// 10 points with wrapping on.
class WorkbookFile
{
public:
    WorkbookFile() = default;
    ~WorkbookFile();
    WorkbookFile(const WorkbookFile &) = delete;
    WorkbookFile &operator=(const WorkbookFile &) = delete;

    // Starts the workbook; the file at the path is written only by finish().
    bool open(const QString &path);
    // A row's cells as the workbook holds them (cellText) in UTF-8, made on any
    // thread; a cell without a value stays unwritten.
    using PreparedRow = std::array<std::optional<QByteArray>, workbookcells::kColumns>;
    static PreparedRow prepared(const workbookcells::Row &row);

    // The next row, from row 0.
    bool writeRow(const PreparedRow &row);
    bool writeRow(const workbookcells::Row &row) { return writeRow(prepared(row)); }
    // Writes the file. Either way the workbook is gone afterwards.
    bool finish();
    // Drops the workbook without writing the file.
    void discard();

    // Why the last step failed, in the library's words.
    QString error() const { return m_error; }

    // The text as a cell holds it: line breaks as the cell's own ("\n"), a text
    // that looks like the file format's escape of a character ("_x0041_") kept
    // as it is, at most the 32,767 characters a cell can hold.
    static QString cellText(const QString &text);

private:
    bool failed(int code);

    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_format = nullptr;
    int m_row = 0;
    QString m_error;
};
