/*
 * Builds the dialog that asks, for each choice, which side's value to keep, and reads the picks
 * back. The constructor makes one grid row per choice and pushes its two radio buttons onto
 * TheirsButtons and MineButtons in choice order, so index i of either list belongs to choices_[i];
 * Chosen relies on that order. Each row starts on the side its KeepMine names.
 */
#include "ui/ValueChoiceForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

TValueChoiceForm::TValueChoiceForm(const QString& text, const std::vector<TValueChoice>& choices, QWidget* parent)
    : QDialog(parent), choices_(choices)
{
  setObjectName("ValueChoiceForm");
  setWindowTitle(tr("Choose the Values to Keep"));
  auto* layout = new QVBoxLayout(this);
  TextLabel = DialogText(text, this);
  layout->addWidget(TextLabel);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("ChoiceArea");
  scroll->setAccessibleName(tr("Fields changed on both sides"));
  scroll->setWidgetResizable(true);
  auto* rows = new QWidget(scroll);
  auto* grid = new QGridLayout(rows);
  for (size_t i = 0; i < choices_.size(); ++i) {
    const TValueChoice& choice = choices_[i];
    const int row = static_cast<int>(i);
    auto* name = new QLabel(choice.Record + ": " + choice.Field, rows);
    // Plain text, so names holding markup characters show as written.
    name->setTextFormat(Qt::PlainText);
    grid->addWidget(name, row, 0);
    // The two buttons of a row share a parent of their own, which makes them one choice.
    auto* pair = new QWidget(rows);
    auto* pairLayout = new QHBoxLayout(pair);
    pairLayout->setContentsMargins(0, 0, 0, 0);
    // The button shows the value as ShownValue gives it; the tool tip holds the full value.
    auto* theirs = new QRadioButton(tr("Theirs: %1").arg(ShownValue(choice.Theirs)), pair);
    auto* mine = new QRadioButton(tr("Mine: %1").arg(ShownValue(choice.Mine)), pair);
    theirs->setToolTip(choice.Theirs);
    mine->setToolTip(choice.Mine);
    // A screen reader says which field the value is of.
    theirs->setAccessibleName(tr("%1 %2, theirs: %3").arg(choice.Record, choice.Field, ShownValue(choice.Theirs)));
    mine->setAccessibleName(tr("%1 %2, mine: %3").arg(choice.Record, choice.Field, ShownValue(choice.Mine)));
    (choice.KeepMine ? mine : theirs)->setChecked(true);
    pairLayout->addWidget(theirs);
    pairLayout->addWidget(mine);
    pairLayout->addStretch(1);
    grid->addWidget(pair, row, 1);
    TheirsButtons.push_back(theirs);
    MineButtons.push_back(mine);
  }
  grid->setColumnStretch(1, 1);
  // A stretching row after the last keeps the rows at the top when they do not fill the area.
  grid->setRowStretch(static_cast<int>(choices_.size()), 1);
  scroll->setWidget(rows);
  layout->addWidget(scroll, 1);

  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Buttons->setObjectName("Buttons");
  AllTheirsButton = Buttons->addButton(tr("All &Theirs"), QDialogButtonBox::ActionRole);
  AllTheirsButton->setObjectName("AllTheirsButton");
  AllMineButton = Buttons->addButton(tr("All &Mine"), QDialogButtonBox::ActionRole);
  AllMineButton->setObjectName("AllMineButton");
  // Checking one button of a pair unchecks the other, so these set every row to one side.
  connect(AllTheirsButton, &QPushButton::clicked, this, [this] {
    for (QRadioButton* b : TheirsButtons)
      b->setChecked(true);
  });
  connect(AllMineButton, &QPushButton::clicked, this, [this] {
    for (QRadioButton* b : MineButtons)
      b->setChecked(true);
  });
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(Buttons);
  // 32 pixels a row over 160, at most 480: 5 choices give 320, 10 or more give 480.
  resize(640, std::min(480, 160 + static_cast<int>(choices_.size()) * 32));
}

std::vector<TValueChoice> TValueChoiceForm::Chosen() const
{
  std::vector<TValueChoice> chosen = choices_;
  // Only the Mine button is read: within its pair an unchecked Mine means Theirs is checked.
  for (size_t i = 0; i < chosen.size(); ++i)
    chosen[i].KeepMine = MineButtons[i]->isChecked();
  return chosen;
}
