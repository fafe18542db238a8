#include "HintLine.h"

#include "DiagnosisPage.h"
#include "MainWindow.h"
#include "MouseOver.h"
#include "Workstation.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

HintLine::HintLine(MainWindow &window)
    : QObject(&window)
    , m_window(window)
    , m_line(window.hintLine())
    , m_addressLabel(window.findChild<QLabel *>(QStringLiteral("地址标签")))
    , m_scopeLabel(window.findChild<QLabel *>(QStringLiteral("关键字标签")))
{
    using hints::Source;
    auto *over = new MouseOver(this);
    for (const hints::ControlHint &entry : hints::controlHints()) {
        const auto action = [this, &entry](QPoint) { say(entry); };
        for (const QString &name : entry.controls) {
            auto *control = window.findChild<QWidget *>(name);
            if (!control) {
                qWarning("hint line: no control %s", qPrintable(name));
                continue;
            }
            if (entry.source == Source::Surface) {
                over->follow(control, action, MouseOver::Reach::OwnSurface);
            } else if (entry.source == Source::DiagnosisTab) {
                // The tab control's surface: its strip, and the bare page under
                // the diagnosis page's controls down to the tab control.
                over->follow(window.tabs()->tabBar(), action);
                for (QWidget *surface = window.diagnosisPage(); surface && surface != control->parentWidget();
                     surface = surface->parentWidget())
                    over->follow(surface, action, MouseOver::Reach::OwnSurface);
            } else {
                over->follow(control, action);
            }
        }
    }
}

hints::HintState HintLine::state() const
{
    hints::HintState state;
    if (m_addressLabel)
        state.addressCaption = m_addressLabel->text();
    state.paper = m_window.workstation().settings.paper();
    if (m_scopeLabel)
        state.scopeCaption = m_scopeLabel->text();
    state.diagnosisTabShowing = m_window.tabs()->currentIndex() == MainWindow::DiagnosisTab;
    return state;
}

void HintLine::say(const hints::ControlHint &entry)
{
    if (const std::optional<QString> hint = hints::hintFor(entry, state()))
        m_line->setText(*hint);
}
