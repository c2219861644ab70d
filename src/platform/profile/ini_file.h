// The settings file with the behaviour of the Windows profile functions: names without regard to
// case, defaults for missing files and keys, values trimmed and unquoted on read, and writes that
// keep the file's order and comments. Windows-1252 with CR LF.
#pragma once

#include <QString>
#include <QStringList>

class IniFile {
public:
    explicit IniFile(const QString& path);

    QString path() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // An optionally signed decimal whole number, else the default.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Replaces the key in place, or appends it at the end of its section, or appends the section
    // at the end of the file. On failure error() is "Unable to write to " + the file name and the
    // file is left as it was.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);

    QStringList ReadSection(const QString& section) const; // key names in file order
    bool SectionExists(const QString& section) const;

    QString error() const;

private:
    QString path_;
    QString error_;
};
