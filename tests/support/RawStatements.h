#pragma once

#include <QString>

#include <sqlite3.h>

// Runs statements on the file as another program would, with none of the store's
// guards; an empty text when they all ran.
inline QString tamper(const QString &path, const QString &statements)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char *error = nullptr;
    sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, &error);
    const QString out = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    sqlite3_close(db);
    return out;
}
