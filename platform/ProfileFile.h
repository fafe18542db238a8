#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A GBK profile ("INI") file with the rules of the Windows profile functions:
// section and key names compare without regard to case, the first of duplicate
// sections or keys is the one read and written, names and values are trimmed of
// blanks, a value ends at the line break, and a key line without "=" is listed
// but reads as missing. The file is parsed afresh on every call, so it always
// answers what is on disk.
//
// Unlike the Windows functions, nothing is ever cut to a buffer size, and a write
// replaces the file atomically (a crash mid-write leaves the old file whole) while
// keeping every other line byte for byte, even lines that are not valid GBK.
class ProfileFile
{
public:
    explicit ProfileFile(QString path);

    const QString &path() const { return m_path; }

    QString readValue(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Refuses, writing nothing, a section or key name that could not be read back
    // as itself (see isValidSectionName, isValidKeyName). A line break in the value
    // becomes a blank.
    bool writeValue(const QString &section, const QString &key, const QString &value);
    QStringList listKeys(const QString &section) const;
    QStringList listSections() const;
    bool hasSection(const QString &section) const;
    bool deleteKey(const QString &section, const QString &key);
    bool deleteSection(const QString &section);

    // Whether a name can be written and read back as itself: not empty, without a
    // line break, without blanks at either end (they are trimmed on reading), and
    // nothing the file's own syntax takes: "]" in a section name; in a key name "=",
    // or "[" or ";" at its start (a section or a comment). Windows that take names
    // from the user ask this before writing.
    static bool isValidSectionName(const QString &name);
    static bool isValidKeyName(const QString &name);

    // The leading decimal number of a text (an optional sign, then digits); 0 when none.
    static int leadingNumber(const QString &text);

private:
    enum class Kind { Other, Section, Key };
    struct Line
    {
        QByteArray raw;
        Kind kind = Kind::Other;
        QString name;   // section or key name, decoded and trimmed
        QString value;  // key value, decoded and trimmed
        bool hasValue = false;
    };
    struct SectionSpan
    {
        qsizetype header = -1; // index of the "[name]" line, -1 when absent
        qsizetype end = -1;    // one past the last line belonging to the section
    };

    QList<Line> load() const;
    bool save(const QList<Line> &lines) const;
    static SectionSpan findSection(const QList<Line> &lines, const QString &section);
    static qsizetype findKey(const QList<Line> &lines, const SectionSpan &span, const QString &key);
    static QByteArray keyLine(const QString &key, const QString &value);

    QString m_path;
};
