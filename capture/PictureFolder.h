#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The desktop folder "超声检查图片" that receives one bitmap per grab, with its note
// "说明.txt" for the user.
namespace picturefolder {

// The folder's path on this user's desktop.
QString path();

// The note written into a new folder: 200 bytes of GBK text, no final line break.
QByteArray noteBytes();

// Creates the folder with its note when it is missing, both for the user alone (the
// pictures show patients); an existing folder is left alone, note or no note.
// False when the folder cannot be had.
bool ensure(const QString &folder);

// The picture's name for a local time: date and time of day, each number in plain
// decimal, for example "2024-3-5 9-7-30.bmp".
QString fileName(const QDateTime &time);

// The path for a picture grabbed at that time. When a file of that name is already
// there (two grabs in one second) a counter is added, "2024-3-5 9-7-30(2).bmp", so
// that no grabbed picture overwrites another.
QString freePath(const QString &folder, const QDateTime &time);

// The caption a picture shows in the list: from the path's last blank (kept) up to
// its last full stop, so " 9-7-30" for a grabbed picture. A path without a blank
// counts from its file name.
QString itemCaption(const QString &path);

} // namespace picturefolder
