/*
 * Builds reasons from a form and its arguments and renders them in English, filling %1 to %9 in
 * one pass with each argument's text, or with a nested reason's English rendered recursively.
 */
#include "binfile/Reason.h"

TReasonArgument::TReasonArgument(const TReason& nested)
    : Kind(TKind::Reason), Nested(std::make_shared<const TReason>(nested))
{
}

TReasonArgument FieldArgument(const std::string& name)
{
  TReasonArgument argument(name);
  argument.Kind = TReasonArgument::TKind::Field;
  return argument;
}

TReason::TReason(const TReasonForm& form, std::initializer_list<TReasonArgument> arguments)
    : form_(form.English), arguments_(arguments)
{
}

TReason TReason::Plain(const std::string& text) { return TReason(Reasons::Plain, {text}); }

std::string FillForm(const std::string& form, const std::vector<std::string>& arguments)
{
  std::string filled;
  filled.reserve(form.size());
  for (size_t i = 0; i < form.size(); ++i) {
    // n is the argument index after a %: "%2" gives 1; at the form's end it is 9, and a byte below
    // '1' goes negative and wraps to a huge size_t, so in both cases the % is copied as it is.
    const size_t n = i + 1 < form.size() ? static_cast<size_t>(static_cast<unsigned char>(form[i + 1]) - '1') : 9;
    if (form[i] == '%' && n < 9 && n < arguments.size()) {
      filled += arguments[n];
      ++i;
    } else {
      filled += form[i];
    }
  }
  return filled;
}

std::string TReason::English() const
{
  if (!form_)
    return std::string();
  std::vector<std::string> arguments;
  for (const TReasonArgument& argument : arguments_)
    arguments.push_back(argument.Kind == TReasonArgument::TKind::Reason ? argument.Nested->English() : argument.Text);
  return FillForm(form_, arguments);
}
