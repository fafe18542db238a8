#pragma once

#include "ChmArchive.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The compiled help file of the reference and help pages. The program carries it
// and keeps a copy of it beside the program file, "岚析超声工作站使用帮助.chm",
// which any help viewer can open too. The pages shown are read from the carried
// file itself: the copy beside the program may be replaced or changed by others at
// any moment, and the reader is never handed a file that changes under it.
class HelpFile
{
public:
    static inline const QString kFileName = QStringLiteral("岚析超声工作站使用帮助.chm");

    explicit HelpFile(const QString &programFolder);

    // The copy beside the program.
    QString path() const { return m_path; }

    // Makes sure the copy beside the program is the carried file: writes the carried
    // file there (through a temporary file that then replaces it) when the copy is
    // missing or differs from it. Tells whether the copy is the carried file now.
    bool ensurePresent() const;

    // The pages of the carried file; opened at the first call and shared after it.
    // They do not depend on the copy beside the program, so a program folder nobody
    // may write in still has its help.
    std::shared_ptr<const ChmArchive> pages() const;

    // The carried file and its MD5 digest, 32 lowercase hexadecimal digits, worked
    // out when the program was built.
    static QByteArray carried();
    static QString carriedDigest();

private:
    QString m_path;
    mutable std::shared_ptr<const ChmArchive> m_pages;
};
