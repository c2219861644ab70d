// The editor's and the preview's item tables and the design list, and the copy of an item
// between a table row and its plain form.
#pragma once

#include "documents/document_design_file.h"

class VirtualTable;

void defineItemSpecsFields(VirtualTable& t);        // the editor's vtItemSpecs
void definePreviewItemSpecsFields(VirtualTable& t); // the preview's vtItemSpecs
void defineDocumentDesignFilesFields(VirtualTable& t);

// The current row as an item, and an item into the current row (which must be in edit or insert).
DesignItem itemOfRow(const VirtualTable& t);
void writeItemToRow(VirtualTable& t, const DesignItem& item);
// Every row, in table order.
QVector<DesignItem> itemsOfTable(VirtualTable& t);
// The preview's rows: one appended per item, and the current row as an item.
void appendPreviewItem(VirtualTable& t, const PreviewItem& item);
PreviewItem previewItemOfRow(const VirtualTable& t);
