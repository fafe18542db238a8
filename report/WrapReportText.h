#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// WrapReportText: breaks a GBK text into lines of at most `width` bytes, joined
// with CR LF, the way the report has always broken its findings, impression and
// remarks:
//  - a character is never split; one that would straddle the limit begins the
//    next line;
//  - a CR LF ends the line after it, and no second break follows it;
//  - a word of single-byte characters (an English word, a number with its unit)
//    that would cross the limit moves whole to the next line, unless it began the
//    line; a double-byte character or a blank ends such a word;
//  - an opening mark never ends a line, and a closing mark never begins one: the
//    character before it comes along.
// The last piece, at most `width` bytes, is kept as it is.
QByteArray wrapReportText(const QByteArray &text, int width);

// The lines of a report text as they are printed: every kind of line break made
// CR LF first, then wrapped at `width` bytes and cut at the breaks.
QStringList reportLines(const QString &text, int width);
