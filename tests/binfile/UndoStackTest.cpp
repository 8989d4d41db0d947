// The undo history of an editor's records: steps from before/after snapshots, undo and redo by
// field, the saved (clean) state and what drops it, and the history as a window drives it.
#include "binfile/RecordHistory.h"
#include "binfile/UndoStack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TItem {
  std::string Name;
  int Value = 0;
  bool operator==(const TItem& other) const { return Name == other.Name && Value == other.Value; }
};

using TItems = std::vector<TItem>;
using TStack = TUndoStack<TItem>;

// The records as an editor holds them, changed through ApplyValue-like edits and put back by
// the steps the history returns.
struct TEditor {
  TItems items = {{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}};
  TStack history;

  // Sets every item named `name` to `value`, recording the change as one step named `step`.
  bool Set(const std::string& step, const std::string& name, int value)
  {
    const TItems before = items;
    for (TItem& item : items)
      if (item.Name == name)
        item.Value = value;
    return history.Push(step, before, items);
  }
  bool Undo()
  {
    const TStack::TStep* step = history.Undo();
    if (step)
      for (const auto& change : step->Changes)
        items[size_t(change.Index)] = change.Before;
    return step != nullptr;
  }
  bool Redo()
  {
    const TStack::TStep* step = history.Redo();
    if (step)
      for (const auto& change : step->Changes)
        items[size_t(change.Index)] = change.After;
    return step != nullptr;
  }
  std::vector<int> Values() const
  {
    std::vector<int> values;
    for (const TItem& item : items)
      values.push_back(item.Value);
    return values;
  }
};

}  // namespace

TEST(UndoStack, EmptyHistory)
{
  TStack stack;
  EXPECT_FALSE(stack.CanUndo());
  EXPECT_FALSE(stack.CanRedo());
  EXPECT_EQ(stack.UndoName(), "");
  EXPECT_EQ(stack.RedoName(), "");
  EXPECT_EQ(stack.Undo(), nullptr);
  EXPECT_EQ(stack.Redo(), nullptr);
  EXPECT_TRUE(stack.IsClean());
  EXPECT_EQ(stack.Count(), 0u);
  EXPECT_EQ(stack.Position(), 0u);
}

TEST(UndoStack, StepHoldsEveryChangedRecordWithBeforeAndAfter)
{
  TEditor e;
  ASSERT_TRUE(e.Set("Weight", "a", 9));
  ASSERT_EQ(e.history.Count(), 1u);
  const TStack::TStep* step = e.history.Undo();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Name, "Weight");
  ASSERT_EQ(step->Changes.size(), 2u);
  EXPECT_EQ(step->Changes[0].Index, 0);
  EXPECT_EQ(step->Changes[0].Before, (TItem{"a", 1}));
  EXPECT_EQ(step->Changes[0].After, (TItem{"a", 9}));
  EXPECT_EQ(step->Changes[1].Index, 2);
  EXPECT_EQ(step->Changes[1].Before, (TItem{"a", 3}));
  EXPECT_EQ(step->Changes[1].After, (TItem{"a", 9}));
}

TEST(UndoStack, ChangeOfNothingIsNoStep)
{
  TEditor e;
  EXPECT_FALSE(e.Set("Weight", "b", 2));  // already 2
  EXPECT_FALSE(e.Set("Weight", "x", 5));  // no such item
  EXPECT_FALSE(e.history.CanUndo());
  EXPECT_EQ(e.history.Count(), 0u);
}

