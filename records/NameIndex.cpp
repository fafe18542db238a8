#include "NameIndex.h"

#include "FoundRecords.h"
#include "StoreFile.h"

#include <sqlite3.h>

#include <algorithm>

namespace nameindex {

namespace {

// Ids per block: a month of a busy department fits in one, a year in a few.
constexpr int kBlockBits = 13;
constexpr int kKeyCharacters = 8;

struct IndexedField
{
    NameField number;
    const QString &name;
};

const IndexedField kFields[] = {
    {NameField::Patient, field::name},
    {NameField::ReferringDoctor, field::referringDoctor},
    {NameField::ExaminingDoctor, field::examiningDoctor},
};

QString columnOf(NameField number)
{
    for (const IndexedField &f : kFields) {
        if (f.number == number)
            return sql::quoted(f.name);
    }
    return {};
}

} // namespace

QString createTableSql(const QString &schema)
{
    return QStringLiteral("CREATE TABLE %1.name_keys(block INTEGER NOT NULL, field INTEGER NOT NULL, key TEXT NOT NULL, "
                          "node_id INTEGER NOT NULL, start INTEGER NOT NULL, "
                          "PRIMARY KEY(block, field, key, node_id, start)) WITHOUT ROWID")
        .arg(schema);
}

bool covers(const QString &fieldName)
{
    for (const IndexedField &f : kFields) {
        if (storefile::sameName(f.name, fieldName))
            return true;
    }
    return false;
}

QString addSql(const QString &schema, const QList<FieldDef> &fields)
{
    QStringList names;
    for (const IndexedField &f : kFields) {
        const FieldDef *def = storefile::findField(fields, f.name);
        if (!def || def->type != FieldType::Text)
            continue;
        names << QStringLiteral("SELECT node_id, %1 AS field, %2 AS v FROM %3.records "
                                "WHERE node_id BETWEEN ?1 AND ?2 AND %2 <> ''")
                     .arg(int(f.number))
                     .arg(sql::quoted(def->name), schema);
    }
    if (names.isEmpty())
        return {};
    // Every suffix of every name, by the position where it starts (from 1).
    return QStringLiteral("INSERT INTO %1.name_keys(block, field, key, node_id, start) "
                          "WITH RECURSIVE suffix(node_id, field, v, i) AS ("
                          "SELECT node_id, field, v, 1 FROM (%2) "
                          "UNION ALL SELECT node_id, field, v, i + 1 FROM suffix WHERE i < length(v)) "
                          "SELECT node_id >> %3, field, substr(v, i, %4), node_id, i FROM suffix")
        .arg(schema, names.join(QStringLiteral(" UNION ALL ")))
        .arg(kBlockBits)
        .arg(kKeyCharacters);
}

QString removeSql()
{
    return QStringLiteral("DELETE FROM name_keys WHERE block BETWEEN ?1 >> %1 AND ?2 >> %1 AND node_id BETWEEN ?1 AND ?2").arg(kBlockBits);
}

bool add(const sql::Connection &db, const QString &schema, const QList<FieldDef> &fields, qint64 first, qint64 last)
{
    const QString text = addSql(schema, fields);
    if (text.isEmpty())
        return true;
    sql::Statement s(db, text);
    return s.bind(1, first).bind(2, last).run();
}

QString blocksOf(const TreeShape &shape)
{
    QStringList blocks;
    for (int position = 0; position < shape.count();) {
        const qint64 block = shape.idAt(position) >> kBlockBits;
        blocks << QString::number(block);
        position = shape.firstPositionFrom((block + 1) << kBlockBits);
    }
    return u'[' + blocks.join(u',') + u']';
}

std::optional<Lookup> lookup(NameField field, const QString &text, bool whole, const QString &blocks)
{
    const QList<uint> characters = text.toUcs4();
    if (characters.isEmpty())
        return std::nullopt;
    const QString key = QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()),
                                          std::min<qsizetype>(characters.size(), kKeyCharacters));
    // A key cut to its length says no more than its beginning: the record decides.
    const bool cut = characters.size() > kKeyCharacters || (whole && characters.size() == kKeyCharacters);
    const QString column = columnOf(field);
    Lookup out;
    out.sql = QStringLiteral("SELECT lanxi_each_row(?6, k.node_id) FROM json_each(?1) AS blocks CROSS JOIN name_keys k ");
    if (cut)
        out.sql += QStringLiteral("JOIN records r ON r.node_id = k.node_id AND %1 ")
                       .arg(whole ? QStringLiteral("r.%1 = ?4").arg(column) : QStringLiteral("instr(r.%1, ?4) > 0").arg(column));
    out.sql += QStringLiteral("WHERE k.block = blocks.value AND k.field = ?2 AND ");
    // The keys that start with the text lie from the text up to the text
    // followed by a byte no UTF-8 text holds. The sink is the last parameter,
    // so that every value binds even where the statement leaves it unused.
    out.values = {blocks, int(field), key, cut ? QVariant(text) : QVariant(), key.toUtf8() + '\xFF'};
    out.sinkParameter = 6;
    out.sql += whole ? QStringLiteral("k.key = ?3 AND k.start = 1") : QStringLiteral("k.key >= ?3 AND k.key < CAST(?5 AS TEXT)");
    return out;
}

namespace {

// A name holding the text twice comes twice, and the rows come block by block,
// within a block by key.
class Gathering : public sql::RowSink
{
public:
    explicit Gathering(const TreeShape &shape)
        : found(shape)
    {}
    bool take(int, sqlite3_value **values) override
    {
        // What is no number is no record's id either.
        if (sqlite3_value_type(values[0]) == SQLITE_INTEGER)
            found.addId(sqlite3_value_int64(values[0]));
        return true;
    }
    FoundRecords found;
};

std::optional<FoundRecords> gather(const sql::Connection &db, const TreeShape &shape, NameField field, const QString &text, bool whole)
{
    const std::optional<Lookup> query = lookup(field, text, whole, blocksOf(shape));
    if (!query)
        return std::nullopt;
    Gathering gathering(shape);
    sql::Statement s(db, query->sql);
    for (int i = 0; i < query->values.size(); ++i)
        s.bind(i + 1, query->values.at(i));
    s.bind(query->sinkParameter, gathering);
    if (!s.next())
        return std::nullopt;
    gathering.found.finish();
    return std::move(gathering.found);
}

} // namespace

std::vector<int> positionsWith(const sql::Connection &db, const TreeShape &shape, NameField field, const QString &text, bool whole)
{
    const std::optional<FoundRecords> found = gather(db, shape, field, text, whole);
    return found ? found->positions() : std::vector<int>();
}

int countWith(const sql::Connection &db, const TreeShape &shape, NameField field, const QString &text, bool whole)
{
    const std::optional<FoundRecords> found = gather(db, shape, field, text, whole);
    return found ? found->count() : 0;
}

} // namespace nameindex
