#pragma once

#include <QString>

// What failed and why, for support: a small log in the attached folder that the
// user sends along when asking for help. Only what failed, the reason the library
// or the system gave and the program's version go in; never a patient's name, a
// report's text or a picture. Any thread may write. A file that would grow past
// kMaxBytes becomes the older file, and a new one is begun, so the two never hold
// much more than twice that.
namespace supportlog {

inline constexpr qint64 kMaxBytes = 256 * 1024;

// Begins writing to the file, each entry stamped with the version. Before this and
// after stop(), entries go nowhere.
void start(const QString &path, const QString &version);
void stop();

// Notes a failure: `what` names the work that failed ("database open", "video
// source", "print job", "export"), `why` gives the reason as it was reported.
void note(const QString &what, const QString &why);

// The file that keeps the entries from before the current file began.
QString olderFile(const QString &path);

} // namespace supportlog
