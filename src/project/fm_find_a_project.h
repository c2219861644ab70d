// The fmFindAProject window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmFindAProject : public TForm {
    Q_OBJECT
public:
    explicit TfmFindAProject(QWidget* parent = nullptr);
};

extern TfmFindAProject* fmFindAProject;
