// --code-page and VELKORA_CODE_PAGE: the code page of the game's text.
#include "cli/Cli.h"

#include "binfile/CodePage.h"
#include "binfile/Convert.h"

#include <cstdlib>

namespace Cli {

// --code-page wins over VELKORA_CODE_PAGE, and an unset or empty variable counts as not given;
// with neither, the code page is left as it is and the result is true.
bool ChooseCodePage(const std::optional<std::string>& given, TReason* error)
{
  const char* variable = std::getenv("VELKORA_CODE_PAGE");
  const bool fromVariable = !given && variable && *variable;
  if (!given && !fromVariable)
    return true;
  const std::string name = given ? *given : variable;
  int choice = 0;
  // A name that reads as a choice but that SetGame refuses is reported as unknown too; each listed
  // number is preceded by ", " so the list follows "auto" in the message.
  if (TCodePage::ReadChoice(name, choice) && TCodePage::SetGame(choice))
    return true;
  std::string numbers;
  for (const int number : TCodePage::WindowsNumbers())
    numbers += ", " + IntToStr(number);
  return Fail(error,
              TReason(fromVariable ? Reasons::UnknownCodePageInVariable : Reasons::UnknownCodePage, {name, numbers}));
}

}  // namespace Cli
