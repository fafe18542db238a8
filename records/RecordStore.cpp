#include "RecordStore.h"

#include "DatabaseFiles.h"
#include "GbkText.h"
#include "OleDate.h"
#include "RecordValues.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>

namespace {

// Marks our files among SQLite databases ("LXCS"), and the storage layout version.
constexpr int kApplicationId = 0x4C584353;
constexpr int kLayoutVersion = 1;

const QString kNodeId = QStringLiteral("node_id");
const QString kParentId = QStringLiteral("parent_id");

// Files up to this size are checked page by page at opening. The check reads the
// whole file (about 5 µs a page here), which a large archive cannot afford at
// every login; there the reading of the tree's shape checks what the tree
// relies on, and SQLite refuses damaged pages when they are read.
constexpr qint64 kFullCheckBytes = qint64(64) << 20;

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

RecordStore::OpenResult failureFor(int code)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return RecordStore::OpenResult::HeldElsewhere;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_FULL: return RecordStore::OpenResult::NotWritable;
    default: return RecordStore::OpenResult::NotRecordStore;
    }
}

int pragmaNumber(const sql::Connection &db, const QString &pragma)
{
    sql::Statement s(db, QStringLiteral("PRAGMA ") + pragma);
    return s.next() ? s.integer(0) : 0;
}

// Whether another connection holds the database at the path.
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

// Whether the schema holds our two tables as plain tables and nothing that would
// run statements of the file's own: no view, no trigger, no virtual table.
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

// Reads the shape of the tree from the records of an attached database, refusing
// a table that is not in the order the store writes.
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

QSet<QString> tableColumns(const sql::Connection &db, const QString &schema)
{
    QSet<QString> columns;
    sql::Statement s(db, QStringLiteral("PRAGMA %1.table_info(records)").arg(schema));
    while (s.next())
        columns.insert(s.text(1).toLower());
    return columns;
}

// Copies every record of one attached database into another, field by field of
// the same name and type (a renamed field is found under its older name); record
// ids move up by the offset so that the copies follow the records already there.
// The source's shape must have been read without complaint.
bool copyRecords(const sql::Connection &db, const QString &from, const QList<FieldDef> &fromFields,
                 const QString &to, const QList<FieldDef> &toFields, qint64 lastSourceId)
{
    const QHash<QString, QString> olderNames{{field::department, field::oldDepartment},
                                             {field::address, field::oldAddress}};
    QStringList targets{kNodeId, kParentId};
    QStringList sources{QStringLiteral("node_id + :offset"),
                        QStringLiteral("CASE parent_id WHEN 0 THEN 0 ELSE parent_id + :offset END")};
    for (const FieldDef &target : toFields) {
        if (recordlayout::isDerived(target.name))
            continue;
        const FieldDef *source = findField(fromFields, target.name);
        if (!source && olderNames.contains(target.name))
            source = findField(fromFields, olderNames.value(target.name));
        if (!source || source->type != target.type || recordlayout::isDerived(source->name))
            continue;
        targets.append(sql::quoted(target.name));
        sources.append(sql::quoted(source->name));
    }
    sql::Statement offset(db, QStringLiteral("SELECT coalesce(max(node_id), 0) FROM %1.records").arg(to));
    if (!offset.next() || offset.int64(0) > TreeShape::kMaxId - lastSourceId)
        return false;
    sql::Statement copy(db, QStringLiteral("INSERT INTO %1.records(%2) SELECT %3 FROM %4.records ORDER BY node_id")
                                .arg(to, targets.join(u','), sources.join(u','), from));
    copy.bind(1, offset.int64(0));
    return copy.run();
}

} // namespace

RecordStore::RecordStore(QObject *parent)
    : QObject(parent)
{
}

RecordStore::~RecordStore()
{
    m_statements.clear();
}

