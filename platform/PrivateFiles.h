#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

class QIODevice;

// The program's own files hold patient data and the login password's hash: the
// settings and template files, the logo, the working pictures and the log in the
// attached folder, and the grabbed pictures. They are readable by the user alone
// from the moment they exist. The mode is given as each file or folder is made,
// not through the process's umask, which would also reach what the user exports
// (workbooks, PDF, report pictures on the desktop): those keep the user's default.
namespace privatefiles {

inline constexpr QFile::Permissions kFileMode = QFile::ReadOwner | QFile::WriteOwner;
inline constexpr QFile::Permissions kFolderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Makes the folder for the user alone, its missing parents with the default mode.
// A folder that already exists keeps its mode. False when there is no folder.
bool makeFolder(const QString &path);

// Writes the file from its start, readable by the user alone even when it was not
// before: `fill` writes the content and says whether it succeeded. A file whose
// content could not be written whole is removed. On failure `why`, when given,
// says what the system reported.
bool write(const QString &path, const std::function<bool(QIODevice &)> &fill, QString *why = nullptr);

// Writes a new file beside the target and puts it in the target's place, so that
// a reader, or a second writer on another thread, only ever meets a whole file;
// unlike writeAtomically it does not wait for the disk, for working files that a
// crash may lose. Readable by the user alone.
bool replace(const QString &path, const std::function<bool(QIODevice &)> &fill);

// Adds the bytes at the file's end, making the file when it is missing; the file
// is readable by the user alone even when it was not before.
bool append(const QString &path, const QByteArray &bytes);

// Writes the bytes through a temporary file that replaces the target, so that a
// crash mid-write leaves either the old file or the new one; the new one is
// readable by the user alone.
bool writeAtomically(const QString &path, const QByteArray &bytes);

} // namespace privatefiles
