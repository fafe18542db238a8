#pragma once

#include <QWidget>

class QTextBrowser;

// The reference page "知识" and the help page "帮助": a row of radio buttons over a
// browser box each.
class HelpPage : public QWidget
{
    Q_OBJECT

public:
    struct Topic
    {
        const char16_t *name;
        const char16_t *caption;
        int left;
        int width;
        const char16_t *page;
    };

    static HelpPage *reference(QWidget *surface);
    static HelpPage *help(QWidget *surface);

    QTextBrowser *browser;

private:
    HelpPage(QWidget *surface, const QString &boxName, const QString &boxCaption, int boxTop,
             const QString &browserName, int browserTop, const QList<Topic> &topics);
};