bool RecordStore::createRecordStore(const QString &requestedPath, const QList<FieldDef> &fields)
{
    const QString path = dbfiles::withDefaultExtension(requestedPath);
    if (path.isEmpty() || fields.isEmpty())
        return false;
    QList<FieldDef> seen;
    QStringList columns{kNodeId + QStringLiteral(" INTEGER PRIMARY KEY"),
                        kParentId + QStringLiteral(" INTEGER NOT NULL DEFAULT 0")};
    for (const FieldDef &def : fields) {
        if (def.name.isEmpty() || findField(seen, def.name) || sameName(def.name, kNodeId)
            || sameName(def.name, kParentId))
            return false;
        seen.append(def);
        if (!recordlayout::isDerived(def.name))
            columns.append(sql::quoted(def.name) + u' ' + columnDeclaration(def));
    }
    if (QFileInfo::exists(path) && heldElsewhere(path))
        return false;

    const QString scratch = dbfiles::scratchFor(path);
    dbfiles::remove(scratch);
    bool ok = false;
    {
        // SQLite gives the journal files the mode of the database file.
        sql::Connection db;
        if (dbfiles::createPrivate(scratch) && db.open(scratch, false)) {
            ok = db.exec(QStringLiteral("PRAGMA synchronous=FULL; PRAGMA application_id=%1; PRAGMA user_version=%2")
                             .arg(kApplicationId)
                             .arg(kLayoutVersion))
                && db.transaction([&] {
                       if (!db.exec(QStringLiteral("CREATE TABLE field_list(ord INTEGER PRIMARY KEY, name TEXT "
                                                   "NOT NULL, type INTEGER NOT NULL, length INTEGER NOT NULL);"
                                                   "CREATE TABLE records(%1);"
                                                   "CREATE INDEX records_parent ON records(parent_id)")
                                        .arg(columns.join(u','))))
                           return false;
                       if (findField(fields, field::serial)
                           && !db.exec(QStringLiteral("CREATE INDEX records_serial ON records(%1)")
                                           .arg(sql::quoted(field::serial))))
                           return false;
                       sql::Statement add(db, QStringLiteral("INSERT INTO field_list(name, type, length) "
                                                             "VALUES(?, ?, ?)"));
                       for (const FieldDef &def : fields) {
                           add.bind(1, def.name).bind(2, int(def.type)).bind(3, def.length);
                           if (!add.run())
                               return false;
                       }
                       return true;
                   })
                && db.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        }
    }
    if (!ok || !dbfiles::replace(scratch, path)) {
        dbfiles::remove(scratch);
        return false;
    }
    return true;
}

RecordStore::OpenResult RecordStore::open(const QString &path)
{
    close();
    emit aboutToReload();
    const OpenResult result = openFile(dbfiles::withDefaultExtension(path));
    if (result != OpenResult::Opened)
        resetState();
    emit reloaded();
    return result;
}

RecordStore::OpenResult RecordStore::openFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return OpenResult::Missing;
    // SQLite takes an empty file for an empty database and would write its header
    // at the first write transaction.
    if (file.size() == 0)
        return OpenResult::NotRecordStore;
    if (!m_db.open(path, false))
        return OpenResult::NotWritable;
    // Exclusive from the first moment: another process fails at its first read.
    m_db.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    if (!m_db.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return failureFor(m_db.lastCode());
    m_db.exec(QStringLiteral("COMMIT"));
    {
        sql::Statement probe(m_db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!probe.next())
            return failureFor(m_db.lastCode());
    }
    // Nothing may be written before the file is known to be ours and whole.
    if (pragmaNumber(m_db, QStringLiteral("application_id")) != kApplicationId
        || !plainSchema(m_db, QStringLiteral("main")) || !passesQuickCheck(m_db, path) || !loadLayout()
        || !loadShape())
        return OpenResult::NotRecordStore;
    {
        sql::Statement wal(m_db, QStringLiteral("PRAGMA journal_mode=WAL"));
        if (!wal.next() || wal.text(0) != QStringLiteral("wal"))
            return OpenResult::NotWritable;
    }
    // A write now, so that a read-only file or folder shows at login and not at
    // the first archiving.
    if (!m_db.exec(QStringLiteral("PRAGMA synchronous=FULL"))
        || !m_db.transaction([&] { return m_db.exec(QStringLiteral("PRAGMA user_version=%1").arg(kLayoutVersion)); }))
        return OpenResult::NotWritable;
    m_path = path;
    return OpenResult::Opened;
}

bool RecordStore::loadLayout()
{
    m_statements.clear();
    m_fields = readLayout(m_db, QStringLiteral("main"));
    const QSet<QString> columns = tableColumns(m_db, QStringLiteral("main"));
    bool ok = !m_fields.isEmpty() && columns.contains(kNodeId) && columns.contains(kParentId);
    for (const FieldDef &def : std::as_const(m_fields)) {
        if (!recordlayout::isDerived(def.name) && !columns.contains(def.name.toLower()))
            ok = false;
    }
    if (!ok)
        m_fields.clear();
    return ok;
}

