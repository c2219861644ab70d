// The fmCompilingProjectList window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmCompilingProjectList : public TForm {
    Q_OBJECT
public:
    explicit TfmCompilingProjectList(QWidget* parent = nullptr);
};

extern TfmCompilingProjectList* fmCompilingProjectList;
