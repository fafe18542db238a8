/*
 * Edits the personal template file through ProfileFile; its sections are organs and its keys are
 * the templates under them. Every change reads the whole contents, checks names case-insensitively
 * against lists from which case-folded repeats have been dropped, edits the contents and hands
 * them to saved(). saved() writes the file and, when asked, fills the caller's list with the new
 * organ tree. Refusals return a TemplateChange before anything is written, so the file stays as it
 * was.
 */
#include "TemplateFile.h"

#include "GbkText.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Case-insensitive linear search: the position of the first match, or -1.
qsizetype indexOfName(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The first of names that compare equal without regard to case.
QStringList withoutRepeats(const QStringList &names)
{
    // Example: {"Liver", "liver", "Kidney"} gives {"Liver", "Kidney"}; the first spelling wins and
    // the order is kept.
    QStringList kept;
    kept.reserve(names.size());
    QSet<QString> seen;
    seen.reserve(names.size());
    for (const QString &name : names) {
        const QString folded = name.toCaseFolded();
        if (!seen.contains(folded)) {
            seen.insert(folded);
            kept.append(name);
        }
    }
    return kept;
}

QList<TemplateOrgan> organsOf(const ProfileFile::Contents &contents)
{
    QList<TemplateOrgan> organs;
    QSet<QString> seen;
    // An organ section repeated under another case appears once, with the first section's name and
    // keys; the keys of the later copy are not merged in.
    for (const ProfileFile::Section &section : contents.listSectionsWithKeys()) {
        const QString folded = section.name.toCaseFolded();
        if (!seen.contains(folded)) {
            seen.insert(folded);
            organs.append({section.name, withoutRepeats(section.keys)});
        }
    }
    return organs;
}

// A name must read back as itself and as the same kind of line: no "=", no
// brackets, no control characters (line breaks, tabs), and no ";" in front, which
// would make the line a comment.
bool isForbiddenName(const QString &name)
{
    static const QRegularExpression forbidden(QStringLiteral("[=\\[\\]\\p{Cc}]"));
    return name.contains(forbidden) || name.startsWith(u';');
}

// Whether a neighbour in the given direction is the target: moving there changes nothing.
bool isInPlace(qsizetype from, qsizetype to, TemplateFile::Place place)
{
    // Example with Before: moving item 3 before item 4 leaves it at 3 (to == from + 1), as does
    // dropping it on itself; with After, the no-op neighbour is item 2.
    return to == from || to == from + (place == TemplateFile::Place::Before ? 1 : -1);
}

} // namespace

TemplateFile::TemplateFile(const QString &path)
    : m_file(path, ProfileFile::Encoding::GbkOrUtf8)
{}

QList<TemplateOrgan> TemplateFile::organs() const
{
    return organsOf(m_file.read());
}

QStringList TemplateFile::templatesOf(const QString &organ) const
{
    return withoutRepeats(m_file.listKeys(organ));
}

TemplateTexts TemplateFile::read(const QString &organ, const QString &name) const
{
    return templatetext::fromStored(m_file.readValue(organ, name));
}

TemplateShown TemplateFile::shown(const TemplateItem &item) const
{
    const ProfileFile::Contents contents = m_file.read();
    // One read serves both the key list and the texts, so they come from the same contents; an
    // organ item gets only the list.
    TemplateShown shown{withoutRepeats(contents.listKeys(item.organ)), {}};
    if (!item.isOrgan())
        shown.texts = templatetext::fromStored(contents.readValue(item.organ, item.name));
    return shown;
}

QString TemplateFile::nameFromTyped(const QString &typed)
{
    return gbk::removeSpaces(typed);
}

// after is filled from the contents just saved rather than by reading the file again, and only on
// success; a null after skips it.
TemplateChange TemplateFile::saved(const ProfileFile::Contents &contents, QList<TemplateOrgan> *after)
{
    if (!m_file.save(contents))
        return TemplateChange::WriteFailed;
    if (after)
        *after = organsOf(contents);
    return TemplateChange::Done;
}