bool RecordStore::loadShape()
{
    return readShape(m_db, QStringLiteral("main"), m_shape);
}

void RecordStore::close()
{
    if (!isOpen())
        return;
    emit aboutToReload();
    resetState();
    emit reloaded();
}

void RecordStore::resetState()
{
    m_statements.clear();
    m_db.close();
    m_path.clear();
    m_fields.clear();
    m_shape.clear();
}

bool RecordStore::hasField(const QString &name) const
{
    return fieldDef(name) != nullptr;
}

const FieldDef *RecordStore::fieldDef(const QString &name) const
{
    return findField(m_fields, name);
}

QString RecordStore::column(const QString &fieldName) const
{
    const FieldDef *def = fieldDef(fieldName);
    return def && !recordlayout::isDerived(def->name) ? sql::quoted(def->name) : QString();
}

QString RecordStore::columnOrNull(const QString &fieldName) const
{
    const QString c = column(fieldName);
    return c.isEmpty() ? QStringLiteral("NULL") : c;
}

sql::Statement &RecordStore::cached(const QString &key, const QString &text) const
{
    auto &slot = m_statements[key];
    if (!slot)
        slot = std::make_unique<sql::Statement>(m_db, text);
    slot->reset();
    return *slot;
}

bool RecordStore::renameField(const QString &from, const QString &to)
{
    const FieldDef *def = fieldDef(from);
    if (!def || to.isEmpty() || (hasField(to) && !sameName(from, to)) || recordlayout::isDerived(to))
        return false;
    const QString oldName = def->name;
    if (!recordlayout::isDerived(oldName)
        && !m_db.exec(QStringLiteral("ALTER TABLE records RENAME COLUMN %1 TO %2")
                          .arg(sql::quoted(oldName), sql::quoted(to))))
        return false;
    sql::Statement rename(m_db, QStringLiteral("UPDATE field_list SET name = ? WHERE name = ?"));
    return rename.bind(1, to).bind(2, oldName).run();
}

bool RecordStore::upgradeRecordStore(const QString &stagingPath)
{
    if (!isOpen())
        return false;
    if (!needsUpgrade())
        return true;
    if (hasField(field::addressKind)) {
        // Only names changed: rename in place, in one transaction.
        const bool ok = m_db.transaction([&] {
            for (const auto &[older, current] : {std::pair{field::oldDepartment, field::department},
                                                 std::pair{field::oldAddress, field::address}}) {
                if (hasField(older) && !hasField(current) && !renameField(older, current))
                    return false;
            }
            return true;
        });
        loadLayout();
        return ok;
    }

    // New fields: build the current layout in the staging database from the
    // records of the old one, then let the staging file replace the old file in
    // one rename. Until then the old file is not touched.
    if (!createRecordStore(stagingPath))
        return false;
    sql::Statement attach(m_db, QStringLiteral("ATTACH DATABASE ? AS staging"));
    if (!attach.bind(1, stagingPath).run())
        return false;
    const bool built = m_db.exec(QStringLiteral("PRAGMA staging.journal_mode=DELETE"))
        && m_db.transaction([&] {
               return copyRecords(m_db, QStringLiteral("main"), m_fields, QStringLiteral("staging"),
                                  recordlayout::current(), m_shape.lastId());
           });
    m_db.exec(QStringLiteral("DETACH DATABASE staging"));
    if (!built)
        return false;

    const QString path = m_path;
    emit aboutToReload();
    resetState();
    const QString scratch = dbfiles::scratchFor(path);
    dbfiles::remove(scratch);
    const bool replaced = dbfiles::copyPrivate(stagingPath, scratch) && dbfiles::replace(scratch, path);
    if (!replaced)
        dbfiles::remove(scratch);
    const bool reopened = openFile(path) == OpenResult::Opened;
    if (!reopened)
        resetState();
    emit reloaded();
    return replaced && reopened;
}

