// The settings file: the parsed lines are kept and the whole file is written on every change,
// as the Windows profile functions write through at once.
#include "platform/profile/ini_file.h"

#include "common/paths.h"
#include "common/text_file.h"

#include <QRegularExpression>
#include <sys/stat.h>

namespace {

// Each line of the file is one header, key or comment: a line break inside a section, key or value
// would start a line of its own (a folder name could inject a section), so it becomes a blank.
QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// parse() and the lookups both fold names through here, so "Last Folder " and "LAST FOLDER" meet
// as "last folder". A lookup with an unfolded name would miss.
QString folded(const QString& name) {
    return oneLine(name).trimmed().toCaseFolded();
}

// The value as the profile functions return it: trimmed, one pair of double quotes removed.
QString valueOf(const QString& line) {
    // Cut at the first "=", so a value may hold more of them: "Filter=a=b" gives "a=b".
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A lone quote both starts and ends the value; the size check keeps it as it is. Blanks inside
    // the quotes survive, as trimming came before.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(const QString& path) : path_(path) {}

QString IniFile::path() const {
    return path_;
}

QString IniFile::error() const {
    return error_;
}

// Lines that are neither header nor key stay Other but keep their text, which is how comments and
// blank lines survive a rewrite.
IniFile::Line IniFile::parse(const QString& text) {
    Line line;
    line.text = text;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')))
        return line;
    if (trimmed.startsWith(QLatin1Char('['))) {
        // A header without "]" runs to the end of the line: "[Main" has size 5, so mid(1, 4) gives
        // "Main", the same as for "[Main]".
        int end = trimmed.indexOf(QLatin1Char(']'));
        if (end < 0)
            end = trimmed.size();
        line.kind = Line::Kind::Section;
        line.name = folded(trimmed.mid(1, end - 1));
        return line;
    }
    const int equals = trimmed.indexOf(QLatin1Char('='));
    // A line starting with "=" has no name and stays Other.
    if (equals > 0) {
        line.kind = Line::Kind::Key;
        line.name = folded(trimmed.left(equals));
    }
    return line;
}

// A missing file, or something other than a regular file, gives the default stamp. Two of those
// compare equal, so a file that stays missing is not looked for again by load().
IniFile::Stamp IniFile::currentStamp() const {
    Stamp stamp;
    struct stat st;
    if (::stat(nativePath(path_).toLocal8Bit().constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.inode = qint64(st.st_ino);
    stamp.size = qint64(st.st_size);
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

void IniFile::load() const {
    // Held changes exist only in lines_; reading the file again here would drop them.
    if (held_ && loaded_)
        return;
    // Taken before the file is read: a change made during the read then differs from this stamp,
    // and the next load() reads again.
    const Stamp now = currentStamp();
    if (loaded_ && now == stamp_)
        return;
    lines_.clear();
    tooLarge_.clear();
    TextLines texts;
    if (now.exists && readTextLines(path_, texts, ListFileLimit, &tooLarge_)) {
        lines_.reserve(size_t(texts.size()));
        for (const QString& text : texts)
            lines_.push_back(parse(text));
    }
    stamp_ = now;
    loaded_ = true;
}

int IniFile::findSection(const QString& foldedSection) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Kind::Section && lines_[i].name == foldedSection)
            return int(i);
    }
    return -1;
}

// inSection is set anew at each header, so repeated sections of one name are searched in turn and
// the first matching key wins. Keys above the first header are never found.
int IniFile::findKey(const QString& foldedSection, const QString& foldedKey) const {
    bool inSection = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Kind::Section)
            inSection = line.name == foldedSection;
        else if (inSection && line.kind == Line::Kind::Key && line.name == foldedKey)
            return int(i);
    }
    return -1;
}

// The default stands in for a missing key only; a key with nothing after its "=" gives an empty
// string.
QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    load();
    const int at = findKey(folded(section), folded(key));
    return at < 0 ? def : valueOf(lines_[size_t(at)].text);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    // The empty default makes a missing key fail the pattern just as an empty value does. "12px"
    // fails it too, while "2147483648" passes but overflows toInt; each ends in def.
    const QString value = ReadString(section, key, QString()).trimmed();
    if (!wholeNumber.match(value).hasMatch())
        return def;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : def;
}

