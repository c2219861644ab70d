// The rules that keep new and posted rows of the catalogue tables (component types, their search
// copy, cost items, bills of materials, the choice lists and the supplier price matches) sound.
// Plain functions over the tables, so that they can be used with no window.
#pragma once

#include "model/catalogue_fields.h"
#include "model/project_data.h"
#include "platform/table/virtual_table.h"

#include <QDateTime>
#include <QString>

// The symbol that stands in for a missing one; never deleted.
inline const QString DefaultComponentImageFile = QStringLiteral("Default Component Image.bmp");

// The type number a new component type gets after the highest one read (maximumTypeId). The block
// of the reserved types (900 to 1000) is kept free: a number that would fall into it moves past it,
// and maximumTypeId is moved with it so that the next new type follows on.
int nextNewComponentTypeId(int& maximumTypeId);

// New-row defaults of a component type (in Insert state).
void setNewComponentDefaults(VirtualTable& components, int typeId);

// Internal codes of new cost items: the insertion time as "YYMMDDHHMMSS"; a second item in the
// same second gets a suffix ("-1", "-2", ...) so that two items never share a code.
class CostItemCodeSource {
public:
    QString next(const QDateTime& now);

private:
    QString lastBase_;
    int repeats_ = 0;
};
void setNewCostItemDefaults(VirtualTable& subComponents, const QString& internalCode);

// Clean-up before posting: an empty or negative cost or margin becomes 0; an empty or negative
// bill-of-materials quantity becomes 1.
void cleanCostItemBeforePost(VirtualTable& subComponents);
void cleanBOMRowBeforePost(VirtualTable& subComponentsBOM);

// Appends value to a one-field choice list when it is not there (exact match) and not blank;
// true when it was added. The list's cursor ends on the row found or added.
bool addChoice(VirtualTable& list, const QString& fieldName, const QString& value);

// Which component types use a symbol file: the count and the warning text listing them. The
// table's index is restored and its cursor put on row number recNo.
struct GlyphReuse {
    int count = 0;
    QString text;
};
GlyphReuse findGlyphReuse(VirtualTable& components, const QString& imageFile, int recNo);
