// The fmWaitforPDFExtract window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmWaitforPDFExtract : public TForm {
    Q_OBJECT
public:
    explicit TfmWaitforPDFExtract(QWidget* parent = nullptr);
};

extern TfmWaitforPDFExtract* fmWaitforPDFExtract;
