#pragma once
#include "ui/ElTree.h"

class TDocument;

// The marks the views put on values and records: a value that differs from the stock file (its
// stock value in the tool tip), one outside the checks (the reason), a record that differs from
// the stock file (saying how). The document knows the differences and the checks; these say how
// a view shows them, so that the record list, the grid and the table mark alike.
TElCellMark ValueMark(const TDocument& document, int record, int field);
TElCellMark RecordMark(const TDocument& document, int record);
