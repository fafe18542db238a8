#pragma once

#include "RecordStore.h"

#include <QString>

#include <sqlite3.h>

// A large archive written straight into a new record database: one year, one
// month and the given number of examinations under it, without names or
// pictures, so that opening it takes a noticeable time.
namespace fixture {

inline bool writeLargeArchive(const QString &path, int examinations)
{
    if (!RecordStore::createRecordStore(path))
        return false;
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const QByteArray statements = QStringLiteral("BEGIN;"
                                                 "INSERT INTO records(node_id, parent_id, 项目名称, 图片索引, 选中图片索引) "
                                                 "VALUES(1, 0, '2024年', 4, 5), (2, 1, '1月', 4, 5);"
                                                 "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                                 "INSERT INTO records(node_id, parent_id, 项目名称, 图片索引, 选中图片索引) "
                                                 "SELECT i, 2, '1—病人', 2, 3 FROM n;"
                                                 "COMMIT")
                                      .arg(examinations + 2)
                                      .toUtf8();
    const bool ok = sqlite3_exec(db, statements.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace fixture
