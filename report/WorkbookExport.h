#pragma once

#include "ExaminationSelection.h"

#include <QString>

#include <atomic>

// "导出此人" and "导出全员": the selected examinations written as a workbook, one
// row each under the headings. The workbook is written into a temporary file in
// the chosen folder and takes the chosen name only when it is whole: a failed or
// cancelled export leaves no file, and an existing file keeps its content until
// the new one replaces it.
namespace workbookexport {

// Shared with the thread that shows the progress: examinations found (-1 until
// counted), rows written, and the request to stop.
struct Progress
{
    std::atomic_int found{-1};
    std::atomic_int written{0};
    std::atomic_bool cancel{false};
};

struct Outcome
{
    enum class Result { Written, NothingFound, Cancelled, Failed };
    Result result = Result::Failed;
    int rows = 0;   // examinations written
    QString reason; // why it failed
};

// The department filter as the department box gives it: none for "所有科" or an
// empty box, else the text without blanks.
QString departmentFilter(const QString &boxText);
// The sex code of "导出此人" from the shown record's sex: 1 男, 2 女, else 0.
int sexCode(const QString &shownSex);
// The file name the save dialog gave, with ".xlsx" added unless it ends so.
QString withWorkbookSuffix(const QString &path);

// Writes the workbook; runs on any thread. With nothing selected no file is made.
Outcome write(const ExaminationSelection &selection, const QString &path, Progress &progress);

} // namespace workbookexport
