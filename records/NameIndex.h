#pragma once

#include "RecordFields.h"
#include "Sqlite.h"
#include "TreeShape.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

// The index that finds records by a patient's or a doctor's name, or by any part
// of one, without reading the records: for every name, each of its suffixes (cut
// to eight characters) with the record's id. A name contains a text when one of
// its suffixes starts with it, so a lookup is a range of keys.
//
// The keys are grouped by blocks of consecutive ids, so that the keys of a deleted
// month or year lie together and their removal touches few pages whatever the
// size of the archive; a lookup visits each block.
namespace nameindex {

// The fields the index covers; the numbers are stored.
enum class NameField {
    Patient = 1,         // "姓名"
    ReferringDoctor = 2, // "送检医师"
    ExaminingDoctor = 3, // "检查医师"
};

QString createTableSql(const QString &schema);

// Whether the index covers the field of that name.
bool covers(const QString &fieldName);

// The statement that adds the keys of the records with ids ?1..?2, for the name
// fields the layout has; empty when it has none.
QString addSql(const QString &schema, const QList<FieldDef> &fields);
// The statement that removes the keys of the records with ids ?1..?2.
QString removeSql();

bool add(const sql::Connection &db, const QString &schema, const QList<FieldDef> &fields, qint64 first, qint64 last);

// The statement that hands the ids of the records whose field holds the text
// to a sql::RowSink bound to parameter `sinkParameter`, one value a row, with
// the values to bind from ?1 on; none for an empty text.
struct Lookup
{
    QString sql;
    QVariantList values;
    int sinkParameter = 0;
};
std::optional<Lookup> lookup(NameField field, const QString &text, bool whole, const QString &blocks);
// The blocks of keys the records of the shape can have, as lookup() takes them:
// only those, so that a file numbering its records far apart costs no more.
QString blocksOf(const TreeShape &shape);

// The positions of the records whose field holds the text: anywhere in it, or
// as the whole name. Ascending; none for an empty text. The text is compared as
// it is (case and width count).
std::vector<int> positionsWith(const sql::Connection &db, const TreeShape &shape, NameField field, const QString &text, bool whole);
// How many they are.
int countWith(const sql::Connection &db, const TreeShape &shape, NameField field, const QString &text, bool whole);

} // namespace nameindex
