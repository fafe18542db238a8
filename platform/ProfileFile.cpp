#include "ProfileFile.h"

#include "GbkText.h"
#include "PrivateFiles.h"

#include <QFile>

#include <limits>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray trimmed(const QByteArray &bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlank(bytes.at(begin)))
        ++begin;
    while (end > begin && isBlank(bytes.at(end - 1)))
        --end;
    return bytes.mid(begin, end - begin);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Names end at a line break and lose their end blanks on reading.
bool isPlainName(const QString &name)
{
    const auto isBlankChar = [](QChar c) { return c == u' ' || c == u'\t'; };
    return !name.isEmpty() && !name.contains(u'\r') && !name.contains(u'\n') && !isBlankChar(name.front())
        && !isBlankChar(name.back());
}

// A value must stay on its line, or it would break the file.
QString oneLine(const QString &text)
{
    QString out = text;
    out.replace(QChar(u'\r'), QChar(u' '));
    out.replace(QChar(u'\n'), QChar(u' '));
    return out;
}

} // namespace

ProfileFile::ProfileFile(QString path)
    : m_path(std::move(path))
{
}

QList<ProfileFile::Line> ProfileFile::load() const
{
    QList<Line> lines;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray bytes = file.readAll();
    const QList<QByteArray> raws = bytes.split('\n');
    lines.reserve(raws.size());
    for (qsizetype i = 0; i < raws.size(); ++i) {
        QByteArray raw = raws.at(i);
        if (raw.endsWith('\r'))
            raw.chop(1);
        // The split leaves an empty piece after a final line break.
        if (i == raws.size() - 1 && raw.isEmpty())
            break;
        Line line;
        line.raw = raw;
        const QByteArray text = trimmed(raw);
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            line.kind = Kind::Section;
            line.name = gbk::decode(trimmed(text.mid(1, close < 0 ? -1 : close - 1)));
        } else if (!text.isEmpty() && !text.startsWith(';')) {
            const qsizetype equals = text.indexOf('=');
            line.kind = Kind::Key;
            line.name = gbk::decode(trimmed(equals < 0 ? text : text.left(equals)));
            if (equals >= 0) {
                line.value = gbk::decode(trimmed(text.mid(equals + 1)));
                line.hasValue = true;
            }
            if (line.name.isEmpty())
                line.kind = Kind::Other;
        }
        lines.append(line);
    }
    return lines;
}

bool ProfileFile::save(const QList<Line> &lines) const
{
    QByteArray bytes;
    for (const Line &line : lines) {
        bytes += line.raw;
        bytes += "\r\n";
    }
    return privatefiles::writeAtomically(m_path, bytes);
}

ProfileFile::SectionSpan ProfileFile::findSection(const QList<Line> &lines, const QString &section)
{
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).kind != Kind::Section)
            continue;
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (sameName(lines.at(i).name, section))
            span.header = i;
    }
    if (span.header >= 0)
        span.end = lines.size();
    return span;
}

qsizetype ProfileFile::findKey(const QList<Line> &lines, const SectionSpan &span, const QString &key)
{
    if (span.header < 0)
        return -1;
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        if (lines.at(i).kind == Kind::Key && sameName(lines.at(i).name, key))
            return i;
    }
    return -1;
}

QByteArray ProfileFile::keyLine(const QString &key, const QString &value)
{
    return gbk::encode(key) + '=' + gbk::encode(oneLine(value));
}

QString ProfileFile::readValue(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QList<Line> lines = load();
    const qsizetype at = findKey(lines, findSection(lines, section), key);
    if (at < 0 || !lines.at(at).hasValue)
        return defaultValue;
    return lines.at(at).value;
}

bool ProfileFile::isValidSectionName(const QString &name)
{
    return isPlainName(name) && !name.contains(u']');
}

bool ProfileFile::isValidKeyName(const QString &name)
{
    return isPlainName(name) && !name.contains(u'=') && !name.startsWith(u'[') && !name.startsWith(u';');
}

bool ProfileFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    if (!isValidSectionName(section) || !isValidKeyName(key))
        return false;
    QList<Line> lines = load();
    const SectionSpan span = findSection(lines, section);
    Line line;
    line.kind = Kind::Key;
    line.name = key;
    line.value = value;
    line.hasValue = true;
    line.raw = keyLine(key, value);
    if (span.header < 0) {
        Line header;
        header.kind = Kind::Section;
        header.name = section;
        header.raw = '[' + gbk::encode(section) + ']';
        lines.append(header);
        lines.append(line);
        return save(lines);
    }
    const qsizetype at = findKey(lines, span, key);
    if (at >= 0) {
        // Keep the stored spelling of the name, as the Windows writer does.
        line.raw = keyLine(lines.at(at).name, value);
        lines[at] = line;
        return save(lines);
    }
    // New keys go after the section's last non-blank line, before any blank lines
    // that separate it from the next section.
    qsizetype insertAt = span.end;
    while (insertAt > span.header + 1 && trimmed(lines.at(insertAt - 1).raw).isEmpty())
        --insertAt;
    lines.insert(insertAt, line);
    return save(lines);
}

QStringList ProfileFile::listKeys(const QString &section) const
{
    const QList<Line> lines = load();
    const SectionSpan span = findSection(lines, section);
    QStringList keys;
    if (span.header < 0)
        return keys;
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        if (lines.at(i).kind == Kind::Key)
            keys.append(lines.at(i).name);
    }
    return keys;
}

QStringList ProfileFile::listSections() const
{
    QStringList sections;
    for (const Line &line : load()) {
        if (line.kind == Kind::Section && !line.name.isEmpty())
            sections.append(line.name);
    }
    return sections;
}

bool ProfileFile::hasSection(const QString &section) const
{
    return findSection(load(), section).header >= 0;
}

bool ProfileFile::deleteKey(const QString &section, const QString &key)
{
    QList<Line> lines = load();
    const qsizetype at = findKey(lines, findSection(lines, section), key);
    if (at < 0)
        return true;
    lines.removeAt(at);
    return save(lines);
}

bool ProfileFile::deleteSection(const QString &section)
{
    QList<Line> lines = load();
    const SectionSpan span = findSection(lines, section);
    if (span.header < 0)
        return true;
    lines.remove(span.header, span.end - span.header);
    return save(lines);
}

int ProfileFile::leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    long long number = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        number = number * 10 + (text.at(i).unicode() - u'0');
        if (number > std::numeric_limits<int>::max())
            number = std::numeric_limits<int>::max();
    }
    return int(negative ? -number : number);
}
