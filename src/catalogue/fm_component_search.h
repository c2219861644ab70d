// The fmComponentSearch window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmComponentSearch : public TForm {
    Q_OBJECT
public:
    explicit TfmComponentSearch(QWidget* parent = nullptr);
};

extern TfmComponentSearch* fmComponentSearch;
