/*
 * Runs the find question typed into a TFindPane against the document's records and lists what it
 * finds in the pane, which sits below the values. The constructor wires the pane's buttons and
 * lines to Find and TDocument::Reveal, and has the document's signals run the question again, but
 * only once one has been accepted (asked_). Find reads the pane's mode, fields and value boxes
 * into an Exchange::TFindQuery and refuses, with a message, input it cannot use. Otherwise it
 * calls Exchange::FindValues over the listed records and turns each value found into a pane entry.
 * The factory serves documents with records and no scripts.
 */
#include "views/find/FindView.h"

#include "exchange/FindValues.h"
#include "ui/Document.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"
#include "ui/ShownNames.h"
#include "views/find/FindPane.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <optional>

namespace {

// QT_TRANSLATE_NOOP only marks the texts for translation in the TRecordActions context; they are
// translated where the action is made.
const TViewEntry Entry{"ViewFindAction", QT_TRANSLATE_NOOP("TRecordActions", "&Found Values"),
                       QT_TRANSLATE_NOOP("TRecordActions", "Show the pane of values found (Edit > Find Value...)"), 0};

// A number typed ("." as the point, an exponent allowed), or none.
std::optional<double> TypedNumber(const QString& text)
{
  // The C locale keeps "." as the point whatever the user's locale: " 2.5 " gives 2.5, "2,5" gives
  // none.
  bool ok = false;
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  // A parsed value that is not finite is refused too, so a range end or a difference is always a
  // real number.
  return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

// Documents with scripts are left to the script view, whose factory asks for Scripts().
const TViewFactory TFindView::Factory{
    "find", [](const TDocument& document) { return document.Records() != nullptr && document.Scripts() == nullptr; },
    &Entry, [](TEditorWin& window) -> TView* { return new TFindView(window); }};

TFindView::TFindView(TEditorWin& window) : document_(window.Document()), pane_(new TFindPane)
{
  pane_->hide();  // until shown
  window.AddBelow(pane_, "SplitterFind", QCoreApplication::translate("TRecordViews", "Values and values found"));
  // A click is a question asked, so Find(true) says in the pane why it cannot be used.
  connect(pane_, &TFindPane::FindClicked, this, [this] { Find(true); });
  connect(pane_, &TFindPane::Activated, this, [this](int record, int field) {
    const Exchange::TRecordsAdapter* records = document_.Records();
    // The line's record and field are checked against the document as it is now, so a line left
    // from older values reveals nothing.
    if (records && document_.HoldsRecord(record) && field >= 0 && field < static_cast<int>(records->Fields().size()))
      document_.Reveal(record, records->Fields()[static_cast<size_t>(field)]);
  });
  connect(pane_, &TFindPane::CloseClicked, this, [this] { SetShown(false); });
  // What was found is found anew as the values, the records or the stock file change.
  for (const auto signal : {&TDocument::ChecksChanged, &TDocument::ListedChanged, &TDocument::RecordsReset})
    connect(&document_, signal, this, [this] {
      // Before any question is accepted there is nothing to keep true, and the pane keeps its
      // message.
      if (asked_)
        Find(false);
    });
  // Connected on its own because this signal carries the changes, so its member pointer's type
  // differs from the three in the list above.
  connect(&document_, &TDocument::FieldsChanged, this, [this] {
    if (asked_)
      Find(false);
  });
}

// The view owns the pane it made in the constructor.
TFindView::~TFindView() { delete pane_; }

bool TFindView::Shown() const { return !pane_->isHidden(); }

void TFindView::SetShown(bool shown)
{
  // Nothing changes, so neither a find nor ShownChanged.
  if (shown == Shown())
    return;
  pane_->setVisible(shown);
  // Find does nothing while the pane is hidden, so changes made meanwhile are caught up here.
  if (shown && asked_)
    Find(false);
  emit ShownChanged(shown);
}

void TFindView::Ask()
{
  SetShown(true);
  pane_->FocusQuestion();
}

void TFindView::Find(bool asked)
{
  // A hidden pane is not filled; SetShown fills it when it is shown.
  if (!Shown())
    return;
  const Exchange::TRecordsAdapter* records = document_.Records();
  if (!records)
    return;
  Exchange::TFindQuery query;
  query.Fields = pane_->FieldsBox->text().toStdString();
  // Any index other than Within and DiffersFromStock is taken as Equals.
  const int mode = pane_->ModeBox->currentIndex();
  const QString value = pane_->ValueBox->text();
  QString refused;
  switch (mode) {
    case TFindPane::Within: {
      query.Mode = Exchange::TFindMode::Within;
      const std::optional<double> low = TypedNumber(value), high = TypedNumber(pane_->ToBox->text());
      if (!low || !high)
        refused = tr("Give both ends of the range as numbers, with \".\" as the decimal point.");
      else {
        query.Low = *low;
        query.High = *high;
      }
      break;
    }
    case TFindPane::DiffersFromStock: {
      query.Mode = Exchange::TFindMode::DiffersFromStock;
      // An empty difference box counts as 0.
      const std::optional<double> amount = value.trimmed().isEmpty() ? 0.0 : TypedNumber(value);
      // The stock file is asked for first, so without one that is the message, however the
      // difference is typed.
      if (!document_.HasStock())
        refused = tr("Compare the file with the stock file first (File > Compare With Stock...).");
      else if (!amount || *amount < 0)
        refused = tr("Give the difference as a number, 0 or more, with \".\" as the decimal point.");
      else
        query.Amount = *amount;
      break;
    }
    default:
      query.Mode = Exchange::TFindMode::Equals;
      // The value is matched as trimmed text, not as a number.
      query.Value = value.trimmed().toStdString();
      if (value.trimmed().isEmpty())
        refused = tr("Give the value to find.");
      break;
  }
  std::vector<Exchange::TFoundValue> found;
  TReason error;
  if (refused.isEmpty()) {
    // The search is given the records the list shows, in their listed order.
    std::vector<int> among;
    for (const TDocument::TListed& listed : document_.Listed())
      among.push_back(listed.Record);
    const Exchange::TStockRecords stock{document_.StockRecords(),
                                        [this](int record) { return document_.StockPair(record); }};
    // Lets FindValues read a value as the document shows it.
    const auto shown = [this, records](int record, int field) {
      return document_.Text(record, records->Fields()[static_cast<size_t>(field)]).toStdString();
    };
    if (!Exchange::FindValues(*records, query, found, &error, stock, &among, shown))
      refused = ShownReason(error, document_.Window());
  }
  if (!refused.isEmpty()) {
    // Find(true) refused leaves asked_ false, so later changes do not run it; Find(false) refused
    // keeps asked_ as it was.
    asked_ = asked_ && !asked;  // a question that cannot be used is not asked again
    pane_->Clear(refused);
    return;
  }
  asked_ = true;
  // The stock column is filled and shown only for a difference from the stock file.
  const bool withStock = query.Mode == Exchange::TFindMode::DiffersFromStock;
  const Exchange::TRecordsAdapter* stockRecords = document_.StockRecords();
  std::vector<TFindPane::TEntry> entries;
  entries.reserve(found.size());
  for (const Exchange::TFoundValue& f : found) {
    const std::string& label = records->Fields()[static_cast<size_t>(f.Field)];
    const QString listed = document_.ListedName(f.Index);
    // The record's listed name wins; without one its own name is shown as game text, and the stock
    // value only where the record has a stock counterpart (StockIndex 0 or more).
    entries.push_back({f.Index, f.Field, listed.isEmpty() ? GameText(records->Name(f.Index)) : listed, GameText(label),
                       document_.Text(f.Index, label),
                       withStock && stockRecords && f.StockIndex >= 0
                           ? GameText(stockRecords->Value(f.StockIndex, f.Field))
                           : QString()});
  }
  pane_->SetEntries(entries, withStock);
}
