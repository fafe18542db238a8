#include "SettingsFile.h"

SettingsFile::SettingsFile(const QString &path)
    : m_file(path)
{}

QString SettingsFile::readValue(const QString &section, const QString &key, const QString &defaultValue) const
{
    return m_file.readValue(section, key, defaultValue);
}

void SettingsFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    m_file.writeValue(section, key, value);
}

QStringList SettingsFile::listKeys(const QString &section) const
{
    return m_file.listKeys(section);
}

void SettingsFile::deleteKey(const QString &section, const QString &key)
{
    m_file.deleteKey(section, key);
}

void SettingsFile::deleteSection(const QString &section)
{
    m_file.deleteSection(section);
}