TEST(UndoStack, UndoAndRedoWalkTheSteps)
{
  TEditor e;
  e.Set("Weight", "a", 10);
  e.Set("Gears", "b", 20);
  e.Set("Roof", "c", 30);
  EXPECT_EQ(e.Values(), (std::vector<int>{10, 20, 10, 30}));
  EXPECT_EQ(e.history.UndoName(), "Roof");
  EXPECT_EQ(e.history.RedoName(), "");

  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(e.Values(), (std::vector<int>{10, 20, 10, 4}));
  EXPECT_EQ(e.history.UndoName(), "Gears");
  EXPECT_EQ(e.history.RedoName(), "Roof");
  ASSERT_TRUE(e.Undo());
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(e.Values(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(e.Undo());
  EXPECT_EQ(e.history.UndoName(), "");
  EXPECT_EQ(e.history.RedoName(), "Weight");

  ASSERT_TRUE(e.Redo());
  ASSERT_TRUE(e.Redo());
  EXPECT_EQ(e.Values(), (std::vector<int>{10, 20, 10, 4}));
  ASSERT_TRUE(e.Redo());
  EXPECT_FALSE(e.Redo());
  EXPECT_EQ(e.Values(), (std::vector<int>{10, 20, 10, 30}));
  EXPECT_EQ(e.history.Position(), 3u);
}

TEST(UndoStack, NewStepDropsTheUndoneOnes)
{
  TEditor e;
  e.Set("Weight", "a", 10);
  e.Set("Gears", "b", 20);
  e.Undo();
  ASSERT_TRUE(e.Set("Roof", "c", 30));
  EXPECT_EQ(e.history.Count(), 2u);
  EXPECT_FALSE(e.history.CanRedo());
  EXPECT_EQ(e.history.UndoName(), "Roof");
  e.Undo();
  EXPECT_EQ(e.history.UndoName(), "Weight");
  EXPECT_EQ(e.Values(), (std::vector<int>{10, 2, 10, 4}));
}

// A change of nothing leaves the steps that can be redone.
TEST(UndoStack, ChangeOfNothingKeepsTheRedoSteps)
{
  TEditor e;
  e.Set("Weight", "a", 10);
  e.Undo();
  EXPECT_FALSE(e.Set("Gears", "b", 2));
  EXPECT_EQ(e.history.RedoName(), "Weight");
}

TEST(UndoStack, CleanStateFollowsTheSave)
{
  TEditor e;
  EXPECT_TRUE(e.history.IsClean());  // as loaded
  e.Set("Weight", "a", 10);
  EXPECT_FALSE(e.history.IsClean());
  e.Undo();
  EXPECT_TRUE(e.history.IsClean());
  e.Redo();
  EXPECT_FALSE(e.history.IsClean());

  // Saved after two steps: that position is clean, both sides of it are not.
  e.Set("Gears", "b", 20);
  e.history.MarkClean();
  EXPECT_TRUE(e.history.IsClean());
  e.Undo();
  EXPECT_FALSE(e.history.IsClean());
  e.Undo();
  EXPECT_FALSE(e.history.IsClean());  // the loaded state is no longer the saved one
  e.Redo();
  e.Redo();
  EXPECT_TRUE(e.history.IsClean());
  e.Set("Roof", "c", 30);
  EXPECT_FALSE(e.history.IsClean());
  e.Undo();
  EXPECT_TRUE(e.history.IsClean());
}

// Undoing below the saved state and then changing something drops the saved state's steps:
// no position is clean again until the next save.
TEST(UndoStack, SavedStateDroppedWithTheRedoSteps)
{
  TEditor e;
  e.Set("Weight", "a", 10);
  e.history.MarkClean();
  e.Undo();
  e.Set("Gears", "b", 20);
  EXPECT_FALSE(e.history.IsClean());
  e.Undo();
  EXPECT_FALSE(e.history.IsClean());
  EXPECT_EQ(e.Values(), (std::vector<int>{1, 2, 3, 4}));
  e.Redo();
  EXPECT_FALSE(e.history.IsClean());
  e.history.MarkClean();
  EXPECT_TRUE(e.history.IsClean());
}

// A step pushed at the saved position keeps it reachable.
TEST(UndoStack, StepAtTheSavedStateKeepsIt)
{
  TEditor e;
  e.Set("Weight", "a", 10);
  e.Undo();
  e.Set("Gears", "b", 20);  // drops Weight; the loaded state is still the saved one
  e.Undo();
  EXPECT_TRUE(e.history.IsClean());
}

TEST(UndoStack, ClearForgetsEverythingAndMakesNowClean)
{
  TEditor e;
  e.Set("Weight", "a", 10);
  e.Set("Gears", "b", 20);
  e.Undo();
  e.history.Clear();
  EXPECT_FALSE(e.history.CanUndo());
  EXPECT_FALSE(e.history.CanRedo());
  EXPECT_EQ(e.history.Count(), 0u);
  EXPECT_TRUE(e.history.IsClean());
  EXPECT_EQ(e.Values(), (std::vector<int>{10, 2, 10, 4}));
}

// Records of different lengths are compared as far as both reach.
TEST(UndoStack, ComparesTheCommonPart)
{
  TStack stack;
  EXPECT_FALSE(stack.Push("Grow", {{"a", 1}}, {{"a", 1}, {"b", 2}}));
  ASSERT_TRUE(stack.Push("Change", {{"a", 1}, {"b", 2}}, {{"a", 5}}));
  const TStack::TStep* step = stack.Undo();
  ASSERT_NE(step, nullptr);
  ASSERT_EQ(step->Changes.size(), 1u);
  EXPECT_EQ(step->Changes[0].Index, 0);
}

// ---- Steps by field

namespace {

// A record of two fields, Weight and Gears, told apart by a field table.
struct TCar {
  std::string Name;
  int Weight = 0;
  int Gears = 0;
  bool operator==(const TCar& o) const { return Name == o.Name && Weight == o.Weight && Gears == o.Gears; }
};

TRecordFields<TCar> CarFields()
{
  return {{"Name", "Weight", "Gears"},
          [](const TCar& a, const TCar& b, int f) {
            return f == 0 ? a.Name == b.Name : f == 1 ? a.Weight == b.Weight : a.Gears == b.Gears;
          },
          [](TCar& to, const TCar& from, int f) {
            if (f == 0)
              to.Name = from.Name;
            else if (f == 1)
              to.Weight = from.Weight;
            else
              to.Gears = from.Gears;
          }};
}

using TCars = std::vector<TCar>;

// An editor of cars whose history is a TRecordHistory, as a window holds it.
struct TCarEditor {
  TCars cars = {{"a", 1000, 4}, {"b", 1200, 5}, {"a", 1100, 3}};
  TRecordHistory<TCar> history{CarFields(), [this]() -> const TCars& { return cars; },
                               [this](int index, const TCar& car) { cars.at(size_t(index)) = car; }};

  bool Set(const std::string& step, const std::string& name, int TCar::*field, int value)
  {
    return history.RecordStep(step, [&] {
      for (TCar& car : cars)
        if (car.Name == name)
          car.*field = value;
    });
  }
};

}  // namespace

// A step holds the fields it changed and puts back only those: a change of another field of the
// same record, made since and not undone, stays.
TEST(UndoStack, StepPutsBackOnlyItsOwnFields)
{
  TUndoStack<TCar> stack(CarFields());
  TCars cars = {{"a", 1000, 4}};
  const TCars before = cars;
  cars[0].Weight = 1500;
  ASSERT_TRUE(stack.Push("Weight", before, cars));
  cars[0].Gears = 6;  // changed since, outside this step

  const auto* step = stack.Undo();
  ASSERT_NE(step, nullptr);
  ASSERT_EQ(step->Changes.size(), 1u);
  EXPECT_EQ(step->Changes[0].Fields, std::vector<int>{1});
  stack.PutBack(cars[0], step->Changes[0], false);
  EXPECT_EQ(cars[0], (TCar{"a", 1000, 6}));
  step = stack.Redo();
  stack.PutBack(cars[0], step->Changes[0], true);
  EXPECT_EQ(cars[0], (TCar{"a", 1500, 6}));
}

// A caller that knows which records it changed gives them one by one; those left as they were
// are no part of the step.
TEST(UndoStack, StepFromTheChangedRecordsGiven)
{
  TUndoStack<TCar> stack(CarFields());
  EXPECT_FALSE(stack.Push("Same", {{0, {"a", 1, 2}, {"a", 1, 2}, {}}}));
  ASSERT_TRUE(stack.Push(
      "Multiply Weight",
      {{0, {"a", 1, 2}, {"a", 2, 2}, {}}, {1, {"b", 3, 4}, {"b", 3, 4}, {}}, {2, {"c", 5, 6}, {"c", 10, 7}, {}}}));
  const auto* step = stack.Undo();
  ASSERT_EQ(step->Changes.size(), 2u);
  EXPECT_EQ(step->Changes[0].Index, 0);
  EXPECT_EQ(step->Changes[0].Fields, std::vector<int>{1});
  EXPECT_EQ(step->Changes[1].Index, 2);
  EXPECT_EQ(step->Changes[1].Fields, (std::vector<int>{1, 2}));
}

// One step over many fields of many records: undo and redo take all of it and tell where.
TEST(RecordHistory, OneStepOverManyRecordsAndFields)
{
  TCarEditor e;
  ASSERT_TRUE(e.history.RecordStep("Import", [&] {
    e.cars[0].Weight = 900;
    e.cars[1].Gears = 6;
    e.cars[1].Weight = 1300;
  }));
  EXPECT_EQ(e.history.UndoName(), "Import");
  EXPECT_EQ(e.history.Count(), 1u);
  const std::vector<TEditHistory::TPlace> undone = e.history.Undo();
  EXPECT_EQ(undone, (std::vector<TEditHistory::TPlace>{{0, "Weight"}, {1, "Weight"}, {1, "Gears"}}));
  EXPECT_EQ(e.cars, (TCars{{"a", 1000, 4}, {"b", 1200, 5}, {"a", 1100, 3}}));
  EXPECT_TRUE(e.history.IsClean());
  EXPECT_EQ(e.history.Redo(), undone);
  EXPECT_EQ(e.cars, (TCars{{"a", 900, 4}, {"b", 1300, 6}, {"a", 1100, 3}}));
  EXPECT_FALSE(e.history.IsClean());
  EXPECT_TRUE(e.history.Redo().empty());  // nothing left to redo
}

// Undoing a step leaves every later change of other fields in place, and the clean state follows
// the steps: a change the history holds keeps the records unsaved after an earlier step is undone.
TEST(RecordHistory, UndoLeavesTheOtherStepsChanges)
{
  TCarEditor e;
  ASSERT_TRUE(e.Set("Weight", "a", &TCar::Weight, 1500));
  ASSERT_TRUE(e.history.RecordStep("Import", [&] { e.cars[0].Gears = 7; }));
  e.history.Undo();
  e.history.Undo();
  EXPECT_TRUE(e.history.IsClean());
  e.history.Redo();
  EXPECT_EQ(e.cars[0], (TCar{"a", 1500, 4}));
  EXPECT_EQ(e.cars[2], (TCar{"a", 1500, 3}));

  // The records as loaded, an import, an edit; undoing the edit keeps the import, unsaved.
  TCarEditor f;
  ASSERT_TRUE(f.history.RecordStep("Import", [&] { f.cars[1].Gears = 6; }));
  ASSERT_TRUE(f.Set("Weight", "b", &TCar::Weight, 1250));
  f.history.Undo();
  EXPECT_EQ(f.cars[1], (TCar{"b", 1200, 6}));
  EXPECT_FALSE(f.history.IsClean());
  EXPECT_EQ(f.history.UndoName(), "Import");
}

// A change that throws has changed nothing and records no step; one that changes nothing neither.
TEST(RecordHistory, NoStepForAChangeThatThrowsOrChangesNothing)
{
  TCarEditor e;
  EXPECT_THROW(e.history.RecordStep("Weight", [] { throw std::runtime_error("'1..2' is not a number"); }),
               std::runtime_error);
  EXPECT_FALSE(e.Set("Weight", "b", &TCar::Weight, 1200));
  EXPECT_FALSE(e.history.CanUndo());
  EXPECT_EQ(e.history.Count(), 0u);
  EXPECT_TRUE(e.history.Undo().empty());
}