int RecordStore::nextSerial() const
{
    if (!isOpen() || column(field::serial).isEmpty())
        return 1;
    sql::Statement &s = cached(QStringLiteral("nextSerial"),
                               QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM records").arg(column(field::serial)));
    const int serial = s.next() ? s.integer(0) : 1;
    s.reset();
    return serial;
}

NodeLook RecordStore::look(int position) const
{
    NodeLook out;
    if (!m_shape.contains(position))
        return out;
    sql::Statement &s = cached(QStringLiteral("look"),
                               QStringLiteral("SELECT %1, %2, %3 FROM records WHERE node_id = ?")
                                   .arg(columnOrNull(field::caption), columnOrNull(field::icon),
                                        columnOrNull(field::selectedIcon)));
    if (s.bind(1, m_shape.idAt(position)).next())
        out = {s.text(0), s.integer(1), s.integer(2)};
    s.reset();
    return out;
}

std::optional<StoredRecord> RecordStore::read(int position) const
{
    if (!m_shape.contains(position))
        return std::nullopt;
    QStringList columns;
    for (const QString &name : recordvalues::storedFields())
        columns.append(columnOrNull(name));
    sql::Statement &s = cached(QStringLiteral("read"),
                               QStringLiteral("SELECT %1 FROM records WHERE node_id = ?").arg(columns.join(u',')));
    if (!s.bind(1, m_shape.idAt(position)).next())
        return std::nullopt;
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i)
        values.append(s.value(i));
    s.reset();
    StoredRecord record = recordvalues::fromValues(values);
    record.position = position;
    record.parentPosition = m_shape.parentOf(position);
    return record;
}

QVariant RecordStore::value(int position, const QString &fieldName) const
{
    if (!m_shape.contains(position) || !hasField(fieldName))
        return {};
    if (sameName(fieldName, field::position))
        return position;
    if (sameName(fieldName, field::parentPosition))
        return m_shape.parentOf(position);
    sql::Statement s(m_db, QStringLiteral("SELECT %1 FROM records WHERE node_id = ?").arg(column(fieldName)));
    if (!s.bind(1, m_shape.idAt(position)).next())
        return {};
    const FieldDef *def = fieldDef(fieldName);
    if (def->type == FieldType::DateTime)
        return s.isNull(0) ? QVariant() : QVariant(oledate::toDateTime(s.real(0)));
    if (def->type == FieldType::Logical)
        return s.int64(0) != 0;
    return s.value(0);
}

std::optional<int> RecordStore::findNext(int from, const RecordCondition &condition) const
{
    if (!isOpen() || from >= m_shape.count())
        return std::nullopt;
    sql::Statement s(m_db, QStringLiteral("SELECT node_id FROM records WHERE node_id >= ? AND (%1) "
                                          "ORDER BY node_id LIMIT 1")
                               .arg(condition.sql));
    s.bind(1, from <= 0 ? qint64(0) : m_shape.idAt(from));
    for (int i = 0; i < condition.values.size(); ++i)
        s.bind(i + 2, condition.values.at(i));
    if (!s.next())
        return std::nullopt;
    return m_shape.positionOf(s.int64(0));
}

int RecordStore::count(const RecordCondition &condition) const
{
    if (!isOpen())
        return 0;
    sql::Statement s(m_db, QStringLiteral("SELECT count(*) FROM records WHERE %1").arg(condition.sql));
    for (int i = 0; i < condition.values.size(); ++i)
        s.bind(i + 1, condition.values.at(i));
    return s.next() ? s.integer(0) : 0;
}

RecordCondition RecordStore::childrenOf(int position) const
{
    const qint64 parentId = m_shape.contains(position) ? m_shape.idAt(position) : 0;
    return {QStringLiteral("parent_id = ?"), {parentId}};
}

QVariant RecordStore::toStored(const FieldDef &def, const QVariant &value) const
{
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::Logical: return value.toLongLong();
    case FieldType::DateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().isValid() ? QVariant(oledate::fromDateTime(value.toDateTime())) : QVariant();
        return value.isNull() ? QVariant() : QVariant(value.toDouble());
    case FieldType::Text:
        if (sameName(def.name, field::caption))
            return gbk::cutToBytes(value.toString(), field::kCaptionBytes);
        return value.toString();
    case FieldType::Memo: return value.toString();
    case FieldType::Bytes: return value.isNull() ? QVariant() : QVariant(value.toByteArray());
    }
    return {};
}

bool RecordStore::setValue(int position, const QString &fieldName, const QVariant &value)
{
    const QString c = column(fieldName);
    if (!m_shape.contains(position) || c.isEmpty())
        return false;
    sql::Statement s(m_db, QStringLiteral("UPDATE records SET %1 = ? WHERE node_id = ?").arg(c));
    if (!s.bind(1, toStored(*fieldDef(fieldName), value)).bind(2, m_shape.idAt(position)).run())
        return false;
    emit recordChanged(position);
    return true;
}

