/*
 * Edits a text cell with a combo box, which is editable unless set read-only. SetText selects the
 * entry that matches exactly, or inserts an unknown text as the first entry. For a read-only box,
 * the event filter holds back the wheel and the navigation keys while the list is closed. It also
 * turns a typed letter into a search in the opened list. An activated entry emits Picked.
 */
#include "ui/ElTreeInplaceTreeComboEdit.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

TElTreeInplaceTreeComboEdit::TElTreeInplaceTreeComboEdit(TElTree* tree, QObject* owner)
    : TElTreeInplaceEditor(tree, owner, {sftText})
{
}

QWidget* TElTreeInplaceTreeComboEdit::CreateEditor(QWidget* parent)
{
  editor_ = new QComboBox(parent);
  editor_->setObjectName("TreeComboEditEditor");
  editor_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // readOnly_ is kept so that a setting made before the editor exists applies to each new editor.
  editor_->setEditable(!readOnly_);
  editor_->installEventFilter(this);
  // A name picked in the open list (the closed list's keys and wheel are held back below).
  connect(editor_, &QComboBox::activated, this, &TElTreeInplaceEditor::Picked);
  return editor_;
}

bool TElTreeInplaceTreeComboEdit::eventFilter(QObject* watched, QEvent* event)
{
  // An editable box keeps its usual keys and wheel.
  if (watched != editor_ || editor_->isEditable())
    return TElTreeInplaceEditor::eventFilter(watched, event);
  if (event->type() == QEvent::Wheel) {
    // The wheel would otherwise step the closed box to another entry.
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress)
    return TElTreeInplaceEditor::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Number-pad keys carry the keypad modifier; dropping it lets them take the same branches as the
  // main keys.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (modifiers & Qt::AltModifier)
        break;  // opens the list
      [[fallthrough]];
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    // Swallowed, so the closed box does not move to another entry.
    case Qt::Key_End: key->accept(); return true;
    default:
      // Only printable text with no modifier but Shift; Ctrl or Alt shortcuts go on to the box.
      if (!key->text().isEmpty() && key->text().at(0).isPrint() && !(modifiers & ~Qt::ShiftModifier)) {
        // A letter looks for a name in the open list, where Enter then picks it.
        editor_->showPopup();
        // A fresh copy of the key goes to the list view, because the original is consumed here.
        QKeyEvent search(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(editor_->view(), &search);
        return true;
      }
      break;
  }
  return TElTreeInplaceEditor::eventFilter(watched, event);
}

QString TElTreeInplaceTreeComboEdit::GetText() const { return editor_ ? editor_->currentText() : QString(); }

void TElTreeInplaceTreeComboEdit::SetText(const QString& text)
{
  if (!editor_)
    return;
  // Exact and case-sensitive, so "abc" does not select "ABC".
  int index = editor_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // An empty unmatched text adds no entry: an editable box shows empty text, and a read-only one
  // keeps its current entry.
  if (index < 0 && !text.isEmpty()) {
    editor_->insertItem(0, text);  // keep a value the list does not know
    index = 0;
  }
  if (index >= 0)
    editor_->setCurrentIndex(index);
  else if (editor_->isEditable())
    editor_->setEditText(text);
}

void TElTreeInplaceTreeComboEdit::DropDown()
{
  if (editor_)
    editor_->showPopup();
}

// Accepted and ignored.
void TElTreeInplaceTreeComboEdit::SetShowLines(bool) {}

void TElTreeInplaceTreeComboEdit::SetReadOnly(bool readOnly)
{
  readOnly_ = readOnly;
  if (editor_)
    editor_->setEditable(!readOnly);
}

void TElTreeInplaceTreeComboEdit::ClearItems()
{
  if (editor_)
    editor_->clear();
}

void TElTreeInplaceTreeComboEdit::AddItem(const QString& text)
{
  if (editor_)
    editor_->addItem(text);
}
