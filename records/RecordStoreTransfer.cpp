// Moving records between databases: appending another database's records, and
// copying the whole database to a new file.

#include "RecordStore.h"

#include "DatabaseFiles.h"
#include "NameIndex.h"
#include "StoreFile.h"

#include <QFileInfo>

using namespace storefile;

// Copies the records of one attached database into another, shifting every id by a common offset
// so the copies come after the existing records. A target field is copied only from a non-derived
// source field of the same type, found under its own name or under its older name. Fields stored
// apart go into the pictures table through a second, parallel set of column lists.
bool RecordStore::copyRecords(sql::Connection &db, const QString &from, const QList<FieldDef> &fromFields, const QString &to,
                              const QList<FieldDef> &toFields, qint64 lastSourceId)
{
    const QHash<QString, QString> olderNames{{field::department, field::oldDepartment}, {field::address, field::oldAddress}};
    QStringList targets{kNodeId, kParentId};
    // Parent 0 marks a top-level record and stays 0; every other parent is shifted like the ids.
    // With offset 500, a source record 3 under parent 1 becomes record 503 under 501.
    QStringList sources{QStringLiteral("node_id + :offset"), QStringLiteral("CASE parent_id WHEN 0 THEN 0 ELSE parent_id + :offset END")};
    QStringList pictureTargets{kNodeId};
    QStringList pictureSources{QStringLiteral("node_id + :offset")};
    QStringList anyPicture;
    for (const FieldDef &target : toFields) {
        if (recordlayout::isDerived(target.name))
            continue;
        const FieldDef *source = findField(fromFields, target.name);
        if (!source && olderNames.contains(target.name))
            source = findField(fromFields, olderNames.value(target.name));
        if (!source || source->type != target.type || recordlayout::isDerived(source->name))
            continue;
        // anyPicture collects one test per picture column, so a row where every picture column is
        // NULL is not copied into the pictures table.
        const bool apart = storedApart(target);
        (apart ? pictureTargets : targets).append(sql::quoted(target.name));
        (apart ? pictureSources : sources).append(sql::quoted(source->name));
        if (apart)
            anyPicture.append(sql::quoted(source->name) + QStringLiteral(" IS NOT NULL"));
    }
    // Above the pictures as well: a picture whose record is gone, not yet removed,
    // must not become a copied record's.
    const qint64 offset = nextFreeId(db, to) - 1;
    // A next free id below 1 is refused. The last copied id is offset + lastSourceId, and
    // comparing against kMaxId - lastSourceId checks this without risk of the sum overflowing.
    if (offset < 0 || offset > TreeShape::kMaxId - lastSourceId)
        return false;
    sql::Statement copy(db, QStringLiteral("INSERT INTO %1.records(%2) SELECT %3 FROM %4.records ORDER BY node_id")
                                .arg(to, targets.join(u','), sources.join(u','), from));
    // The named parameter :offset is one parameter with index 1, so this single bind fills every
    // place where it appears.
    copy.bind(1, offset);
    if (!copy.run())
        return false;
    if (!anyPicture.isEmpty()) {
        // A file of an earlier layout holds its pictures in the records table.
        // Only the pictures of records: one whose record is gone stays behind.
        sql::Statement pictures(db, QStringLiteral("INSERT INTO %1.pictures(%2) SELECT %3 FROM %4.%5 WHERE (%6) "
                                                   "AND node_id IN (SELECT node_id FROM %4.records) ORDER BY node_id")
                                        .arg(to, pictureTargets.join(u','), pictureSources.join(u','), from,
                                             hasPictureTable(db, from) ? kPictures : QStringLiteral("records"),
                                             anyPicture.join(QStringLiteral(" OR "))));
        if (!pictures.bind(1, offset).run())
            return false;
    }
    // The name index is given exactly the range of copied ids; a failure here returns false like
    // the other steps, so the caller's transaction rolls back.
    return nameindex::add(db, to, toFields, offset + 1, offset + lastSourceId);
}

bool RecordStore::appendFrom(const QString &path)
{
    if (!isOpen())
        return false;
    // The file is attached under the schema name "source" so that statements can address its
    // tables; it is detached again below whatever the outcome.
    sql::Statement attach(m_db, QStringLiteral("ATTACH DATABASE ? AS source"));
    if (!attach.bind(1, dbfiles::withDefaultExtension(path)).run())
        return false;
    // The other file is outside input as much as the open one.
    TreeShape sourceShape;
    std::vector<IdRange> sourceLeftOver;
    const QString source = QStringLiteral("source");
    // The checks run in order and stop at the first failure, each relying on the ones before it;
    // any failure leaves the field list empty, which counts as failure below.
    const QList<FieldDef> sourceFields = plainSchema(m_db, source)
                                                 && pragmaNumber(m_db, QStringLiteral("source.application_id")) == kApplicationId
                                                 && readShape(m_db, source, sourceShape)
                                                 && (!hasPictureTable(m_db, source)
                                                     || picturesKeyedByRecord(m_db, source, sourceShape, sourceLeftOver))
                                             ? readLayout(m_db, source)
                                             : QList<FieldDef>();
    // All inserts run in one transaction, so a failure at any step leaves the open database as it
    // was.
    const bool ok = !sourceFields.isEmpty() && m_db.transaction([&] {
        return copyRecords(m_db, source, sourceFields, QStringLiteral("main"), m_fields, sourceShape.lastId());
    });
    // The detach comes after the transaction has ended, on success and on failure alike.
    m_db.exec(QStringLiteral("DETACH DATABASE source"));
    if (ok) {
        // aboutToReload is emitted before and reloaded after loadShape(), which reads the shape
        // back with the appended ids.
        emit aboutToReload();
        loadShape();
        emit reloaded();
    }
    return ok;
}

// Writes a compacted copy of the open database with VACUUM INTO, first to a scratch file, and only
// then replaces the target path with it.
bool RecordStore::copyTo(const QString &requestedPath) const
{
    const QString path = dbfiles::withDefaultExtension(requestedPath);
    if (!isOpen() || path.isEmpty() || (QFileInfo::exists(path) && heldElsewhere(path)))
        return false;
    const QString scratch = dbfiles::scratchFor(path);
    // VACUUM INTO needs a target that is absent or empty, so any scratch left behind by an earlier
    // attempt is removed first.
    dbfiles::remove(scratch);
    sql::Statement vacuum(m_db, QStringLiteral("VACUUM INTO ?"));
    // On any failing step the scratch file is removed, so the target path is replaced only after a
    // complete copy exists.
    if (!dbfiles::createPrivate(scratch) || !vacuum.bind(1, scratch).run() || !dbfiles::replace(scratch, path)) {
        dbfiles::remove(scratch);
        return false;
    }
    return true;
}