TemplateChange TemplateFile::save(const QString &organ, const QString &name, const TemplateTexts &texts, QList<TemplateOrgan> *after)
{
    if (organ.isEmpty())
        return TemplateChange::EmptyOrganName;
    if (name.isEmpty())
        return TemplateChange::EmptyTemplateName;
    if (isForbiddenName(organ) || isForbiddenName(name))
        return TemplateChange::ForbiddenName;
    ProfileFile::Contents contents = m_file.read();
    // A write that the contents refuse is also reported as a forbidden name.
    if (!contents.writeValue(organ, name, templatetext::storedValue(texts)))
        return TemplateChange::ForbiddenName;
    return saved(contents, after);
}

TemplateChange TemplateFile::rename(const TemplateItem &item, const QString &newName, QList<TemplateOrgan> *after)
{
    const bool organ = item.isOrgan();
    // The comparison is case-sensitive, so a rename that changes only the case goes on to the
    // checks below and is saved.
    if (newName == (organ ? item.organ : item.name))
        return TemplateChange::Unchanged;
    if (newName.isEmpty())
        return organ ? TemplateChange::EmptyOrganName : TemplateChange::EmptyTemplateName;
    if (isForbiddenName(newName))
        return TemplateChange::ForbiddenName;

    ProfileFile::Contents contents = m_file.read();
    const QStringList organs = withoutRepeats(contents.listSections());
    const qsizetype at = indexOfName(organs, item.organ);
    // An item no longer in the file counts as nothing to change rather than as an error.
    if (at < 0)
        return TemplateChange::Unchanged;
    if (organ) {
        const qsizetype taken = indexOfName(organs, newName);
        // taken == at means the new name differs from the old one only in case, which is allowed.
        if (taken >= 0 && taken != at)
            return TemplateChange::OrganNameTaken;
        contents.renameSection(item.organ, newName);
    } else {
        const QStringList siblings = withoutRepeats(contents.listKeys(item.organ));
        const qsizetype self = indexOfName(siblings, item.name);
        if (self < 0)
            return TemplateChange::Unchanged;
        const qsizetype taken = indexOfName(siblings, newName);
        if (taken >= 0 && taken != self)
            return TemplateChange::TemplateNameTaken;
        contents.renameKey(item.organ, item.name, newName);
    }
    return saved(contents, after);
}

TemplateChange TemplateFile::move(const TemplateItem &picked, const TemplateItem &target, Place place, QList<TemplateOrgan> *after)
{
    if (picked.isOrgan() && !target.isOrgan())
        return TemplateChange::OrganOntoTemplate;
    if (!picked.isOrgan() && target.isOrgan())
        return TemplateChange::TemplateOntoOrgan;

    ProfileFile::Contents contents = m_file.read();
    const QStringList organs = withoutRepeats(contents.listSections());
    const qsizetype fromOrgan = indexOfName(organs, picked.organ);
    const qsizetype toOrgan = indexOfName(organs, target.organ);
    if (fromOrgan < 0 || toOrgan < 0)
        return TemplateChange::Unchanged;
    if (picked.isOrgan()) {
        if (isInPlace(fromOrgan, toOrgan, place))
            return TemplateChange::Unchanged;
        contents.moveSection(picked.organ, target.organ, place);
        return saved(contents, after);
    }

    const QStringList source = withoutRepeats(contents.listKeys(picked.organ));
    // Within one organ, the source list doubles as the target list, so the keys are not listed
    // twice.
    const QStringList goal = fromOrgan == toOrgan ? source : withoutRepeats(contents.listKeys(target.organ));
    const qsizetype from = indexOfName(source, picked.name);
    const qsizetype to = indexOfName(goal, target.name);
    if (from < 0 || to < 0)
        return TemplateChange::Unchanged;
    if (fromOrgan != toOrgan) {
        // Across organs, the picked name must not already exist in the target organ; within one
        // organ, only a move that changes nothing is refused.
        if (indexOfName(goal, picked.name) >= 0)
            return TemplateChange::TemplateNameTakenByMove;
    } else if (isInPlace(from, to, place)) {
        return TemplateChange::Unchanged;
    }
    contents.moveKey(picked.organ, picked.name, target.organ, target.name, place);
    return saved(contents, after);
}

bool TemplateFile::remove(const TemplateItem &item, QList<TemplateOrgan> *after)
{
    ProfileFile::Contents contents = m_file.read();
    if (item.isOrgan())
        contents.deleteSection(item.organ);
    else
        contents.deleteKey(item.organ, item.name);
    // The item is not looked up first, so the result reflects only whether saving succeeded.
    return saved(contents, after) == TemplateChange::Done;
}