// Numbers other than 0 count as true, "-1" included; a word such as "true" is no number and gives
// def.
bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

// Names come back in the file's spelling, gathered from each section of that name, with repeated
// keys listed again.
QStringList IniFile::ReadSection(const QString& section) const {
    load();
    const QString name = folded(section);
    QStringList keys;
    bool inSection = false;
    for (const Line& line : lines_) {
        if (line.kind == Line::Kind::Section)
            inSection = line.name == name;
        else if (inSection && line.kind == Line::Kind::Key)
            keys << line.text.left(line.text.indexOf(QLatin1Char('='))).trimmed();
    }
    return keys;
}

bool IniFile::SectionExists(const QString& section) const {
    load();
    return findSection(folded(section)) >= 0;
}

bool IniFile::WriteString(const QString& sectionText, const QString& keyText,
                          const QString& valueText) {
    load();
    const QString section = oneLine(sectionText);
    const QString key = oneLine(keyText);
    const QString value = oneLine(valueText);
    const QString sectionName = folded(section);
    const QString keyName = folded(key);
    // Edited as a copy, so that after a failed write lines_ still matches the file.
    std::vector<Line> changed = lines_;

    const auto lineOf = [](const QString& text) { return parse(text); };

    const int at = findKey(sectionName, keyName);
    if (at >= 0) {
        // In place, keeping the key's own spelling.
        const QString& old = changed[size_t(at)].text;
        // With "LastDir = a" in the file, writing "b" to "lastdir" leaves "LastDir=b".
        const QString storedKey = old.left(old.indexOf(QLatin1Char('='))).trimmed();
        changed[size_t(at)] = lineOf(storedKey + QLatin1Char('=') + value);
    } else {
        const Line newKey = lineOf(key.trimmed() + QLatin1Char('=') + value);
        const int header = findSection(sectionName);
        if (header < 0) {
            changed.push_back(lineOf(QLatin1Char('[') + section.trimmed() + QLatin1Char(']')));
            changed.push_back(newKey);
        } else {
            // After the section's last key, or after its header and comments when it has none;
            // blank lines that end the section stay after the new key.
            size_t lastKey = 0;
            size_t lastText = size_t(header);
            for (size_t i = size_t(header) + 1; i < changed.size(); ++i) {
                if (changed[i].kind == Line::Kind::Section)
                    break;
                if (changed[i].kind == Line::Kind::Key)
                    lastKey = i;
                if (!changed[i].text.trimmed().isEmpty())
                    lastText = i;
            }
            // Index 0 can serve as "no key" because a key of this section always follows its
            // header. For "[A]", "x=1", "", "[B]" lastKey is 1 and the new key goes in at 2,
            // before the blank line.
            const size_t insertAt = (lastKey > 0 ? lastKey : lastText) + 1;
            changed.insert(changed.begin() + qsizetype(insertAt), newKey);
        }
    }

    if (held_) {
        lines_ = std::move(changed);
        return true;
    }
    return writeLines(std::move(changed));
}

bool IniFile::writeLines(std::vector<Line> lines) {
    // A file refused unread for its size is never written over with the few keys written since.
    if (!tooLarge_.isEmpty()) {
        error_ = QStringLiteral("Unable to write to ") + path_;
        errorReason_ = tooLarge_;
        return false;
    }
    QStringList texts;
    texts.reserve(qsizetype(lines.size()));
    for (const Line& line : lines)
        texts << line.text;
    if (!writeTextFileAtomically(path_, texts, &errorReason_)) {
        error_ = QStringLiteral("Unable to write to ") + path_;
        return false;
    }
    error_.clear();
    errorReason_.clear();
    lines_ = std::move(lines);
    // Stamped again after the write, so that load() does not take our own change for someone
    // else's.
    stamp_ = currentStamp();
    return true;
}

void IniFile::holdWrites() {
    // Must come before held_ is set: load() then stops re-reading, and the held writes build on
    // the lines taken here.
    load();
    held_ = true;
}

bool IniFile::commit() {
    if (!held_)
        return true;
    // Holding ends whether or not the write succeeds.
    held_ = false;
    if (writeLines(lines_))
        return true;
    // The failed write left stamp_ matching the file, so load() would otherwise go on using the
    // unsaved lines.
    loaded_ = false; // the kept lines are not the file's
    return false;
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
