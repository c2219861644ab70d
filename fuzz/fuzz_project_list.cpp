// The project list over any project file, under any name a file may have: the list's row, the
// plan pictures the file names and their count in the plan image list. Input: the file name's
// bytes, a 0xFF byte, then the file's bytes (without a 0xFF the whole input is the file).
#include "fuzz_support.h"

#include "common/paths.h"
#include "common/text_file.h"
#include "model/project_file_names.h"
#include "model/project_tables.h"
#include "platform/table/virtual_table.h"
#include "project/project_list.h"

#include <QDir>
#include <QFile>

namespace {

// A name the file system holds: no "/" or NUL, not "." or "..", at most 255 bytes; the list's
// RawFileName field holds 255 characters, so every such name fits it.
QString fileNameOf(const QByteArray& bytes) {
    QString name = fromWindows1252(bytes.left(251));
    name.remove(QLatin1Char('/')).remove(QChar(0));
    // A name is at most 255 bytes here, ".txt" included.
    while (QFile::encodeName(name).size() > 251)
        name.chop(1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Job");
    return name + QStringLiteral(".txt");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QByteArray input = bytesOf(data, size);
    const qsizetype split = input.indexOf('\xff');
    const QString name = fileNameOf(split < 0 ? QByteArray() : input.left(split));
    const QByteArray bytes = split < 0 ? input : input.mid(split + 1);

    const QString native = scratchFolder() + QStringLiteral("/Projects");
    QDir(native).removeRecursively();
    QDir().mkpath(native + QStringLiteral("/Archive"));
    QDir().mkpath(scratchFolder() + QStringLiteral("/Plans"));
    {
        QFile file(native + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            fuzzFailure("project file not written", file.fileName());
    }
    QFile(scratchFolder() + QStringLiteral("/Plans/Ground.jpg")).open(QIODevice::WriteOnly);
    const QString folder = storedPath(native) + QLatin1Char('\\');

    VirtualTable list("vtProjectList"), archive("vtArchiveList"), images("vtTabImageList");
    defineProjectListFields(list);
    defineProjectListFields(archive);
    defineTabImageListFields(images);
    for (VirtualTable* t : {&list, &archive, &images})
        t->open();
    compileProjectList(list, folder);
    compileProjectList(archive, archiveFolderOf(folder));
    FUZZ_CHECK(list.recordCount() == 1 && archive.recordCount() == 0, name);
    FUZZ_CHECK(list.asString("RawFileName") == name, name);
    FUZZ_CHECK(list.asString("ProjectName") ==
                   projectNameOfFile(name).left(list.fieldDef(list.fieldIndex("ProjectName")).size),
               name);

    QStringList used;
    FUZZ_CHECK(readPlanImages(folder + name, used), name);
    compileTabImageList(images, storedPath(scratchFolder()) + QStringLiteral("\\Plans\\"));
    FUZZ_CHECK(images.recordCount() == 1, QString());
    tabulateTabFileUsage(images, list, folder, archive, archiveFolderOf(folder));
    // Every use is counted once, on the picture's row or on a row added for a missing picture.
    qint64 uses = 0;
    for (images.first(); !images.eof(); images.next())
        uses += images.asInteger("UsesCounter");
    FUZZ_CHECK(uses == used.size(), used.join('|'));
    return 0;
}
