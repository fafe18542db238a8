#include "ProfileFile.h"

#include "GbkText.h"
#include "PrivateFiles.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace {

template <typename Char>
bool isBlank(Char c)
{
    return c == Char(' ') || c == Char('\t');
}

// Without the blanks at either end, as names and values are read.
template <typename Text>
Text trimmed(const Text &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Names end at a line break and lose their end blanks on reading.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'\r') && !name.contains(u'\n') && !isBlank(name.front())
        && !isBlank(name.back());
}

constexpr const char *kGbkCodec = "GB18030";
const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");

// Whether a file without a byte-order mark is UTF-8: it must decode as UTF-8, and
// most of what it holds beyond ASCII must be wide characters (Chinese, full-width
// punctuation, symbols). GBK text that happens to be valid UTF-8 decodes mostly
// into two-byte characters (Latin, Greek, Cyrillic), which tells it apart.
bool looksLikeUtf8(const QByteArray &bytes)
{
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    qsizetype wide = 0;
    qsizetype narrow = 0;
    for (QChar c : text) {
        if (c.unicode() >= 0x2000)
            ++wide;
        else if (c.unicode() >= 0x80)
            ++narrow;
    }
    return wide > narrow;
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

ProfileFile::ProfileFile(QString path, Encoding accepted)
    : m_path(std::move(path))
    , m_accepted(accepted)
{
}

ProfileFile::Document ProfileFile::load() const
{
    Document document;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return document;
    QByteArray bytes = file.readAll();
    if (m_accepted == Encoding::GbkOrUtf8) {
        if (bytes.startsWith(kUtf8ByteOrderMark)) {
            document.utf8 = true;
            document.byteOrderMark = kUtf8ByteOrderMark;
            bytes.remove(0, document.byteOrderMark.size());
        } else {
            document.utf8 = looksLikeUtf8(bytes);
        }
    }
    // Names are decoded as the file is read; values only when one is asked for.
    QStringDecoder decoder = document.utf8 ? QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
                                           : QStringDecoder(kGbkCodec, QStringDecoder::Flag::Stateless);
    const auto decode = [&decoder](QByteArrayView text) -> QString { return decoder.decode(text); };

    QList<Line> &lines = document.lines;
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
        // Blanks, "=", "[" and ";" are never a byte of a longer GBK or UTF-8 character.
        const QByteArrayView text = trimmed(QByteArrayView(line.raw));
        if (text.startsWith('[')) {
            // A "]" byte can end a GBK character, so the bracket is found among the
            // characters; section lines are few.
            const QString header = decode(text);
            const qsizetype close = header.indexOf(u']');
            line.kind = Kind::Section;
            line.name = trimmed(QStringView(header).mid(1, close < 0 ? -1 : close - 1)).toString();
        } else if (!text.isEmpty() && !text.startsWith(';')) {
            const qsizetype equals = text.indexOf('=');
            line.kind = Kind::Key;
            line.name = decode(trimmed(equals < 0 ? text : text.first(equals)));
            if (equals >= 0) {
                const QByteArrayView value = trimmed(text.sliced(equals + 1));
                line.valueAt = value.data() - line.raw.constData();
                line.valueSize = value.size();
            }
            if (line.name.isEmpty())
                line.kind = Kind::Other;
        }
        lines.append(line);
    }
    return document;
}

bool ProfileFile::save(const Document &document) const
{
    QByteArray bytes = document.byteOrderMark;
    for (const Line &line : document.lines) {
        bytes += line.raw;
        bytes += "\r\n";
    }
    return privatefiles::writeAtomically(m_path, bytes);
}

QByteArray ProfileFile::Document::encode(const QString &text) const
{
    return utf8 ? text.toUtf8() : gbk::encode(text);
}

QString ProfileFile::Document::decode(const QByteArray &bytes) const
{
    return utf8 ? QString::fromUtf8(bytes) : gbk::decode(bytes);
}

