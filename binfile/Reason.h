#pragma once
// Why something failed, as a form and its arguments rather than a finished sentence: the command
// line, the logs and every file say it in English (English()), the windows in the user's language
// (ui/ShownReason.h), from the same reason.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The form of a reason: its English text, with %1 to %9 where its arguments go. Each form is a
// named constant declared once with VELKORA_REASON("Reason", "text"), which the translation tools
// read as a text of the windows (context "Reason").
struct TReasonForm {
  const char* English;
};
#define VELKORA_REASON(context, english) \
  TReasonForm { english }

class TReason;

// One argument of a reason: a text shown as it is (a value, a path, a system's message), a
// field's name (which the windows show as the kind names the field), or a nested reason.
struct TReasonArgument {
  enum class TKind { Text, Field, Reason };
  TReasonArgument(std::string text) : Text(std::move(text)) {}
  TReasonArgument(const char* text) : Text(text) {}
  TReasonArgument(const TReason& nested);
  TKind Kind = TKind::Text;
  std::string Text;                       // Text and Field
  std::shared_ptr<const TReason> Nested;  // Reason
};

// A field's name as an argument.
TReasonArgument FieldArgument(const std::string& name);

class TReason {
public:
  TReason() = default;  // no reason: nothing failed
  TReason(const TReasonForm& form, std::initializer_list<TReasonArgument> arguments = {});
  // A reason that has only a text, in English wherever it is shown: a system's message, or one
  // that the core has no form for.
  static TReason Plain(const std::string& text);

  bool Empty() const { return form_ == nullptr; }
  // The form's English text; null for no reason.
  const char* Form() const { return form_; }
  const std::vector<TReasonArgument>& Arguments() const { return arguments_; }
  // The reason in English: the form with each %n replaced by its argument's English, in one pass
  // (an argument's own "%2" stays as it is).
  std::string English() const;

private:
  const char* form_ = nullptr;
  std::vector<TReasonArgument> arguments_;
};

// False, with `why` put into `error` when it is given: the one way a function that returns bool
// and takes a last `TReason* error` says why it failed.
inline bool Fail(TReason* error, const TReason& why)
{
  if (error)
    *error = why;
  return false;
}

// `form` with each %1 to %9 replaced by that argument, in one pass (an argument's own "%2" stays as
// it is); a % followed by anything else, or by the number of no argument, stays as it is.
std::string FillForm(const std::string& form, const std::vector<std::string>& arguments);

namespace Reasons {

// A text that has no form: shown as it is.
inline constexpr TReasonForm Plain = VELKORA_REASON("Reason", "%1");
// A sentence, then another.
inline constexpr TReasonForm OneAfterAnother = VELKORA_REASON("Reason", "%1 %2");
// A list: the items before, then the next one.
inline constexpr TReasonForm ListNext = VELKORA_REASON("Reason", "%1, %2");

}  // namespace Reasons
