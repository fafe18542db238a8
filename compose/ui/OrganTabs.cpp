#include "OrganTabs.h"

#include "Geometry.h"
#include "OrganCheckBox.h"
#include "OrganTable.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>

namespace {

constexpr char kOrganProperty[] = "tag";

QToolButton *pageButton(QWidget *page, const QString &name, Qt::ArrowType arrow)
{
    auto *button = placed(new QToolButton(page), name, 362, 118, 18, 18);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    return button;
}

} // namespace

OrganTabs::OrganTabs(QWidget *parent)
    : QTabWidget(parent)
{
    // The pages carry no captions; the picture buttons turn them.
    setDocumentMode(true);
    tabBar()->hide();
    QWidget *pages[2] = {new QWidget(this), new QWidget(this)};
    addTab(pages[0], QString());
    addTab(pages[1], QString());

    for (int organ = 1; organ <= organs::kCount; ++organ) {
        const OrganBox &design = organs::box(organ);
        const QRect &r = design.place;
        auto *box = placed(new OrganCheckBox(design.caption, pages[design.page - 1]), design.objectName, r.x(), r.y(), r.width(),
                           r.height());
        box->setProperty(kOrganProperty, QString::number(organ));
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this, [this, organ](bool ticked) { emit boxClicked(organ, ticked); });
        m_boxes[size_t(organ)] = box;
    }

    auto *toSecond = pageButton(pages[0], QStringLiteral("图形按钮1"), Qt::RightArrow);
    auto *toFirst = pageButton(pages[1], QStringLiteral("图形按钮2"), Qt::LeftArrow);
    connect(toSecond, &QToolButton::clicked, this, [this] { emit pageButtonClicked(1); });
    connect(toFirst, &QToolButton::clicked, this, [this] { emit pageButtonClicked(0); });
}

QCheckBox *OrganTabs::box(int organ) const
{
    return organ >= 1 && organ <= organs::kCount ? m_boxes[size_t(organ)] : nullptr;
}

void OrganTabs::showOrgan(int organ, bool ticked, bool blueCaption)
{
    QCheckBox *organBox = box(organ);
    if (!organBox)
        return;
    organBox->setChecked(ticked);
    QPalette palette = organBox->palette();
    palette.setColor(QPalette::WindowText, blueCaption ? QColor(Qt::blue) : QColor(Qt::black));
    organBox->setPalette(palette);
}

bool OrganTabs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        const int organ = watched->property(kOrganProperty).toInt();
        if (organ > 0) {
            emit boxRightPressed(organ);
            return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}
