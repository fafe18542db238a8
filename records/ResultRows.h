#pragma once

#include <QHash>
#include <QString>

#include <span>
#include <vector>

class RecordStore;

namespace search {

// What a result row shows of its record.
struct ResultRow
{
    QString text;    // the patient's name, or the caption of a year or month
    QString sexText; // "男", "女" or empty
    int icon = 0;    // of the record tree: 0 male, 2 other patient, 4 folder
    QString path;    // captions from the year down, joined by "\"
};

// Reads result rows from the store and the tree's shape when they are shown, so
// that a search finding most of the archive reads only the rows seen. The
// captions of the few years and months above them are read once each.
class ResultRows
{
public:
    explicit ResultRows(const RecordStore &store);

    // The rows of the records with these ids, in the order of the ids given; a
    // default row for an id no record has.
    std::vector<ResultRow> read(std::span<const qint64> ids);
    // The folder captions read so far are forgotten: after records were removed
    // (a new folder may take the id of one removed) or another file was opened.
    void forgetFolders();

private:
    ResultRow rowOf(int position, const QVariantList &values);
    QString pathOf(int position, const QString &caption);
    const QString &folderPathOf(int position);

    const RecordStore &m_store;
    // The path of each folder above the rows, by id, with the separator after it.
    QHash<qint64, QString> m_folderPaths;
};

} // namespace search
