#pragma once
// A GoogleTest check of an undo history's field table, shared by the record kinds' core tests.
#include "binfile/UndoStack.h"

#include <gtest/gtest.h>

// Checks that `fields` covers the whole record, given two records that differ in every field:
// each field tells them apart, copying one field from `b` into `a` changes that field alone, and
// copying every field makes a record equal to `b`.
template <class Record>
void ExpectFieldsCoverTheRecord(const TRecordFields<Record>& fields, const Record& a, const Record& b)
{
  Record copy = a;
  for (int field = 0; field < fields.Count(); ++field) {
    EXPECT_FALSE(fields.Same(a, b, field)) << fields.Names[size_t(field)];
    Record one = a;
    fields.Copy(one, b, field);
    for (int other = 0; other < fields.Count(); ++other)
      EXPECT_EQ(fields.Same(one, a, other), other != field) << fields.Names[size_t(field)] << " " << other;
    fields.Copy(copy, b, field);
  }
  EXPECT_TRUE(copy == b);
}
