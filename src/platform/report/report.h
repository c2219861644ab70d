// The report engine the documents are laid out with: design (pages, bands, views, datasets),
// layout into display lists, and the PDF, JPEG and printer outputs.
#pragma once

#include "platform/report/display_list.h"
#include "platform/report/jpeg_export.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report_model.h"
#include "platform/report/report_picture.h"
#include "platform/report/report_print.h"
#include "platform/report/report_save.h"
