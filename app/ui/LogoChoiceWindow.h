#pragma once

#include <QWidget>

class LogoSelection;
class QLabel;
class QRadioButton;

// "选择医疗标志": the built-in logo or the user's picture, and a new picture of
// the user's. Not modal: the settings page stays usable while it is open.
class LogoChoiceWindow : public QWidget
{
    Q_OBJECT

public:
    LogoChoiceWindow(LogoSelection &selection, QWidget *parent);

    // Shows the window with the logo last chosen, which the report prints again.
    void open();

signals:
    // The window was closed, by its button or any other way.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void useBuiltIn();
    void useCustom();
    void pickNewPicture();
    void showPicture();

    LogoSelection &m_selection;
    QRadioButton *m_builtInChoice;
    QRadioButton *m_customChoice;
    QLabel *m_pictureBox;
};
