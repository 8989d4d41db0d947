/*
 * Builds the Find in Scripts pane and the matchers it searches with. NewMatcher turns the pane's
 * settings and replacement into one of two matchers. A TRegexMatcher runs a QRegularExpression
 * over the script decoded one character per byte. A TPlainMatcher works on encoded bytes with the
 * game code page's folding and word classes. The pane only gathers input and shows results:
 * buttons and Enter emit find and replace requests, and choosing a result emits Activated with the
 * record and byte range kept in the row. ShowResults fills the list and the status line from hits
 * found elsewhere.
 */
#include "scene/ScriptFindPane.h"

#include "binfile/CodePage.h"
#include "ui/EditorFrame.h"
#include "ui/GameText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column 0 of each result row keeps the record index and match bytes under these roles, which
// Activate reads back.
constexpr int RecordRole = Qt::UserRole;
constexpr int StartRole = Qt::UserRole + 1;
constexpr int EndRole = Qt::UserRole + 2;

// A regular expression on the game's text: each byte is one character of the code page, so that
// the positions of the two are the same.
class TRegexMatcher : public Scene::TMatcher {
public:
  TRegexMatcher(QRegularExpression expression, QString replacement)
      : expression_(std::move(expression)), replacement_(std::move(replacement))
  {
  }
  // One character per byte makes QString indices equal to byte offsets, so the matches it returns
  // index the script directly.
  void Start(std::string_view text) override { text_ = GameText(std::string(text)); }
  std::optional<Scene::TTextMatch> Next(size_t from) override
  {
    if (from > size_t(text_.size()))
      return std::nullopt;
    const QRegularExpressionMatch match = expression_.match(text_, qsizetype(from));
    if (!match.hasMatch())
      return std::nullopt;
    return Scene::TTextMatch{size_t(match.capturedStart()), size_t(match.capturedEnd())};
  }
  std::string Replacement(const Scene::TTextMatch& at) const override
  {
    // The expression is run again, anchored at the match's start, to get its captures.
    const QRegularExpressionMatch match = expression_.match(text_, qsizetype(at.Start), QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
    QString out;
    for (qsizetype i = 0; i < replacement_.size(); ++i) {
      const QChar c = replacement_[i];
      // A backslash before a digit d inserts capture d, and \0 gives the whole match. A doubled
      // backslash gives one backslash, and anything else is copied. Example: "\12" inserts capture
      // 1 followed by "2".
      if (c == QLatin1Char('\\') && i + 1 < replacement_.size() && replacement_[i + 1].isDigit()) {
        out += match.captured(replacement_[i + 1].digitValue());
        ++i;
      } else if (c == QLatin1Char('\\') && i + 1 < replacement_.size() && replacement_[i + 1] == QLatin1Char('\\')) {
        out += c;
        ++i;
      } else {
        out += c;
      }
    }
    return GameBytes(out);
  }

private:
  QRegularExpression expression_;
  QString replacement_;
  QString text_;
};

}  // namespace

const Scene::TByteClasses& GameByteClasses()
{
  static const Scene::TByteClasses classes = [] {
    Scene::TByteClasses c;
    const TCodePage& page = GameCodePage();
    for (int b = 0; b < 256; ++b) {
      const char32_t character = page.Character(static_cast<unsigned char>(b));
      // Each byte's character is case-folded by Qt and mapped back to a byte. A character above
      // 0xFFFF, or a folded one the code page has no byte for (a negative result), leaves the byte
      // folding to itself.
      const int folded = character <= 0xFFFF ? page.Byte(QChar(char16_t(character)).toCaseFolded().unicode()) : -1;
      c.Fold[size_t(b)] = static_cast<unsigned char>(folded >= 0 ? folded : b);
      // Word bytes are those whose character Qt counts as a letter or number, plus '_'.
      c.Word[size_t(b)] = character <= 0xFFFF && (QChar(char16_t(character)).isLetterOrNumber() || character == U'_');
    }
    return c;
  }();
  return classes;
}

