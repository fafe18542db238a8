// The containment tests behind the search's keyword, against the plain rule of
// std::string_view::find: on places a scan sixteen bytes at a time can get wrong
// (the edges of a block, the text's last bytes, a key whose first and last bytes
// match where the middle does not), and on many generated texts of few letters,
// which hold many near matches.
#include "TextMatch.h"

#include <QRandomGenerator>
#include <QTest>

#include <string>
#include <string_view>

namespace {

bool found(std::string_view text, std::string_view key)
{
    return text.find(key) != std::string_view::npos;
}

std::string folded(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
    return out;
}

bool containsExactly(const std::string &text, const std::string &key)
{
    return textmatch::containsExactly(text.data(), int(text.size()), key.data(), int(key.size()));
}

} // namespace

class TextMatchTest : public QObject
{
    Q_OBJECT

private slots:
    void exactly_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("expected");
        const QByteArray findings = QStringLiteral("肝脏大小形态正常，包膜光滑，实质回声均匀。右肾见囊肿。").toUtf8();
        // clang-format off
        QTest::newRow("empty key") << QByteArray("abc") << QByteArray() << true;
        QTest::newRow("empty text") << QByteArray() << QByteArray("a") << false;
        QTest::newRow("key longer than text") << QByteArray("abc") << QByteArray("abcd") << false;
        QTest::newRow("whole text") << QByteArray("abcd") << QByteArray("abcd") << true;
        QTest::newRow("Chinese word") << findings << QStringLiteral("囊肿").toUtf8() << true;
        QTest::newRow("Chinese word absent") << findings << QStringLiteral("结节").toUtf8() << false;
        QTest::newRow("last bytes of a long text") << findings << QStringLiteral("囊肿。").toUtf8() << true;
        QTest::newRow("first and last byte, other middle") << QByteArray(40, 'x') + "aXb" << QByteArray("aYb") << false;
        QTest::newRow("at the end of the first block") << QByteArray(14, '.') + "ab" + QByteArray(20, '.') << QByteArray("ab") << true;
        QTest::newRow("across the first block's end") << QByteArray(15, '.') + "ab" + QByteArray(20, '.') << QByteArray("ab") << true;
        QTest::newRow("one byte") << QByteArray(33, '.') + "q" << QByteArray("q") << true;
        QTest::newRow("case counts") << QByteArray("CDFI血流") << QByteArray("cdfi") << false;
        // clang-format on
    }
    void exactly()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, key);
        QFETCH(bool, expected);
        QCOMPARE(textmatch::containsExactly(text.constData(), int(text.size()), key.constData(), int(key.size())), expected);
    }

    void agreesWithThePlainRuleOnGeneratedTexts()
    {
        // Three letters and a capital: keys of every length meet many near matches.
        QRandomGenerator random(20261214);
        const char letters[] = {'a', 'b', 'A', '\xE5'};
        auto text = [&](int length) {
            std::string out;
            for (int i = 0; i < length; ++i)
                out += letters[random.bounded(4)];
            return out;
        };
        for (int round = 0; round < 20000; ++round) {
            const std::string t = text(random.bounded(80));
            std::string key;
            if (!t.empty() && random.bounded(2) == 0) {
                const int at = random.bounded(int(t.size()));
                key = t.substr(size_t(at), size_t(1 + random.bounded(int(t.size()) - at)));
            } else {
                key = text(1 + random.bounded(20));
            }
            if (containsExactly(t, key) != found(t, key))
                QFAIL(qPrintable(QStringLiteral("exactly: \"%1\" in \"%2\"").arg(QString::fromLatin1(key), QString::fromLatin1(t))));
            const bool foldedFound = textmatch::containsFolded(t.data(), int(t.size()), folded(key).data(), int(key.size()));
            if (foldedFound != found(folded(t), folded(key)))
                QFAIL(qPrintable(QStringLiteral("folded: \"%1\" in \"%2\"").arg(QString::fromLatin1(key), QString::fromLatin1(t))));
        }
    }
};

QTEST_GUILESS_MAIN(TextMatchTest)
#include "tst_textmatch.moc"
