// The main window's controls of the keyed project records, row for row with the tables of
// project_records.h: what the open fills, the save reads, and the new project and the blanking
// clear.
#pragma once

#include "platform/widgets/tagged.h"
#include "project/project_records.h"

#include <QDate>
#include <QVector>

class QWidget;
class TfmMainForm;

struct RecordControl {
    const char* key;
    RecordKind kind;
    QWidget* control; // edit, check box, date picker or memo, as the kind says
};

// The client detail edits, in the order of ClientDetailKeys.
QVector<TEdit*> clientDetailEdits(const TfmMainForm& f);
// The certificate controls, in the order of CertificateKeys.
QVector<RecordControl> certificateControls(const TfmMainForm& f);

// The value a certificate control shows.
CertificateValue certificateValueOf(const RecordControl& c);
// Empties a certificate control; a date picker shows today.
void blankCertificateControl(const RecordControl& c, const QDate& today);
