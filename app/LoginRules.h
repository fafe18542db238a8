#pragma once

#include <QString>

#include <functional>

class RecordStore;

// The rules of the login page that need no window: how typed passwords are
// compared, which database text names a database, and the opening sequence.
namespace login {

// What the password box shows while no password is set, and the database box
// while no database is chosen.
inline const QString kNoPasswordHint = QStringLiteral("未设密码可直接登录");
inline const QString kNoDatabase = QStringLiteral("数据库未指定");

// Typed passwords are compared half-width and without any space.
QString preparedPassword(const QString &typed);

// The first login since start-up (or since "新建"): the password matches, or no
// password is set and the box still shows its hint untouched.
bool acceptsFirstLogin(const QString &boxText, const QString &passwordHash);
// Coming back to the login page: only the password itself is accepted.
bool acceptsReturn(const QString &boxText, const QString &passwordHash);

// The database path as the login page shows it: ".edb" appended unless the
// text already holds it somewhere (any case).
QString displayedDatabasePath(const QString &stored);

// The database named by the login page's database box; "" when none is named.
QString databasePathFrom(const QString &boxText);

enum class Opening {
    Opened,          // open and loaded: the user is logged in
    Failed,          // the file is not a usable database; nothing changed
    HeldElsewhere,   // another running workstation has the database open
    UpgradeDeclined, // open but not upgraded: the user stays logged out
};

struct UpgradeSteps
{
    // Asks whether to upgrade; true for Yes.
    std::function<bool()> confirm;
    // Shows the upgrade notice while the work runs (true) and hides it (false).
    std::function<void(bool)> notice;
};

// Opens the database at the path under exclusive access, upgrading a database of
// an older version when the user agrees (the staging database is built at
// stagingPath). The store is closed first, so a failure leaves it closed. The file
// is read in the background while the window's events keep running.
Opening openDatabase(RecordStore &store, const QString &path, const QString &stagingPath, const UpgradeSteps &upgrade);

} // namespace login
