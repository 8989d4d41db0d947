#include "ui/ErrorReport.h"

#include "binfile/Convert.h"
#include "ui/Dialogs.h"
#include "ui/ShownNames.h"

#include <QCoreApplication>

#include <new>

void ReportException(const std::exception& error)
{
  // Memory running out is told in plain words, not by the library's text.
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    ShowWarning(QCoreApplication::translate("ErrorReport",
                                            "Velkora ran out of memory, so it could not finish what it was doing."));
    return;
  }
  // An entry that is no number is told in the user's language.
  if (const auto* convert = dynamic_cast<const EConvertError*>(&error)) {
    ShowWarning(ShownReason(convert->Reason()));
    return;
  }
  // Game text and entries are 8-bit: show the message's bytes as they are.
  ShowWarning(QString::fromLatin1(error.what()));
}