bool RecordStore::insertRecord(qint64 id, qint64 parentId, const QVariantMap &values)
{
    // The id is ours to give, never SQLite's: SQLite picks ids at random once the
    // largest is at its maximum, and the order of the ids is the order of the tree.
    if (id <= 0 || id > TreeShape::kMaxId)
        return false;
    QStringList columns{kNodeId, kParentId};
    QVariantList bound{id, parentId};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString c = column(it.key());
        if (c.isEmpty())
            continue;
        columns.append(c);
        bound.append(toStored(*fieldDef(it.key()), it.value()));
    }
    QStringList marks(columns.size(), QStringLiteral("?"));
    sql::Statement &s = cached(QStringLiteral("insert:") + columns.join(u','),
                               QStringLiteral("INSERT INTO records(%1) VALUES(%2)")
                                   .arg(columns.join(u','), marks.join(u',')));
    for (int i = 0; i < bound.size(); ++i)
        s.bind(i + 1, bound.at(i));
    return s.run();
}

int RecordStore::appendRecord(int parent, const QVariantMap &values)
{
    if (!isOpen() || !m_shape.acceptsAppendUnder(parent))
        return -1;
    const qint64 parentId = parent == TreeShape::kRoot ? 0 : m_shape.idAt(parent);
    const qint64 id = m_shape.lastId() + 1;
    if (!m_db.transaction([&] { return insertRecord(id, parentId, values); }))
        return -1;
    m_shape.append(id, parent);
    const int position = m_shape.count() - 1;
    emit recordsAppended(position, position);
    return position;
}

QList<int> RecordStore::appendExamination(const StoredRecord &examination)
{
    if (!isOpen() || !examination.time.isValid())
        return {};
    const QDate date = examination.time.date();
    const QString year = QString::number(date.year()) + QStringLiteral("年");
    const QString month = QString::number(date.month()) + QStringLiteral("月");

    int yearNode = m_shape.lastChild(TreeShape::kRoot);
    if (yearNode >= 0 && look(yearNode).caption != year)
        yearNode = -1;
    int monthNode = yearNode >= 0 ? m_shape.lastChild(yearNode) : -1;
    if (monthNode >= 0 && look(monthNode).caption != month)
        monthNode = -1;

    struct Added
    {
        qint64 id;
        int parent;
    };
    QList<Added> added;
    const int first = m_shape.count();
    auto idOf = [&](int position) {
        return position < first ? m_shape.idAt(position) : added.at(position - first).id;
    };
    const bool ok = m_db.transaction([&] {
        int serial = nextSerial();
        auto append = [&](int parent, QVariantMap values) {
            values.insert(field::serial, serial++);
            const qint64 id = (added.isEmpty() ? m_shape.lastId() : added.last().id) + 1;
            if (!insertRecord(id, parent == TreeShape::kRoot ? 0 : idOf(parent), values))
                return -1;
            added.append({id, parent});
            return first + int(added.size()) - 1;
        };
        auto folder = [&](int parent, const QString &caption) {
            return append(parent, {{field::caption, caption},
                                   {field::icon, treeicon::kClosedFolder},
                                   {field::selectedIcon, treeicon::kClosedFolder + 1}});
        };
        if (yearNode < 0 && (yearNode = folder(TreeShape::kRoot, year)) < 0)
            return false;
        if (monthNode < 0 && (monthNode = folder(yearNode, month)) < 0)
            return false;
        QVariantMap values = recordvalues::toValues(examination);
        values.remove(field::serial);
        return append(monthNode, values) >= 0;
    });
    if (!ok)
        return {};
    QList<int> positions;
    for (const Added &a : std::as_const(added)) {
        m_shape.append(a.id, a.parent);
        positions.append(m_shape.count() - 1);
    }
    emit recordsAppended(first, m_shape.count() - 1);
    return positions;
}