std::unique_ptr<Scene::TMatcher> NewMatcher(const TTextSearch& search, const QString& replacement, QString* error)
{
  std::string replacementBytes;
  QString refused;
  // The replacement is encoded first for both kinds. On failure, error names what cannot be stored
  // and no matcher is made, so callers must pass a non-null error.
  if (!GameBytes(replacement, &replacementBytes, &refused)) {
    *error = CannotStoreMessage(refused);
    return nullptr;
  }
  if (search.Regex) {
    const QRegularExpression expression = search.Expression();
    if (!expression.isValid()) {
      *error = TScriptFindPane::tr("Not a regular expression: %1").arg(expression.errorString());
      return nullptr;
    }
    // The regex matcher keeps the replacement as text, since it expands captures before encoding.
    return std::make_unique<TRegexMatcher>(expression, replacement);
  }
  std::string needle;
  if (!GameBytes(search.Text, &needle, &refused)) {
    *error = CannotStoreMessage(refused);
    return nullptr;
  }
  // The plain matcher gets the encoded needle and replacement, because it compares raw bytes.
  return std::make_unique<Scene::TPlainMatcher>(needle, search.MatchCase, search.WholeWord, replacementBytes,
                                                GameByteClasses());
}

TScriptFindPane::TScriptFindPane(QWidget* parent) : QWidget(parent)
{
  setObjectName("FindPane");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  auto* row = new QHBoxLayout;
  FindEdit = new QLineEdit(this);
  FindEdit->setObjectName("ScriptsFindEdit");
  FindEdit->setPlaceholderText(tr("Find in scripts"));
  FindEdit->setAccessibleName(tr("Find in scripts"));
  AddClearButton(*FindEdit, tr("Clear the text to find"));
  ReplaceEdit = new QLineEdit(this);
  ReplaceEdit->setObjectName("ScriptsReplaceEdit");
  ReplaceEdit->setPlaceholderText(tr("Replace with"));
  ReplaceEdit->setAccessibleName(tr("Replace in scripts with"));
  row->addWidget(FindEdit, 2);
  row->addWidget(ReplaceEdit, 2);
  FindAllButton = new QPushButton(tr("Find &All"), this);
  FindAllButton->setObjectName("FindAllButton");
  ReplaceAllButton = new QPushButton(tr("Replace A&ll"), this);
  ReplaceAllButton->setObjectName("ReplaceInScriptsButton");
  ReplaceAllButton->setToolTip(tr("Replace every match in every script, as one step of Edit > Undo"));
  CloseButton = new QToolButton(this);
  CloseButton->setObjectName("FindPaneCloseButton");
  CloseButton->setText(QStringLiteral("\u00d7"));
  CloseButton->setToolTip(tr("Close"));
  CloseButton->setAccessibleName(tr("Close Find in Scripts"));
  row->addWidget(FindAllButton);
  row->addWidget(ReplaceAllButton);
  row->addWidget(CloseButton);
  layout->addLayout(row);
  auto* options = new QHBoxLayout;
  MatchCaseBox = new QCheckBox(tr("Match &case"), this);
  MatchCaseBox->setObjectName("ScriptsMatchCaseBox");
  WholeWordBox = new QCheckBox(tr("Whole w&ord"), this);
  WholeWordBox->setObjectName("ScriptsWholeWordBox");
  RegexBox = new QCheckBox(tr("Regular e&xpression"), this);
  RegexBox->setObjectName("ScriptsRegexBox");
  Status = new QLabel(this);
  Status->setObjectName("FindPaneStatus");
  // A long status (a long search, a longer language) wraps rather than squeezing the check boxes.
  Status->setWordWrap(true);
  options->addWidget(MatchCaseBox);
  options->addWidget(WholeWordBox);
  options->addWidget(RegexBox);
  options->addWidget(Status, 1);
  layout->addLayout(options);
  Results = new QTreeWidget(this);
  Results->setObjectName("FindResults");
  Results->setAccessibleName(tr("Results"));
  Results->setColumnCount(3);
  Results->setHeaderLabels({tr("Record"), tr("Line"), tr("Text")});
  Results->setRootIsDecorated(false);
  Results->setUniformRowHeights(true);
  Results->header()->setStretchLastSection(true);
  layout->addWidget(Results, 1);

  connect(FindAllButton, &QPushButton::clicked, this, &TScriptFindPane::FindRequested);
  connect(ReplaceAllButton, &QPushButton::clicked, this, &TScriptFindPane::ReplaceRequested);
  connect(CloseButton, &QToolButton::clicked, this, &QWidget::hide);
  connect(Results, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Activate(item); });
  connect(Results, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Activate(item); });
  // The filter on these three widgets gives Enter, Down and Escape their pane-specific meanings.
  FindEdit->installEventFilter(this);
  ReplaceEdit->installEventFilter(this);
  Results->installEventFilter(this);
}

