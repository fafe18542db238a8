#include "TemplateFile.h"

#include "GbkText.h"

#include <QRegularExpression>

namespace {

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
    QStringList kept;
    for (const QString &name : names) {
        if (indexOfName(kept, name) < 0)
            kept.append(name);
    }
    return kept;
}

qsizetype indexOfOrgan(const QList<TemplateOrgan> &organs, const QString &name)
{
    for (qsizetype i = 0; i < organs.size(); ++i) {
        if (organs.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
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
    return to == from || to == from + (place == TemplateFile::Place::Before ? 1 : -1);
}

TemplateChange written(bool ok)
{
    return ok ? TemplateChange::Done : TemplateChange::WriteFailed;
}

} // namespace

TemplateFile::TemplateFile(const QString &path)
    : m_file(path, ProfileFile::Encoding::GbkOrUtf8)
{
}

QList<TemplateOrgan> TemplateFile::organs() const
{
    QList<TemplateOrgan> organs;
    for (const ProfileFile::Section &section : m_file.listSectionsWithKeys()) {
        if (indexOfOrgan(organs, section.name) < 0)
            organs.append({section.name, withoutRepeats(section.keys)});
    }
    return organs;
}

QStringList TemplateFile::templatesOf(const QString &organ) const
{
    return withoutRepeats(m_file.listKeys(organ));
}

TemplateTexts TemplateFile::read(const QString &organ, const QString &name) const
{
    return templatetext::fromStored(m_file.readValue(organ, name));
}

QString TemplateFile::nameFromTyped(const QString &typed)
{
    return gbk::removeSpaces(typed);
}

TemplateChange TemplateFile::save(const QString &organ, const QString &name, const TemplateTexts &texts)
{
    if (organ.isEmpty())
        return TemplateChange::EmptyOrganName;
    if (name.isEmpty())
        return TemplateChange::EmptyTemplateName;
    if (isForbiddenName(organ) || isForbiddenName(name))
        return TemplateChange::ForbiddenName;
    return written(m_file.writeValue(organ, name, templatetext::storedValue(texts)));
}

TemplateChange TemplateFile::rename(const TemplateItem &item, const QString &newName)
{
    const bool organ = item.isOrgan();
    if (newName == (organ ? item.organ : item.name))
        return TemplateChange::Unchanged;
    if (newName.isEmpty())
        return organ ? TemplateChange::EmptyOrganName : TemplateChange::EmptyTemplateName;
    if (isForbiddenName(newName))
        return TemplateChange::ForbiddenName;

    const QList<TemplateOrgan> all = organs();
    const qsizetype at = indexOfOrgan(all, item.organ);
    if (at < 0)
        return TemplateChange::Unchanged;
    if (organ) {
        const qsizetype taken = indexOfOrgan(all, newName);
        if (taken >= 0 && taken != at)
            return TemplateChange::OrganNameTaken;
        return written(m_file.renameSection(item.organ, newName));
    }
    const QStringList &siblings = all.at(at).templates;
    const qsizetype self = indexOfName(siblings, item.name);
    if (self < 0)
        return TemplateChange::Unchanged;
    const qsizetype taken = indexOfName(siblings, newName);
    if (taken >= 0 && taken != self)
        return TemplateChange::TemplateNameTaken;
    return written(m_file.renameKey(item.organ, item.name, newName));
}

TemplateChange TemplateFile::move(const TemplateItem &picked, const TemplateItem &target, Place place)
{
    if (picked.isOrgan() && !target.isOrgan())
        return TemplateChange::OrganOntoTemplate;
    if (!picked.isOrgan() && target.isOrgan())
        return TemplateChange::TemplateOntoOrgan;

    const QList<TemplateOrgan> all = organs();
    const qsizetype fromOrgan = indexOfOrgan(all, picked.organ);
    const qsizetype toOrgan = indexOfOrgan(all, target.organ);
    if (fromOrgan < 0 || toOrgan < 0)
        return TemplateChange::Unchanged;
    if (picked.isOrgan()) {
        if (isInPlace(fromOrgan, toOrgan, place))
            return TemplateChange::Unchanged;
        return written(m_file.moveSection(picked.organ, target.organ, place));
    }

    const QStringList &source = all.at(fromOrgan).templates;
    const QStringList &goal = all.at(toOrgan).templates;
    const qsizetype from = indexOfName(source, picked.name);
    const qsizetype to = indexOfName(goal, target.name);
    if (from < 0 || to < 0)
        return TemplateChange::Unchanged;
    if (fromOrgan != toOrgan) {
        if (indexOfName(goal, picked.name) >= 0)
            return TemplateChange::TemplateNameTakenByMove;
    } else if (isInPlace(from, to, place)) {
        return TemplateChange::Unchanged;
    }
    return written(m_file.moveKey(picked.organ, picked.name, target.organ, target.name, place));
}

bool TemplateFile::remove(const TemplateItem &item)
{
    return item.isOrgan() ? m_file.deleteSection(item.organ) : m_file.deleteKey(item.organ, item.name);
}
