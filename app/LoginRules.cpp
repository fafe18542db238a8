#include "LoginRules.h"

#include "GbkText.h"
#include "PasswordHash.h"
#include "RecordStore.h"
#include "SupportLog.h"

#include <QMetaEnum>

namespace login {

QString preparedPassword(const QString &typed)
{
    return gbk::removeSpaces(gbk::toHalfWidth(typed));
}

bool acceptsFirstLogin(const QString &boxText, const QString &passwordHash)
{
    if (passwordHash.isEmpty() && boxText == kNoPasswordHint)
        return true;
    return acceptsReturn(boxText, passwordHash);
}

bool acceptsReturn(const QString &boxText, const QString &passwordHash)
{
    return password::matches(preparedPassword(boxText), passwordHash);
}

QString displayedDatabasePath(const QString &stored)
{
    if (stored.contains(QStringLiteral(".edb"), Qt::CaseInsensitive))
        return stored;
    return stored + QStringLiteral(".edb");
}

QString databasePathFrom(const QString &boxText)
{
    // Only the ends are trimmed: a folder name may well hold a space.
    const QString path = boxText.trimmed();
    return path == kNoDatabase ? QString() : path;
}

Opening openDatabase(RecordStore &store, const QString &path, const QString &stagingPath, const UpgradeSteps &upgrade)
{
    store.close();
    if (const RecordStore::OpenResult result = store.openInBackground(path); result != RecordStore::OpenResult::Opened) {
        const char *reason = QMetaEnum::fromType<RecordStore::OpenResult>().valueToKey(int(result));
        supportlog::note(QStringLiteral("database open"), QStringLiteral("%1: %2").arg(QLatin1String(reason), path));
        return result == RecordStore::OpenResult::HeldElsewhere ? Opening::HeldElsewhere : Opening::Failed;
    }
    if (store.needsUpgrade()) {
        if (!upgrade.confirm())
            return Opening::UpgradeDeclined;
        upgrade.notice(true);
        const bool upgraded = store.upgradeRecordStore(stagingPath);
        upgrade.notice(false);
        if (!upgraded) {
            supportlog::note(QStringLiteral("database upgrade"), QStringLiteral("not completed: %1").arg(path));
            store.close();
            return Opening::Failed;
        }
    }
    return Opening::Opened;
}

} // namespace login
