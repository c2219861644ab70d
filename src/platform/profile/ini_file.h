// The settings file with the behaviour of the Windows profile functions: names without regard to
// case, defaults for missing files and keys, values trimmed and unquoted on read, and writes that
// keep the file's order and comments. CR LF lines in the program's text codec.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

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

    // Writes made after holdWrites() change the kept lines only (they cannot fail) until commit()
    // writes the file once, whole: many keys cost one write. On failure commit() returns false
    // with error() set, the file is left as it was, and the next read takes the file again.
    void holdWrites();
    bool commit();

    QStringList ReadSection(const QString& section) const; // key names in file order
    bool SectionExists(const QString& section) const;

    QString error() const;
    // What the system gave as the reason of the last failed write (a full disk, a folder in the
    // file's place, ...); empty when none failed.
    QString errorReason() const { return errorReason_; }

private:
    // One line of the file as read, with what it means.
    struct Line {
        enum class Kind { Other, Section, Key } kind = Kind::Other;
        QString name; // section or key name, case-folded
        QString text; // the line as it stands in the file
    };
    // What identifies the file's current contents on disk, to notice changes made elsewhere.
    struct Stamp {
        bool exists = false;
        qint64 inode = 0, size = 0, mtimeNs = 0, ctimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    // Brings the cached lines up to date with the file (re-reading it only when it changed; never
    // while writes are held).
    void load() const;
    bool writeLines(std::vector<Line> lines);
    Stamp currentStamp() const;
    static Line parse(const QString& text);
    // Index of the key line in the first section of that name holding it, or -1.
    int findKey(const QString& foldedSection, const QString& foldedKey) const;
    // Index of the header of the first section of that name, or -1.
    int findSection(const QString& foldedSection) const;

    QString path_;
    QString error_;
    QString errorReason_;
    mutable std::vector<Line> lines_;
    mutable Stamp stamp_;
    mutable bool loaded_ = false;
    mutable QString tooLarge_; // why the file was not read, when it was refused for its size
    bool held_ = false;
};
