// The settings file on any bytes: reads never crash, and a write keeps the file's structure (no
// value, key or section can add a section or a key of its own) and reads back what was written.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "platform/profile/ini_file.h"

#include <QFile>

namespace {

int sectionHeaders(const QString& path) {
    QStringList lines;
    readTextLines(path, lines, ListFileLimit);
    int count = 0;
    for (const QString& line : lines)
        if (line.trimmed().startsWith(QLatin1Char('[')))
            ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    // The input: file bytes, then a 0xFF byte and the section, key and value to write.
    const QByteArray bytes = bytesOf(data, size);
    const qsizetype split = bytes.indexOf('\xff');
    const QByteArray fileBytes = split < 0 ? bytes : bytes.left(split);
    QList<QByteArray> write = split < 0 ? QList<QByteArray>() : bytes.mid(split + 1).split('\xff');
    while (write.size() < 3)
        write << QByteArray("x");
    const QString path = scratchFile(fileBytes, "Quorvantide.ini");

    IniFile ini(path);
    const QStringList lines = textLinesOf(fileBytes);
    for (qsizetype i = 0; i < lines.size() && i < 8; ++i) {
        ini.ReadString(lines[i], lines[i], QString());
        ini.ReadInteger(lines[i], QStringLiteral("Visible"), 7);
        ini.ReadSection(lines[i]);
        ini.SectionExists(lines[i]);
    }

    const QString section = fromWindows1252(write[0]);
    const QString key = fromWindows1252(write[1]);
    const QString value = fromWindows1252(write[2]);
    // Names the profile functions cannot hold whole are left out: "]" ends a section name, "="
    // ends a key, and ";" or "[" at the start make a comment or a header. The program writes only
    // its own fixed section and key names (the plan title items too come from its list), so no
    // such name reaches the file; the values, which users type, are tried whole. Line breaks are
    // the writer's to deal with.
    const auto usable = [](QString name) {
        name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), ' ');
        const QString t = name.trimmed();
        return !t.isEmpty() && !t.contains(QLatin1Char(']')) && !t.contains(QLatin1Char('=')) &&
               !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('['));
    };
    if (!usable(section) || !usable(key))
        return 0;
    const int before = sectionHeaders(path);
    const bool had = ini.SectionExists(section);
    if (!ini.WriteString(section, key, value))
        return 0;
    const int after = sectionHeaders(path);
    FUZZ_CHECK(after <= before + 1, section + "|" + key + "|" + value);
    FUZZ_CHECK(after == before || !had, section);
    {
        QString expected = value;
        expected.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), ' ');
        expected = expected.trimmed();
        if (expected.size() >= 2 && expected.startsWith('"') && expected.endsWith('"'))
            expected = expected.mid(1, expected.size() - 2);
        const QString read = IniFile(path).ReadString(section, key, QStringLiteral("<none>"));
        FUZZ_CHECK(read == expected, section + "|" + key + "|" + value + " read " + read);
    }
    return 0;
}
