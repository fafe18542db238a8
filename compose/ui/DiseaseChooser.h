#pragma once

#include <QFrame>

#include <functional>

class QListWidget;

// "疾病选择外形框": the framed pop-up panel with one organ's checklist. It shows
// what it is given and reports the doctor's changes by the finding's index
// (1-based, the index that picks the finding code).
class DiseaseChooser : public QFrame
{
    Q_OBJECT

public:
    explicit DiseaseChooser(QWidget *page);

    // Replaces the list by these findings; their checks come from isChecked.
    void showFindings(const QStringList &findings, const std::function<bool(int index)> &isChecked);
    // Sets every item's check again without reporting it as the doctor's change.
    void updateChecks(const std::function<bool(int index)> &isChecked);

signals:
    void findingToggled(int index, bool checked);
    void clearAllClicked();
    void confirmClicked();

private:
    QListWidget *m_list;
    bool m_updating = false;
};
