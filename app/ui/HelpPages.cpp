#include "HelpPages.h"

#include "ChmBrowser.h"
#include "Geometry.h"
#include "HelpFile.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

const char *const kPageProperty = "helpPage";

const QList<HelpPage::Topic> kReferenceTopics{
    {u"参考值单选框", u"参考值", 56, 68, u"/参考值.htm"}, {u"头颅单选框", u"头颅", 133, 52, u"/头颅.htm"},
    {u"颈部单选框", u"颈部", 201, 52, u"/颈部.htm"},      {u"胸部单选框", u"胸部", 269, 52, u"/胸部.htm"},
    {u"腹部单选框", u"腹部", 337, 52, u"/腹部.htm"},      {u"外阴单选框", u"外阴", 405, 52, u"/外阴.htm"},
    {u"四肢单选框", u"四肢", 473, 52, u"/四肢.htm"},      {u"体表单选框", u"体表", 541, 52, u"/体表.htm"},
    {u"妇科单选框", u"妇科", 609, 52, u"/妇科.htm"},      {u"孕产单选框", u"孕产", 677, 52, u"/孕产.htm"},
};

const QList<HelpPage::Topic> kHelpTopics{
    {u"欢迎使用单选框", u"欢迎使用", 36, 72, u"/帮助首页.htm"},  {u"设备连接单选框", u"设备连接", 140, 72, u"/物理连接.htm"},
    {u"使用方法单选框", u"软件使用", 244, 72, u"/软件使用.htm"}, {u"技术支持单选框", u"技术支持", 350, 72, u"/技术支持.htm"},
    {u"其他软件单选框", u"其他软件", 458, 72, u"/其他软件.htm"},
};

} // namespace

HelpPage *HelpPage::reference(QWidget *surface, const HelpFile &file)
{
    return new HelpPage(surface, file, QStringLiteral("分组框1"), QStringLiteral("选项"), 44, QStringLiteral("知识超文本浏览框"), 120,
                        kReferenceTopics);
}

HelpPage *HelpPage::help(QWidget *surface, const HelpFile &file)
{
    return new HelpPage(surface, file, QStringLiteral("分组框2"), QStringLiteral("帮助"), 40, QStringLiteral("帮助超文本浏览框"), 116,
                        kHelpTopics);
}

HelpPage::HelpPage(QWidget *surface, const HelpFile &file, const QString &boxName, const QString &boxCaption, int boxTop,
                   const QString &browserName, int browserTop, const QList<Topic> &topics)
    : QWidget(surface)
    , m_file(file)
{
    setGeometry(0, 0, surface->width(), surface->height());
    auto *box = placed(new QGroupBox(boxCaption, this), boxName, 23, boxTop, 944, 56);
    for (const Topic &topic : topics) {
        auto *radio = placed(new QRadioButton(QString::fromUtf16(topic.caption), box), QString::fromUtf16(topic.name), topic.left, 20,
                             topic.width, 24);
        radio->setProperty(kPageProperty, QString::fromUtf16(topic.page));
        connect(radio, &QRadioButton::clicked, this, &HelpPage::showTickedPage);
        m_radios.append(radio);
    }
    m_radios.front()->setChecked(true);
    m_browser = placed(new ChmBrowser(this), browserName, 23, browserTop, 944, height() - browserTop - 27);
}

void HelpPage::opened()
{
    m_file.ensurePresent();
    if (!m_browser->hasArchive())
        m_browser->setArchive(m_file.pages());
    showTickedPage();
}

void HelpPage::showTickedPage()
{
    for (const QRadioButton *radio : std::as_const(m_radios)) {
        if (radio->isChecked())
            m_browser->showPage(radio->property(kPageProperty).toString());
    }
}
