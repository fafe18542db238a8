#pragma once

#include <QByteArray>
#include <QString>

// Files the doctor exports onto the desktop, named after the patient: the name
// with its blanks removed, then the smallest number not yet taken, then the
// suffix ("张三1.jpg", "张三2.jpg", …). Nothing existing is ever overwritten.
namespace desktopexport {

// The name as a file name of its own: a name can hold no folder ("/"), start no
// hidden file (".") and hold no control character; each becomes "_".
QString safeName(const QString &patientName);

struct Written
{
    QString path;  // the file written
    QString error; // why nothing was written; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Writes the bytes into the folder under the numbered name. Empty bytes write
// nothing: a picture that could not be made leaves no file behind.
Written writeNumbered(const QString &folder, const QString &patientName, const QString &suffix, const QByteArray &bytes);

} // namespace desktopexport