QByteArray ProfileFile::Document::keyLine(const QString &key, const QString &value) const
{
    return encode(key) + '=' + encode(oneLine(value));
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

QString ProfileFile::readValue(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Document document = load();
    const QList<Line> &lines = document.lines;
    const qsizetype at = findKey(lines, findSection(lines, section), key);
    if (at < 0 || lines.at(at).valueAt < 0)
        return defaultValue;
    const Line &line = lines.at(at);
    return document.decode(line.raw.mid(line.valueAt, line.valueSize));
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
    Document document = load();
    QList<Line> &lines = document.lines;
    const SectionSpan span = findSection(lines, section);
    Line line;
    line.kind = Kind::Key;
    line.name = key;
    line.raw = document.keyLine(key, value);
    if (span.header < 0) {
        Line header;
        header.kind = Kind::Section;
        header.name = section;
        header.raw = '[' + document.encode(section) + ']';
        lines.append(header);
        lines.append(line);
        return save(document);
    }
    const qsizetype at = findKey(lines, span, key);
    if (at >= 0) {
        // Keep the stored spelling of the name, as the Windows writer does.
        line.raw = document.keyLine(lines.at(at).name, value);
        lines[at] = line;
        return save(document);
    }
    // New keys go after the section's last non-blank line, before any blank lines
    // that separate it from the next section.
    qsizetype insertAt = span.end;
    while (insertAt > span.header + 1 && trimmed(lines.at(insertAt - 1).raw).isEmpty())
        --insertAt;
    lines.insert(insertAt, line);
    return save(document);
}

QStringList ProfileFile::listKeys(const QString &section) const
{
    const QList<Line> lines = load().lines;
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
    for (const Line &line : load().lines) {
        if (line.kind == Kind::Section && !line.name.isEmpty())
            sections.append(line.name);
    }
    return sections;
}

QList<ProfileFile::Section> ProfileFile::listSectionsWithKeys() const
{
    QList<Section> sections;
    bool inListedSection = false;
    for (const Line &line : load().lines) {
        if (line.kind == Kind::Section) {
            // A section without a name is not listed, nor are its keys.
            inListedSection = !line.name.isEmpty();
            if (inListedSection)
                sections.append({line.name, {}});
        } else if (line.kind == Kind::Key && inListedSection) {
            sections.last().keys.append(line.name);
        }
    }
    return sections;
}

bool ProfileFile::hasSection(const QString &section) const
{
    return findSection(load().lines, section).header >= 0;
}

bool ProfileFile::deleteKey(const QString &section, const QString &key)
{
    Document document = load();
    const qsizetype at = findKey(document.lines, findSection(document.lines, section), key);
    if (at < 0)
        return true;
    document.lines.removeAt(at);
    return save(document);
}

bool ProfileFile::deleteSection(const QString &section)
{
    Document document = load();
    const SectionSpan span = findSection(document.lines, section);
    if (span.header < 0)
        return true;
    document.lines.remove(span.header, span.end - span.header);
    return save(document);
}

bool ProfileFile::renameSection(const QString &section, const QString &newName)
{
    if (!isValidSectionName(newName))
        return false;
    Document document = load();
    QList<Line> &lines = document.lines;
    const qsizetype header = findSection(lines, section).header;
    const qsizetype taken = findSection(lines, newName).header;
    if (header < 0 || (taken >= 0 && taken != header))
        return false;
    // Whatever follows the closing bracket on the header line stays. The bracket
    // is found among the characters: in GBK its byte may end another character.
    Line &line = lines[header];
    const QString text = document.decode(line.raw);
    const qsizetype close = text.indexOf(u']');
    line.raw = '[' + document.encode(newName) + ']' + (close < 0 ? QByteArray() : document.encode(text.mid(close + 1)));
    line.name = newName;
    return save(document);
}

bool ProfileFile::renameKey(const QString &section, const QString &key, const QString &newName)
{
    if (!isValidKeyName(newName))
        return false;
    Document document = load();
    QList<Line> &lines = document.lines;
    const SectionSpan span = findSection(lines, section);
    const qsizetype at = findKey(lines, span, key);
    const qsizetype taken = findKey(lines, span, newName);
    if (at < 0 || (taken >= 0 && taken != at))
        return false;
    // Neither GBK nor UTF-8 has "=" inside a character, so the first one ends the name.
    Line &line = lines[at];
    const qsizetype equals = line.raw.indexOf('=');
    line.raw = document.encode(newName) + (equals < 0 ? QByteArray() : line.raw.mid(equals));
    line.name = newName;
    return save(document);
}

bool ProfileFile::moveKey(const QString &section, const QString &key, const QString &targetSection,
                          const QString &targetKey, Place place)
{
    Document document = load();
    QList<Line> &lines = document.lines;
    const SectionSpan from = findSection(lines, section);
    const SectionSpan to = findSection(lines, targetSection);
    const qsizetype at = findKey(lines, from, key);
    qsizetype target = findKey(lines, to, targetKey);
    if (at < 0 || target < 0)
        return false;
    if (at == target)
        return true;
    if (from.header != to.header && findKey(lines, to, key) >= 0)
        return false;
    const Line moved = lines.takeAt(at);
    if (at < target)
        --target;
    lines.insert(place == Place::Before ? target : target + 1, moved);
    return save(document);
}

bool ProfileFile::moveSection(const QString &section, const QString &targetSection, Place place)
{
    Document document = load();
    QList<Line> &lines = document.lines;
    const SectionSpan moved = findSection(lines, section);
    if (moved.header < 0 || findSection(lines, targetSection).header < 0)
        return false;
    if (moved.header == findSection(lines, targetSection).header)
        return true;
    const QList<Line> block = lines.mid(moved.header, moved.end - moved.header);
    lines.remove(moved.header, block.size());
    const SectionSpan target = findSection(lines, targetSection);
    const qsizetype insertAt = place == Place::Before ? target.header : target.end;
    for (qsizetype i = 0; i < block.size(); ++i)
        lines.insert(insertAt + i, block.at(i));
    return save(document);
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
