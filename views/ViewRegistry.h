#pragma once
#include "ui/View.h"

#include <vector>

// The registry of views: every view on a document, one row each (its factory: ui/View.h), in the
// order of the View menu. A new view is a folder of views/ with its factory and one row here.
namespace ViewRegistry {

const std::vector<const TViewFactory*>& All();

}  // namespace ViewRegistry
