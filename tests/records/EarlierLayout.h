#pragma once

#include "RawStatements.h"

#include <QString>

// Lays a record file of the current layout out as the earlier layouts did: the
// picture as the last column of the records table, and for layout 1 without the
// shape and name indexes. An empty text when that worked, else SQLite's message.
inline QString toEarlierLayout(const QString &path, int version)
{
    QString statements = QStringLiteral("BEGIN; ALTER TABLE records ADD COLUMN \"图象\" BLOB;"
                                        "UPDATE records SET \"图象\" = (SELECT \"图象\" FROM pictures p "
                                        "WHERE p.node_id = records.node_id); DROP TABLE pictures;");
    if (version == 1)
        statements += QStringLiteral("DROP INDEX records_shape; DROP TABLE name_keys;");
    statements += QStringLiteral("PRAGMA user_version=%1; COMMIT; VACUUM").arg(version);
    return tamper(path, statements);
}
