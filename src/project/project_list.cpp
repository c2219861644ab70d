// The project list, the archive and the plan image usage compiled from the folders.
#include "project/project_list.h"

#include "common/paths.h"
#include "common/text_fields.h"
#include "common/text_file.h"
#include "platform/system/system_services.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <algorithm>
#include <initializer_list>

namespace {

// Reads a text file line by line until stop says so, so that the large part of a project file is
// never read for the lists. Only the lines that start with one of kinds are decoded and handed to
// stop; any other line (a note, a description of work, a record of megabytes) is passed over a
// piece at a time, never held whole. False when the file cannot be opened. Each line is decoded on
// its own: the text writer never writes a line that reads differently alone than in its whole file.
bool readLinesUntil(const QString& path, std::initializer_list<QByteArrayView> kinds,
                    const std::function<bool(const QString&)>& stop) {
    // Only a regular file: opening a named pipe would wait for a writer for good.
    if (!fileExists(path))
        return false;
    // A file past what a project holds is listed by its name alone; opening it says why.
    QFile file(nativePath(path));
    if (file.size() > ProjectFileLimit || !file.open(QIODevice::ReadOnly))
        return false;
    // Longer than any kind, so a piece tells whether its line is one.
    constexpr qint64 Piece = 4096;
    bool first = true;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine(Piece);
        if (bytes.isEmpty())
            break; // a read that failed
        const bool whole = bytes.endsWith('\n') || file.atEnd();
        // The kinds are plain ASCII, which both codecs read as the same characters.
        const QByteArrayView text =
            QByteArrayView(bytes).sliced(first ? byteOrderMarkLength(bytes) : 0);
        const bool wanted = std::any_of(kinds.begin(), kinds.end(), [text](QByteArrayView kind) {
            return text.startsWith(kind);
        });
        if (!wanted) {
            for (bool ended = whole; !ended;) {
                const QByteArray rest = file.readLine(Piece);
                ended = rest.isEmpty() || rest.endsWith('\n') || file.atEnd();
            }
            first = false;
            continue;
        }
        if (!whole)
            bytes += file.readLine();
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // Only the file's start can hold a byte order mark.
        const QString line = first
                                 ? decodeText(bytes)
                                 : decodeText(bytes.constData(), bytes.size(), textCodecOf(bytes));
        first = false;
        if (stop(line))
            break;
    }
    return true;
}

// Reads one header line into header; true at the first PLAN record, where reading stops.
bool takeHeaderLine(const QString& line, ProjectHeader& header) {
    if (line.startsWith("PLAN"))
        return true;
    if (line.startsWith("PROJECT,")) {
        header.reference = GetText("," + line + ",,", ",,", 4);
    } else if (line.startsWith("CLIENT DETAILS")) {
        const QString record = "," + line + ",";
        const QString key = GetText(record, ",", 2);
        const QString value = GetText(record, ",", 3);
        if (key == "CLIENTNAME")
            header.clientName = value;
        else if (key == "CLIENTCONTACT")
            header.clientContact = value;
        else if (key == "CLIENTPHONE")
            header.clientNumbers = value;
        else if (key == "CLIENTMOBILE")
            header.clientNumbers =
                header.clientNumbers.isEmpty() ? value : header.clientNumbers + " " + value;
    }
    return false;
}

} // namespace

ProjectHeader projectHeaderOf(const QStringList& lines) {
    ProjectHeader header;
    for (const QString& line : lines)
        if (takeHeaderLine(line, header))
            break;
    return header;
}

bool readProjectHeader(const QString& path, ProjectHeader& header) {
    header = ProjectHeader();
    return readLinesUntil(path, {"PLAN", "PROJECT,", "CLIENT DETAILS"},
                          [&header](const QString& line) { return takeHeaderLine(line, header); });
}

void compileProjectList(VirtualTable& list, const QString& folder, const ListProgress& progress) {
    const QStringList files = listFiles(folder, "*.txt");
    // The grids over the list refresh once when it is complete, not at every row.
    QSignalBlocker viewsWait(list);
    list.emptyTable();
    const int n = int(files.size());
    for (int i = 0; i < n; ++i) {
        const QString& name = files.at(i);
        const QDateTime written = QFileInfo(nativePath(folder + name)).lastModified();
        ProjectHeader header;
        readProjectHeader(folder + name, header);
        list.append();
        list.setValue("ProjectName", projectNameOfFile(name));
        list.setValue("SaveDateAndTime", written.toString("yyyy-MM-dd hh-mm-ss"));
        list.setValue("SaveDate", written.toString("yyyy-MM-dd"));
        list.setValue("RawFileName", name);
        list.setValue("ProjectReference", header.reference);
        list.setValue("ClientName", header.clientName);
        list.setValue("ClientContact", header.clientContact);
        list.setValue("ClientNumbers", header.clientNumbers);
        list.post();
        if (progress)
            progress(i + 1, n);
    }
    viewsWait.unblock();
    emit list.rowsChanged();
    list.first();
}

void compileTabImageList(VirtualTable& images, const QString& imageFolder,
                         const ListProgress& progress) {
    images.emptyTable();
    int total = 0;
    for (const char* mask : {"*.bmp", "*.jpg", "*.png", "*.gif", "*.tif"}) {
        const QStringList files = listFiles(imageFolder, QString::fromLatin1(mask));
        total += int(files.size());
        for (const QString& name : files) {
            images.append();
            images.setValue("ImageFileName", name);
            images.setValue("ProjectName", QString());
            images.setValue("UsesCounter", 0);
            images.setValue("MissingFile", QString());
            images.post();
            if (progress)
                progress(images.recordCount(), total);
        }
    }
    images.first();
}

