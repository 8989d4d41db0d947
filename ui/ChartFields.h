#pragma once
#include <string>
#include <vector>

// The fields of a kind's records that a chart draws, by their names (the grid's row labels): a
// curve through points, each an x field and a y field, in their order along x; x values marked by
// lines across the curve; and values compared side by side as bars. A kind's document declares
// them (TDocument::ChartFields) when its records hold such a curve.
struct TChartPoint {
  std::string X;
  std::string Y;
};
struct TChartFields {
  std::vector<TChartPoint> Points;
  std::vector<std::string> Marks;
  std::vector<std::string> Bars;
  bool Whole = false;  // the point fields take whole numbers: a dragged point stays on whole values
  const char* XUnit = "";
  const char* YUnit = "";
};
