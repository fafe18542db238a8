#pragma once

#include <QWidget>

class QTabWidget;

// The pages of the workstation's tab controls are designed in the coordinates of
// the whole tab control, tab strip included (the main window's video label has its
// corner at 11,42). A surface the size of the tab control, shifted up by the strip
// inside each page, lets every control stand at its designed place whatever the
// style's strip height.
class PageSurface : public QWidget
{
    Q_OBJECT

public:
    PageSurface(QTabWidget *tabs, QWidget *tabPage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QTabWidget *m_tabs;
    QWidget *m_tabPage;
};
