#include "LoginPage.h"

#include "Geometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

LoginPage::LoginPage(QWidget *surface)
    : QWidget(surface)
{
    // The picture box covers the page below the tab strip; the login controls are its children.
    placed(this, QStringLiteral("图片框1"), 0, 24, surface->width(), surface->height() - 24);
    setAttribute(Qt::WA_StyledBackground);

    auto *title = new QLabel(QStringLiteral("岚析超声工作站"), this);
    title->setObjectName(QStringLiteral("登录页标题"));
    title->setGeometry(96, 150, 600, 80);

    databaseLabel = placed(new QLabel(QStringLiteral("数据库"), this), QStringLiteral("数据库标签"), 596, 488, 66, 24);
    databaseEdit = placed(new QLineEdit(this), QStringLiteral("数据库编辑框"), 664, 488, 172, 24);
    newDatabaseButton = placed(new QPushButton(QStringLiteral("新建"), this), QStringLiteral("新建数据库按钮"), 838, 488, 45, 24);
    browseDatabaseButton = placed(new QPushButton(QStringLiteral("浏览"), this), QStringLiteral("浏览数据库按钮"), 884, 488, 45, 24);
    passwordLabel = placed(new QLabel(QStringLiteral("登录密码"), this), QStringLiteral("登录码标签"), 596, 528, 66, 24);
    passwordEdit = placed(new QLineEdit(this), QStringLiteral("登陆码编辑框"), 664, 528, 172, 24);
    loginButton = placed(new QPushButton(QStringLiteral("登录"), this), QStringLiteral("确定登录按钮"), 838, 528, 92, 24);
    firstUseHint = placed(new QLabel(QStringLiteral("如果首次使用本软件，请先点击新建按钮，新建一超声数据库后再登录。"), this),
                          QStringLiteral("首次使用提示标签"), 546, 608, 436, 28);
    upgradeLabel = placed(new QLabel(QStringLiteral(" 正在升级数据库，请勿关闭软件！"), this),
                          QStringLiteral("升级数据库标签"), 349, 311, 285, 35);
    // The exclamation picture stands on the tab control itself, above the picture box.
    upgradePicture = placed(new QLabel(surface), QStringLiteral("升级提醒图片框"), 602, 337, 31, 31);
    upgradePicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(31, 31));

    firstUseHint->hide();
    upgradeLabel->hide();
    upgradePicture->hide();
}
