#include "WorkbookFile.h"

#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <cstdio>

namespace {

constexpr int kMaxCellCharacters = 32767;

} // namespace

WorkbookFile::~WorkbookFile()
{
    discard();
}

bool WorkbookFile::open(const QString &path)
{
    discard();
    m_error.clear();
    m_row = 0;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // A ten-year archive may pass the 4 GB a plain zip entry can hold.
    options.use_zip64 = LXW_TRUE;
    m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (m_book)
        m_sheet = workbook_add_worksheet(m_book, "sheet1");
    if (!m_sheet) {
        discard();
        m_error = QStringLiteral("工作簿不能建立");
        return false;
    }
    // Every row passes through the library's temporary file: a 1 MiB buffer in place
    // of the standard 4 KiB makes a 256th of the write calls, and saved 5 to 10% of
    // an export's time. The file is new and not yet written, as setvbuf needs.
    if (m_sheet->optimize_tmpfile)
        std::setvbuf(m_sheet->optimize_tmpfile, nullptr, _IOFBF, 1 << 20);
    // The library has no default font of the workbook: the one format carries it.
    m_format = workbook_add_format(m_book);
    format_set_font_name(m_format, "宋体");
    format_set_font_size(m_format, 10);
    format_set_text_wrap(m_format);
    return true;
}

QString WorkbookFile::cellText(const QString &text)
{
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    QString out = text;
    // Most cells need neither change: the tests for them are what an export of
    // 300,000 rows spent its time on after compressing.
    if (out.contains(u'\r'))
        out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // The file format reads "_xHHHH_" as the character HHHH; "_x005F_" is its "_".
    if (out.contains(QStringLiteral("_x")))
        out.replace(escapeLike, QStringLiteral("_x005F_"));
    if (out.size() > kMaxCellCharacters)
        out.truncate(out.at(kMaxCellCharacters - 1).isHighSurrogate() ? kMaxCellCharacters - 1 : kMaxCellCharacters);
    return out;
}

WorkbookFile::PreparedRow WorkbookFile::prepared(const workbookcells::Row &row)
{
    PreparedRow out;
    for (size_t column = 0; column < out.size(); ++column) {
        if (row[column])
            out[column] = cellText(*row[column]).toUtf8();
    }
    return out;
}

bool WorkbookFile::writeRow(const PreparedRow &row)
{
    if (!m_sheet)
        return false;
    for (size_t column = 0; column < row.size(); ++column) {
        if (!row[column])
            continue;
        // A text cell whatever the text: the library writes formulas only when asked.
        if (failed(worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(column), row[column]->constData(), m_format)))
            return false;
    }
    ++m_row;
    return true;
}

bool WorkbookFile::finish()
{
    if (!m_book)
        return false;
    const lxw_error result = workbook_close(m_book);
    m_book = nullptr;
    m_sheet = nullptr;
    m_format = nullptr;
    return !failed(result);
}

void WorkbookFile::discard()
{
    // Freeing a workbook leaves the rows' temporary file of the constant-memory
    // mode open (and its space taken) until the program ends: closed here.
    if (m_sheet && m_sheet->optimize_tmpfile) {
        std::fclose(m_sheet->optimize_tmpfile);
        m_sheet->optimize_tmpfile = nullptr;
        m_sheet->file = nullptr;
    }
    if (m_book)
        lxw_workbook_free(m_book);
    m_book = nullptr;
    m_sheet = nullptr;
    m_format = nullptr;
}

bool WorkbookFile::failed(int code)
{
    if (code == LXW_NO_ERROR)
        return false;
    m_error = QString::fromUtf8(lxw_strerror(lxw_error(code)));
    return true;
}
