#include "StoreFile.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace storefile {

namespace {

// Files up to this size are checked page by page at opening. The check reads the
// whole file (about 5 µs a page here), which a large archive cannot afford at
// every login; there the reading of the tree's shape checks what the tree
// relies on, and SQLite refuses damaged pages when they are read.
constexpr qint64 kFullCheckBytes = qint64(64) << 20;

bool knownType(int code)
{
    switch (FieldType(code)) {
    case FieldType::Integer:
    case FieldType::Logical:
    case FieldType::DateTime:
    case FieldType::Text:
    case FieldType::Bytes:
    case FieldType::Memo: return true;
    }
    return false;
}

} // namespace

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const FieldDef *findField(const QList<FieldDef> &fields, const QString &name)
{
    for (const FieldDef &def : fields) {
        if (sameName(def.name, name))
            return &def;
    }
    return nullptr;
}

QString columnDeclaration(const FieldDef &def)
{
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::Logical: return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case FieldType::DateTime: return QStringLiteral("REAL");
    case FieldType::Text:
    case FieldType::Memo: return QStringLiteral("TEXT NOT NULL DEFAULT ''");
    case FieldType::Bytes: return QStringLiteral("BLOB");
    }
    return {};
}

int pragmaNumber(const sql::Connection &db, const QString &pragma)
{
    sql::Statement s(db, QStringLiteral("PRAGMA ") + pragma);
    return s.next() ? s.integer(0) : 0;
}

bool heldElsewhere(const QString &path)
{
    sql::Connection db;
    if (!db.open(path, false))
        return false;
    db.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    if (db.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
        db.exec(QStringLiteral("COMMIT"));
        return false;
    }
    const int code = db.lastCode() & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

QList<FieldDef> readLayout(const sql::Connection &db, const QString &schema)
{
    QList<FieldDef> fields;
    sql::Statement s(db, QStringLiteral("SELECT name, type, length FROM %1.field_list ORDER BY ord").arg(schema));
    while (s.next()) {
        if (!knownType(s.integer(1)) || s.text(0).isEmpty() || findField(fields, s.text(0)))
            return {};
        fields.append({s.text(0), FieldType(s.integer(1)), s.integer(2)});
    }
    return s.ok() ? fields : QList<FieldDef>();
}

QSet<QString> tableColumns(const sql::Connection &db, const QString &schema)
{
    QSet<QString> columns;
    sql::Statement s(db, QStringLiteral("PRAGMA %1.table_info(records)").arg(schema));
    while (s.next())
        columns.insert(s.text(1).toLower());
    return columns;
}

bool plainSchema(const sql::Connection &db, const QString &schema)
{
    sql::Statement s(db, QStringLiteral("SELECT type, name, sql FROM %1.sqlite_schema").arg(schema));
    int tables = 0;
    while (s.next()) {
        const QString type = s.text(0);
        if (type == QStringLiteral("view") || type == QStringLiteral("trigger"))
            return false;
        const QString name = s.text(1);
        if (name.compare(QStringLiteral("records"), Qt::CaseInsensitive) == 0
            || name.compare(QStringLiteral("field_list"), Qt::CaseInsensitive) == 0) {
            if (type != QStringLiteral("table") || !s.text(2).startsWith(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive))
                return false;
            ++tables;
        }
    }
    return s.ok() && tables == 2;
}

bool passesQuickCheck(const sql::Connection &db, const QString &path)
{
    if (QFileInfo(path).size() > kFullCheckBytes)
        return true;
    sql::Statement check(db, QStringLiteral("PRAGMA quick_check(1)"));
    return check.next() && check.text(0) == QStringLiteral("ok");
}

bool readShape(const sql::Connection &db, const QString &schema, TreeShape &shape)
{
    // The parent index holds both ids: reading it is far cheaper than the table.
    sql::Statement s(db, QStringLiteral("SELECT node_id, parent_id FROM %1.records INDEXED BY records_parent").arg(schema));
    std::vector<std::pair<qint64, qint64>> links;
    while (s.next())
        links.emplace_back(s.int64(0), s.int64(1));
    if (!s.ok())
        return false;
    std::sort(links.begin(), links.end());
    TreeShape::Loader loader(shape, links.size());
    for (const auto &[id, parentId] : links) {
        if (!loader.add(id, parentId)) {
            shape.clear();
            return false;
        }
    }
    return true;
}

} // namespace storefile
