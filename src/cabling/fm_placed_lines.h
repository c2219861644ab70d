// The fmPlacedLines window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmPlacedLines : public TForm {
    Q_OBJECT
public:
    explicit TfmPlacedLines(QWidget* parent = nullptr);
};

extern TfmPlacedLines* fmPlacedLines;
