#include "StoreFile.h"

#include "NameIndex.h"

#include <QFileInfo>
#include <QSet>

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

bool createIndexes(sql::Connection &db, const QList<FieldDef> &fields)
{
    if (!db.exec(QStringLiteral("CREATE INDEX records_parent ON records(parent_id);"
                                "CREATE INDEX records_shape ON records(node_id, parent_id)"))
        || !db.exec(nameindex::createTableSql(QStringLiteral("main"))))
        return false;
    return !findField(fields, field::serial)
           || db.exec(QStringLiteral("CREATE INDEX records_serial ON records(%1)").arg(sql::quoted(field::serial)));
}

bool hasCurrentStorage(const sql::Connection &db)
{
    sql::Statement s(db, QStringLiteral("SELECT count(*) FROM main.sqlite_schema WHERE (type = 'index' AND name = "
                                        "'records_shape') OR (type = 'table' AND name = 'name_keys')"));
    return pragmaNumber(db, QStringLiteral("user_version")) >= kLayoutVersion && s.next() && s.integer(0) == 2;
}

bool upgradeStorage(sql::Connection &db, const QList<FieldDef> &fields)
{
    // Layout 1 to 2. Whatever stands under the new names is not ours: rebuilt.
    return db.exec(QStringLiteral("DROP INDEX IF EXISTS records_shape; DROP TABLE IF EXISTS name_keys;"
                                  "CREATE INDEX records_shape ON records(node_id, parent_id)"))
           && db.exec(nameindex::createTableSql(QStringLiteral("main")))
           && nameindex::add(db, QStringLiteral("main"), fields, 1, TreeShape::kMaxId)
           && db.exec(QStringLiteral("PRAGMA user_version=%1").arg(kLayoutVersion));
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

QList<FieldDef> readCheckedLayout(const sql::Connection &db)
{
    const QList<FieldDef> fields = readLayout(db, QStringLiteral("main"));
    QSet<QString> columns;
    sql::Statement s(db, QStringLiteral("PRAGMA main.table_info(records)"));
    while (s.next())
        columns.insert(s.text(1).toLower());
    if (fields.isEmpty() || !columns.contains(kNodeId) || !columns.contains(kParentId))
        return {};
    for (const FieldDef &def : fields) {
        if (!recordlayout::isDerived(def.name) && !columns.contains(def.name.toLower()))
            return {};
    }
    return fields;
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
    sql::Statement shapeIndex(db, QStringLiteral("SELECT 1 FROM %1.sqlite_schema WHERE type = 'index' AND name = "
                                                 "'records_shape'")
                                      .arg(schema));
    if (shapeIndex.next()) {
        // The index holds both ids in record order: the shape in one pass, without
        // touching the table. The largest id bounds the number of records.
        sql::Statement last(db, QStringLiteral("SELECT coalesce(max(node_id), 0) FROM %1.records").arg(schema));
        const qint64 lastId = last.next() ? last.int64(0) : 0;
        if (lastId < 0 || lastId > TreeShape::kMaxId)
            return false;
        sql::Statement s(db, QStringLiteral("SELECT node_id, parent_id FROM %1.records INDEXED BY records_shape "
                                            "ORDER BY node_id")
                                 .arg(schema));
        TreeShape::Loader loader(shape, size_t(lastId));
        while (s.next()) {
            if (!loader.add(s.int64(0), s.int64(1))) {
                shape.clear();
                return false;
            }
        }
        if (!s.ok())
            shape.clear();
        return s.ok();
    }
    // A file of layout 1: the parent index holds both ids, in another order.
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
