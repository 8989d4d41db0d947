/*
 * Builds the base editor: the tree becomes its parent and registers it.
 */
#include "ui/ElTreeInplaceEditor.h"

#include "ui/ElTree.h"

TElTreeInplaceEditor::TElTreeInplaceEditor(TElTree* tree, QList<TElFieldType> types)
    : QObject(tree), tree_(tree), types_(std::move(types))
{
  tree->RegisterEditor(this);
}
