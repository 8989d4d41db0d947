#include "views/ViewRegistry.h"

#include "views/bytes/BytesView.h"
#include "views/chart/ChartView.h"
#include "views/chart/PlotView.h"
#include "views/find/FindView.h"
#include "views/grid/GridView.h"
#include "views/problems/ProblemsView.h"
#include "views/script/ScriptView.h"
#include "views/table/TableView.h"

namespace ViewRegistry {

const std::vector<const TViewFactory*>& All()
{
  static const std::vector<const TViewFactory*> views{
      &TGridView::Factory,      // always shown
      &TTableView::Factory,     // in the grid's place
      &TProblemsView::Factory,  // below
      &TFindView::Factory,      // below
      &TScriptView::Factory,    // a scene's own
      &TChartView::Factory,     // beside the values
      &TPlotView::Factory,      // a window of its own
      &TBytesView::Factory,     // beside the values
  };
  return views;
}

}  // namespace ViewRegistry
