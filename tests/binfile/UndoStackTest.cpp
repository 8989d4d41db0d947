// The undo history of an editor's records: steps from before/after snapshots, undo and redo,
// the saved (clean) state and what drops it.
#include "binfile/UndoStack.h"

#include <gtest/gtest.h>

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
