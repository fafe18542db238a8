#pragma once

#include "OrganTable.h"

#include <QTabWidget>

#include <array>

class QCheckBox;

// "器官高级选择夹": the 34 organ check boxes on two pages without headers, each
// page with a picture button that turns to the other page. It reports what the
// doctor does; the selection model decides what follows.
class OrganTabs : public QTabWidget
{
    Q_OBJECT

public:
    explicit OrganTabs(QWidget *parent);

    QCheckBox *box(int organ) const;

    // Ticked state and caption colour of one organ box, as the model has them.
    void showOrgan(int organ, bool ticked, bool blueCaption);

signals:
    void boxClicked(int organ, bool ticked);
    void boxRightPressed(int organ);
    // A picture button asks for the other page.
    void pageButtonClicked(int otherPage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QCheckBox *, organs::kCount + 1> m_boxes{}; // by organ number
};
