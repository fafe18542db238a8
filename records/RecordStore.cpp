#include "RecordStore.h"

#include "DatabaseFiles.h"
#include "StoreFile.h"

#include <QFileInfo>

#include <sqlite3.h>

using namespace storefile;

namespace {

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

} // namespace

RecordStore::RecordStore(QObject *parent)
    : QObject(parent)
{
}

RecordStore::~RecordStore()
{
    m_statements.clear();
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
