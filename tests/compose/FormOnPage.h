#pragma once

#include "ExaminationForm.h"
#include "FindControl.h"
#include "FormControls.h"
#include "PageSurface.h"
#include "TestFolder.h"
#include "shared/Settings.h"
#include "shared/SettingsFile.h"

#include <QByteArray>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

// The examination form on the "诊断" page of a tab control `高级选择夹1` that fills a
// window of its own, held as the main window holds it, over a settings file of its
// own (holding the given text, when given), shown and active. Its personal
// template file is "个人模板.txt" in the same folder, absent until a test writes it.
struct FormOnPage
{
    explicit FormOnPage(const QByteArray &settingsText = {})
        : settings(settingsText.isEmpty() ? folder.file("set.dll") : folder.write("set.dll", settingsText))
    {
        page.resize(1002, 687);
        auto *tabs = new QTabWidget(&page);
        tabs->setObjectName(QStringLiteral("高级选择夹1"));
        tabs->setGeometry(0, 0, page.width(), page.height());
        auto *tabPage = new QWidget;
        tabs->addTab(tabPage, QStringLiteral("诊断"));
        tabs->addTab(new QWidget, QStringLiteral("记录"));
        form = new ExaminationForm(new PageSurface(tabs, tabPage), settings, folder.file("个人模板.txt"));
        QObject::connect(form, &ExaminationForm::hint, [this](const QString &text) { hint = text; });
        page.move(0, 0);
        page.show();
        page.activateWindow();
        if (!QTest::qWaitForWindowActive(&page))
            qWarning("page not active");
    }

    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        return findControl<T>(&page, name);
    }

    FormControls fields() const { return FormControls(form); }

    // What the settings file holds under the key; "absent" when nothing.
    QString stored(const char *section, const char *key) const
    {
        return SettingsFile(folder.file("set.dll")).readValue(section, key, "absent");
    }

    TestFolder folder;
    Settings settings;
    QWidget page; // the window
    ExaminationForm *form;
    QString hint;
};