bool RecordStore::deleteSubtree(int position)
{
    if (!m_shape.contains(position))
        return false;
    const int end = m_shape.subtreeEnd(position);
    const int parent = m_shape.parentOf(position);
    emit subtreeAboutToBeRemoved(position, end);
    const bool ok = m_db.transaction([&] {
        sql::Statement remove(m_db, QStringLiteral("DELETE FROM records WHERE node_id BETWEEN ? AND ?"));
        if (!remove.bind(1, m_shape.idAt(position)).bind(2, m_shape.idAt(end)).run())
            return false;
        if (parent == TreeShape::kRoot)
            return true;
        QStringList sets;
        if (!column(field::icon).isEmpty())
            sets << column(field::icon) + QStringLiteral(" = %1").arg(treeicon::kClosedFolder);
        if (!column(field::selectedIcon).isEmpty())
            sets << column(field::selectedIcon) + QStringLiteral(" = %1").arg(treeicon::kClosedFolder + 1);
        if (!column(field::expanded).isEmpty())
            sets << column(field::expanded) + QStringLiteral(" = 0");
        if (sets.isEmpty())
            return true;
        sql::Statement close(m_db, QStringLiteral("UPDATE records SET %1 WHERE node_id = ?").arg(sets.join(u',')));
        return close.bind(1, m_shape.idAt(parent)).run();
    });
    if (!ok) {
        emit removalFailed();
        return false;
    }
    m_shape.removeRange(position, end);
    emit subtreeRemoved(position, end);
    return true;
}

bool RecordStore::markFolderOpen(int position, bool open)
{
    if (!m_shape.contains(position) || column(field::expanded).isEmpty())
        return false;
    const int icon = look(position).icon;
    QVariantMap values{{field::expanded, open}};
    const int from = open ? treeicon::kClosedFolder : treeicon::kOpenFolder;
    const int to = open ? treeicon::kOpenFolder : treeicon::kClosedFolder;
    if (icon == from) {
        values.insert(field::icon, to);
        values.insert(field::selectedIcon, to + 1);
    }
    QStringList sets;
    QVariantList bound;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (column(it.key()).isEmpty())
            continue;
        sets << column(it.key()) + QStringLiteral(" = ?");
        bound << toStored(*fieldDef(it.key()), it.value());
    }
    sql::Statement s(m_db, QStringLiteral("UPDATE records SET %1 WHERE node_id = ?").arg(sets.join(u',')));
    for (int i = 0; i < bound.size(); ++i)
        s.bind(i + 1, bound.at(i));
    if (!s.bind(int(bound.size()) + 1, m_shape.idAt(position)).run())
        return false;
    emit recordChanged(position);
    return true;
}

bool RecordStore::batch(const std::function<bool()> &work)
{
    if (!isOpen())
        return false;
    if (m_db.transaction(work))
        return true;
    // The changes inside were undone: the tree is read again from the file.
    emit aboutToReload();
    loadShape();
    emit reloaded();
    return false;
}

bool RecordStore::appendFrom(const QString &path)
{
    if (!isOpen())
        return false;
    sql::Statement attach(m_db, QStringLiteral("ATTACH DATABASE ? AS source"));
    if (!attach.bind(1, dbfiles::withDefaultExtension(path)).run())
        return false;
    // The other file is outside input as much as the open one.
    TreeShape sourceShape;
    const QList<FieldDef> sourceFields = plainSchema(m_db, QStringLiteral("source"))
            && pragmaNumber(m_db, QStringLiteral("source.application_id")) == kApplicationId
            && readShape(m_db, QStringLiteral("source"), sourceShape)
        ? readLayout(m_db, QStringLiteral("source"))
        : QList<FieldDef>();
    const bool ok = !sourceFields.isEmpty() && m_db.transaction([&] {
        return copyRecords(m_db, QStringLiteral("source"), sourceFields, QStringLiteral("main"), m_fields,
                           sourceShape.lastId());
    });
    m_db.exec(QStringLiteral("DETACH DATABASE source"));
    if (ok) {
        emit aboutToReload();
        loadShape();
        emit reloaded();
    }
    return ok;
}

bool RecordStore::copyTo(const QString &requestedPath) const
{
    const QString path = dbfiles::withDefaultExtension(requestedPath);
    if (!isOpen() || path.isEmpty() || (QFileInfo::exists(path) && heldElsewhere(path)))
        return false;
    const QString scratch = dbfiles::scratchFor(path);
    dbfiles::remove(scratch);
    sql::Statement vacuum(m_db, QStringLiteral("VACUUM INTO ?"));
    if (!dbfiles::createPrivate(scratch) || !vacuum.bind(1, scratch).run() || !dbfiles::replace(scratch, path)) {
        dbfiles::remove(scratch);
        return false;
    }
    return true;
}
