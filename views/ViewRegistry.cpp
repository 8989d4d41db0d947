#include "views/ViewRegistry.h"

#include "views/grid/GridView.h"
#include "views/problems/ProblemsView.h"
#include "views/script/ScriptView.h"
#include "views/table/TableView.h"

namespace ViewRegistry {

const std::vector<const TViewFactory*>& All()
{
  static const std::vector<const TViewFactory*> views{
      &TGridView::Factory,
      &TTableView::Factory,
      &TProblemsView::Factory,
      &TScriptView::Factory,
  };
  return views;
}

}  // namespace ViewRegistry