bool readPlanImages(const QString& path, QStringList& images) {
    images.clear();
    return readLinesUntil(
        path, {"COMPONENT", "PROJECTNOTES", "PLAN"}, [&images](const QString& line) {
            if (line.startsWith("COMPONENT") || line.startsWith("PROJECTNOTES"))
                return true;
            if (line.startsWith("PLAN")) {
                const QString image = extractFileName(GetText("," + line + ",", ",", 4));
                if (!image.isEmpty())
                    images << image;
            }
            return false;
        });
}

QString sharedProjectName(const QString& a, const QString& b) {
    int k = 0;
    while (k < a.size() && k < b.size() && a.at(k) == b.at(k))
        ++k;
    return a.left(k) + "*";
}

void addPlanImageUser(VirtualTable& list, const QString& projectName) {
    list.edit();
    const QString stored = list.asString("ProjectName");
    // An image no project used so far belongs to this one alone; "*" would claim several users.
    if (stored.isEmpty())
        list.setValue("ProjectName", projectName);
    else if (stored != projectName)
        list.setValue("ProjectName", sharedProjectName(stored, projectName));
    list.setValue("UsesCounter", list.asInteger("UsesCounter") + 1);
    list.post();
}

void countPlanImageUse(VirtualTable& images, const QString& imageName, const QString& projectName,
                       const QString& missingMark) {
    if (!images.locate("ImageFileName", imageName)) {
        images.append();
        images.setValue("ImageFileName", imageName);
        images.setValue("ProjectName", QString());
        images.setValue("UsesCounter", 0);
        images.setValue("MissingFile", missingMark);
        images.post();
    }
    addPlanImageUser(images, projectName);
}

void tabulateTabFileUsage(VirtualTable& images, VirtualTable& projects,
                          const QString& projectFolder, VirtualTable& archive,
                          const QString& archiveFolder, const ListProgress& progress) {
    const int total = projects.recordCount() + archive.recordCount();
    int done = 0;
    for (auto [table, folder] :
         {std::pair{&projects, projectFolder}, std::pair{&archive, archiveFolder}}) {
        for (int position = 0; position < table->recordCount(); ++position) {
            QStringList used;
            const QString file = TableField(*table, "RawFileName").textAt(*table, position);
            if (readPlanImages(folder + file, used)) {
                const QString name = TableField(*table, "ProjectName").textAt(*table, position);
                for (const QString& image : used)
                    countPlanImageUse(images, image, name, QStringLiteral("*"));
            }
            if (progress)
                progress(++done, total);
        }
        table->first();
    }
    images.first();
}

QString archiveFolderOf(const QString& projectFolder) {
    return projectFolder + "Archive\\";
}

bool removeUserFile(const QString& path, bool recycle) {
    return recycle ? RecycleFile(path) : deleteFile(path);
}

LatestVersion latestVersionOfCurrent(VirtualTable& list) {
    LatestVersion latest;
    if (list.isEmpty())
        return latest;
    latest.projectName = list.asString("ProjectName");
    list.setIndexFieldNames("ProjectName ASC CIS;SaveDateAndTime DESC");
    const TableField name(list, "ProjectName"), file(list, "RawFileName");
    for (int position = 0; position < list.recordCount(); ++position) {
        if (name.textAt(list, position) != latest.projectName)
            continue;
        if (latest.count++ == 0)
            latest.latestFile = file.textAt(list, position);
    }
    return latest;
}

int removeOlderVersions(VirtualTable& list, const QString& folder, const LatestVersion& latest,
                        bool recycle) {
    QList<Bookmark> others;
    const TableField name(list, "ProjectName"), raw(list, "RawFileName");
    for (int position = 0; position < list.recordCount(); ++position)
        if (name.textAt(list, position) == latest.projectName &&
            raw.textAt(list, position) != latest.latestFile)
            others << list.bookmarkAt(position);
    int removed = 0;
    for (Bookmark mark : others) {
        list.gotoBookmark(mark);
        if (removeUserFile(folder + list.asString("RawFileName"), recycle)) {
            list.deleteRecord();
            ++removed;
        }
    }
    list.locate("RawFileName", latest.latestFile);
    return removed;
}

MoveResult moveProjectRows(VirtualTable& from, const QString& fromFolder, VirtualTable& to,
                           const QString& toFolder,
                           const std::function<bool(const VirtualTable&)>& test) {
    MoveResult result;
    QList<Bookmark> rows;
    for (from.first(); !from.isEmpty() && !from.eof(); from.next()) {
        if (test(from))
            rows << from.bookmark();
    }
    static const char* const fields[] = {"ProjectName", "SaveDateAndTime", "ProjectReference",
                                         "ClientName",  "ClientContact",   "ClientNumbers",
                                         "RawFileName", "SaveDate"};
    for (Bookmark mark : rows) {
        from.gotoBookmark(mark);
        const QString file = from.asString("RawFileName");
        if (fileExists(toFolder + file)) {
            result.error = "Cannot move the project file : " + file + "\n\n" +
                           "A file of that name is already in " + nativePath(toFolder);
            break;
        }
        if (!renameFile(fromFolder + file, toFolder + file)) {
            result.error = "Cannot move the project file : " + nativePath(fromFolder + file);
            break;
        }
        to.append();
        for (const char* field : fields)
            to.setValue(field, from.value(field));
        to.post();
        from.deleteRecord();
        ++result.moved;
    }
    return result;
}

std::function<bool(const VirtualTable&)> containsTest(const QString& field, const QString& text) {
    return [field, text](const VirtualTable& t) {
        return t.asString(field).contains(text, Qt::CaseSensitive);
    };
}

std::function<bool(const VirtualTable&)> startsWithTest(const QString& field, const QString& text) {
    return [field, text](const VirtualTable& t) {
        return t.asString(field).startsWith(text, Qt::CaseSensitive);
    };
}