void TScriptFindPane::Open(const QString& text)
{
  // An empty text keeps the last search; selecting it all lets new typing replace it.
  if (!text.isEmpty())
    FindEdit->setText(text);
  show();
  FindEdit->setFocus(Qt::ShortcutFocusReason);
  FindEdit->selectAll();
}

TTextSearch TScriptFindPane::Search() const
{
  return {FindEdit->text(), MatchCaseBox->isChecked(), WholeWordBox->isChecked(), RegexBox->isChecked()};
}

QString TScriptFindPane::Replacement() const { return ReplaceEdit->text(); }

void TScriptFindPane::SetStatus(const QString& text) { Status->setText(text); }

void TScriptFindPane::ShowResults(const QString& heading, const std::vector<Scene::TScriptHit>& hits,
                                  const std::function<QString(int)>& names)
{
  Results->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(hits.size()));
  for (const Scene::TScriptHit& hit : hits) {
    auto* item = new QTreeWidgetItem({names(hit.Record), QString::number(hit.Line), GameText(hit.LineText)});
    item->setData(0, RecordRole, hit.Record);
    item->setData(0, StartRole, qulonglong(hit.Start));
    item->setData(0, EndRole, qulonglong(hit.End));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    items << item;
  }
  Results->addTopLevelItems(items);
  Results->resizeColumnToContents(0);
  Results->resizeColumnToContents(1);
  // Hits arrive grouped by record in record order, so a record is counted once per run of
  // consecutive hits.
  std::vector<int> records;
  for (const Scene::TScriptHit& hit : hits)
    if (records.empty() || records.back() != hit.Record)
      records.push_back(hit.Record);
  Status->setText(hits.empty() ? tr("%1: no matches").arg(heading)
                               : tr("%1: %2 in %3").arg(heading, Matches(hits.size()), InScripts(records.size())));
  show();
  // The first result becomes current, so Down from the find edit followed by Enter opens it.
  if (!items.isEmpty())
    Results->setCurrentItem(items.front());
}

void TScriptFindPane::Activate(QTreeWidgetItem* item)
{
  if (!item)
    return;
  emit Activated(item->data(0, RecordRole).toInt(), qsizetype(item->data(0, StartRole).toULongLong()),
                 qsizetype(item->data(0, EndRole).toULongLong()));
}

bool TScriptFindPane::eventFilter(QObject* watched, QEvent* event)
{
  // Enter in the find or replace edit requests that action, and Down moves from the find edit into
  // a non-empty list. Enter in the list opens the current result, and an unmodified Escape in any
  // of the three hides the pane; other events pass on.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && watched == FindEdit) {
      emit FindRequested();
      return true;
    }
    if (enter && watched == ReplaceEdit) {
      emit ReplaceRequested();
      return true;
    }
    if (key->key() == Qt::Key_Down && watched == FindEdit && Results->topLevelItemCount() > 0) {
      Results->setFocus(Qt::TabFocusReason);
      return true;
    }
    if (enter && watched == Results) {
      Activate(Results->currentItem());
      return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      hide();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QString TScriptFindPane::Matches(size_t count)
{
  // Two texts, so that the English keeps its singular without a translation loaded.
  const int n = int(count);
  return count == 1 ? tr("%n match", nullptr, n) : tr("%n matches", nullptr, n);
}

QString TScriptFindPane::InScripts(size_t count)
{
  const int n = int(count);
  // The second argument is the translators' disambiguation; a separate singular text keeps English
  // correct without a translation loaded.
  return count == 1 ? tr("%n script", "in %n scripts", n) : tr("%n scripts", "in %n scripts", n);
}
