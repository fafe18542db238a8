#pragma once

#include <QString>
#include <QStringList>

// Files that make up one record database on disk: the main file and the journal
// files SQLite keeps beside it while it is open or after a crash.
namespace dbfiles {

// A path whose file name has no extension gets ".EDB", as the database facility
// has always done.
QString withDefaultExtension(const QString &path);

// The journal files that belong to a database file.
QStringList companions(const QString &path);

// Removes the database file and its companions; absent files are no error.
void remove(const QString &path);

// Moves a finished file over the target so that a crash leaves either the old
// target or the new one: the file is flushed, renamed, and the rename flushed.
// Stale journal files of the old target are removed first, since they would
// otherwise be played back onto the new file.
bool replace(const QString &finishedFile, const QString &target);

// A working file beside the target for building its replacement.
QString scratchFor(const QString &target);

// Creates a new empty file that only its owner may read and write (0600, whatever
// the process's umask), for a database to be built in; false when a file is there.
bool createPrivate(const QString &path);

// Copies a finished database file into a new private file.
bool copyPrivate(const QString &from, const QString &to);

} // namespace dbfiles
