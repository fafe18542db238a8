#include "ReportTypeface.h"

#include <QtEndian>

namespace reporttypeface {

namespace {

const QStringList &families()
{
    static const QStringList list{QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
    return list;
}

// The Chinese face, which sets the em box.
const QString kChineseFamily = QStringLiteral("Noto Serif CJK SC");

QRawFont face(const QString &family, bool bold)
{
    QFont f(family);
    f.setPixelSize(1000);
    f.setBold(bold);
    return QRawFont::fromFont(f);
}

// The faces as this thread has them: a face's glyph caches belong to one thread.
const QList<QRawFont> &regularFaces()
{
    thread_local const QList<QRawFont> list = faces(false);
    return list;
}

qint16 signedAt(const QByteArray &table, int offset)
{
    return qFromBigEndian<qint16>(table.constData() + offset);
}

quint16 unsignedAt(const QByteArray &table, int offset)
{
    return qFromBigEndian<quint16>(table.constData() + offset);
}

// The em box from the face's typographic ascender and descender (the OS/2 table),
// which Chinese faces set to the ideographic em box; the face's overall ascent and
// descent when the table is missing.
EmBox measure(bool bold)
{
    const QRawFont raw = face(kChineseFamily, bold);
    const QByteArray head = raw.fontTable("head");
    const QByteArray os2 = raw.fontTable("OS/2");
    if (head.size() >= 20 && os2.size() >= 72) {
        const double unitsPerEm = unsignedAt(head, 18);
        const double ascender = signedAt(os2, 68);
        const double descender = signedAt(os2, 70);
        if (unitsPerEm > 0 && ascender > 0 && ascender - descender > 0)
            return {ascender / unitsPerEm, (ascender - descender) / unitsPerEm};
    }
    if (raw.isValid())
        return {raw.ascent() / 1000, (raw.ascent() + raw.descent()) / 1000};
    return {};
}

} // namespace

QList<Run> runs(const QString &text)
{
    const QList<QRawFont> &faces = regularFaces();
    QList<Run> out;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const char32_t code = length == 2 ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : text.at(at).unicode();
        QString family;
        for (int i = 0; i < faces.size() && family.isEmpty(); ++i) {
            if (faces.at(i).supportsCharacter(code))
                family = families().at(i);
        }
        if (out.isEmpty() || (!family.isEmpty() && family != out.last().family))
            out.append({{}, family.isEmpty() ? kChineseFamily : family});
        out.last().text += text.mid(at, length);
        at += length;
    }
    return out;
}

QFont font(const QString &family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    // Unhinted outlines place every glyph alike on paper, in the PDF and on screen.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QList<QRawFont> faces(bool bold)
{
    QList<QRawFont> out;
    for (const QString &family : families())
        out.append(face(family, bold));
    return out;
}

EmBox emBox(bool bold)
{
    static const EmBox regular = measure(false);
    static const EmBox heavy = measure(true);
    return bold ? heavy : regular;
}

} // namespace reporttypeface
