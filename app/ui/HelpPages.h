#pragma once

#include <QList>
#include <QWidget>

class ChmBrowser;
class HelpFile;
class QRadioButton;

// The reference page "知识" and the help page "帮助": a row of radio buttons over a
// browser box each; a radio button shows its page of the help file.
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

    static HelpPage *reference(QWidget *surface, const HelpFile &file);
    static HelpPage *help(QWidget *surface, const HelpFile &file);

    // The tab has been opened: makes sure the help file is present, then shows the
    // page of the ticked radio button.
    void opened();

private:
    HelpPage(QWidget *surface, const HelpFile &file, const QString &boxName, const QString &boxCaption, int boxTop,
             const QString &browserName, int browserTop, const QList<Topic> &topics);

    void showTickedPage();

    const HelpFile &m_file;
    QList<QRadioButton *> m_radios;
    ChmBrowser *m_browser;
};
