#pragma once

#include "ProfileFile.h"
#include "TemplateChange.h"
#include "TemplateText.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TemplateOrgan
{
    QString name;
    QStringList templates; // in file order
};

// What the window shows of an item: its organ's templates and, for a template,
// its texts.
struct TemplateShown
{
    QStringList templates;
    TemplateTexts texts;
};

// An item of the template tree: an organ, or one of its templates.
struct TemplateItem
{
    QString organ;
    QString name; // the template's name; empty for the organ itself

    bool isOrgan() const { return name.isEmpty(); }
};

// The doctor's personal template file "个人模板.txt": a GBK profile file with one
// section per organ and one key per template, whose value holds the template's two
// texts. Nothing is cached: every question reads the file, and every change reads
// it once and replaces it once, touching only the lines concerned, so the file keeps
// every other template byte for byte. A change can hand back the organs as the file
// holds them afterwards, from that same reading.
//
// An organ, or a template of one organ, whose name the file holds twice (letters
// compared without regard to case) is listed once, as the first of them; that is
// the one read and changed, and the later ones stay in the file as they are.
class TemplateFile
{
public:
    using Place = ProfileFile::Place;

    explicit TemplateFile(const QString &path);

    // The organs in file order, each with its templates, from one reading.
    QList<TemplateOrgan> organs() const;
    QStringList templatesOf(const QString &organ) const;
    // The texts of a template; empty for one the file does not hold.
    TemplateTexts read(const QString &organ, const QString &name) const;
    // The templates of the item's organ and the item's texts, from one reading.
    TemplateShown shown(const TemplateItem &item) const;

    // The names as the doctor typed them lose all their spaces.
    static QString nameFromTyped(const QString &typed);

    // Writes a template under its organ, creating either when new, overwriting an
    // existing one. The names are taken as they are (spaces already removed).
    // Each change below that is made fills `after`, when given, with the organs as
    // the file then holds them.
    TemplateChange save(const QString &organ, const QString &name, const TemplateTexts &texts, QList<TemplateOrgan> *after = nullptr);
    // Renames an organ or a template; the new name is taken as it is. A name that
    // is empty, holds what the file's syntax takes, or is a sibling's is refused.
    TemplateChange rename(const TemplateItem &item, const QString &newName, QList<TemplateOrgan> *after = nullptr);
    // Moves a template before or after another template, of its organ or of another,
    // or an organ with all its templates before or after another organ. A move onto
    // itself or onto the place it already has changes nothing; a move between the
    // two kinds, or one that would give an organ two templates of one name, is refused.
    TemplateChange move(const TemplateItem &picked, const TemplateItem &target, Place place, QList<TemplateOrgan> *after = nullptr);
    // Deletes an organ with all its templates, or one template. False when the file
    // could not be written.
    bool remove(const TemplateItem &item, QList<TemplateOrgan> *after = nullptr);

private:
    // Writes a changed reading back and tells what it now holds.
    TemplateChange saved(const ProfileFile::Contents &contents, QList<TemplateOrgan> *after);

    ProfileFile m_file;
};
