#pragma once

#include "DescriptionPhrases.h"

#include <QString>
#include <QTest>

// The columns of a phrase table: the ticked findings' codes, a colour or a B-mode
// report, the text the organ's phrase must be, and whether the phrase brings its
// own CDFI sentence.
inline void addPhraseColumns()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ownCdfi");
}

// The phrase the builder makes of the row's codes and report kind, held against
// the row's text and CDFI column.
inline void checkPhraseRow(DescriptionPhrase (*build)(const DescriptionInput &))
{
    QFETCH(QString, codes);
    QFETCH(bool, colour);
    const DescriptionPhrase phrase = build(DescriptionInput{codes, QString(), colour});
    QTEST(phrase.text, "text");
    QTEST(phrase.ownCdfi, "ownCdfi");
}
