#pragma once

#include "platform/ProfileFile.h"
#include "SettingKeys.h"

// The workstation's settings file "set.dll" in the attached folder: a GBK profile
// file. Failures are never reported to the user: a value that cannot be read is the
// default, a write that fails is lost.
class SettingsFile
{
public:
    explicit SettingsFile(const QString &path);

    QString readValue(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    void writeValue(const QString &section, const QString &key, const QString &value);
    QStringList listKeys(const QString &section) const;
    void deleteKey(const QString &section, const QString &key);
    void deleteSection(const QString &section);

    QString read(const SettingKey &key) const { return readValue(key.section, key.key, key.defaultValue); }
    void write(const SettingKey &key, const QString &value) { writeValue(key.section, key.key, value); }
    // The value read as its leading decimal number; a text without one is 0.
    int readNumber(const SettingKey &key) const { return ProfileFile::leadingNumber(read(key)); }
    void writeNumber(const SettingKey &key, int value) { write(key, QString::number(value)); }

    const QString &path() const { return m_file.path(); }

private:
    ProfileFile m_file;
};
