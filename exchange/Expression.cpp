// Conditions and formulas over a record's values, read and evaluated by muparser. The text is
// first put in muparser's terms: each field name becomes a variable of muparser's own spelling
// (so that any label can be a field, in brackets), names that are no field or function are
// refused here with the names there are, and every character is kept mapped to its place in the
// text the user wrote, so that muparser's errors point there.
#include "exchange/Expression.h"

#include "binfile/Convert.h"
#include "exchange/Text.h"

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace Exchange {

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// What went wrong first while an expression was evaluated (the operations below give not-a-number
// then, and note why); cleared before each evaluation.
thread_local const TReasonForm* evaluationNote = nullptr;

double Noted(const TReasonForm& what)
{
  if (!evaluationNote)
    evaluationNote = &what;
  return NotANumber;
}

// A number as the game's values hold it, for comparisons: 1.1 and the float32 nearest to it are
// equal. Beyond a float32's range the number stays as it is.
double Single(double value)
{
  return std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())
             ? static_cast<double>(static_cast<float>(value))
             : value;
}

double Add(double a, double b) { return a + b; }
double Subtract(double a, double b) { return a - b; }
double Multiply(double a, double b) { return a * b; }
double Divide(double a, double b) { return b == 0 ? Noted(Reasons::DivisionByZero) : a / b; }
double Power(double a, double b)
{
  if (a == 0 && b < 0)
    return Noted(Reasons::DivisionByZero);
  const double result = std::pow(a, b);
  return std::isnan(result) && !std::isnan(a) && !std::isnan(b) ? Noted(Reasons::NegativeToFraction) : result;
}
double Less(double a, double b) { return Single(a) < Single(b) ? 1 : 0; }
double Greater(double a, double b) { return Single(a) > Single(b) ? 1 : 0; }
double LessOrEqual(double a, double b) { return Single(a) <= Single(b) ? 1 : 0; }
double GreaterOrEqual(double a, double b) { return Single(a) >= Single(b) ? 1 : 0; }
double Equal(double a, double b) { return Single(a) == Single(b) ? 1 : 0; }
double NotEqual(double a, double b) { return Single(a) != Single(b) ? 1 : 0; }
double And(double a, double b) { return a != 0 && b != 0 ? 1 : 0; }
double Or(double a, double b) { return a != 0 || b != 0 ? 1 : 0; }
double Not(double a) { return a == 0 ? 1 : 0; }

double Abs(double a) { return std::fabs(a); }
double Sign(double a) { return a > 0 ? 1 : a < 0 ? -1 : a; }
double Round(double a) { return std::round(a); }
double Floor(double a) { return std::floor(a); }
double Ceil(double a) { return std::ceil(a); }
double Trunc(double a) { return std::trunc(a); }
double Sqrt(double a) { return a < 0 ? Noted(Reasons::RootOfNegative) : std::sqrt(a); }
double Exp(double a) { return std::exp(a); }
double Ln(double a) { return a <= 0 ? Noted(Reasons::LogarithmOutOfRange) : std::log(a); }
double Log10(double a) { return a <= 0 ? Noted(Reasons::LogarithmOutOfRange) : std::log10(a); }
double Log2(double a) { return a <= 0 ? Noted(Reasons::LogarithmOutOfRange) : std::log2(a); }
double Clamp(double x, double low, double high) { return std::max(low, std::min(x, high)); }
double Min(const double* values, int count)
{
  double least = values[0];
  for (int i = 1; i < count; ++i)
    least = std::min(least, values[i]);
  return least;
}
double Max(const double* values, int count)
{
  double most = values[0];
  for (int i = 1; i < count; ++i)
    most = std::max(most, values[i]);
  return most;
}

// The functions by name; `exact`: the same arguments give the same value, without a note, so that
// muparser may work it out once where the arguments are numbers.
void DefineFunctions(mu::Parser& parser)
{
  parser.DefineFun("abs", Abs);
  parser.DefineFun("sign", Sign);
  parser.DefineFun("round", Round);
  parser.DefineFun("floor", Floor);
  parser.DefineFun("ceil", Ceil);
  parser.DefineFun("trunc", Trunc);
  parser.DefineFun("min", Min);
  parser.DefineFun("max", Max);
  parser.DefineFun("clamp", Clamp);
  parser.DefineFun("exp", Exp);
  // Those that note a value out of their range are worked out each time.
  parser.DefineFun("sqrt", Sqrt, false);
  parser.DefineFun("ln", Ln, false);
  parser.DefineFun("log10", Log10, false);
  parser.DefineFun("log2", Log2, false);
}

void DefineOperators(mu::Parser& parser)
{
  parser.EnableBuiltInOprt(false);
  parser.ClearFun();
  parser.ClearConst();
  parser.ClearPostfixOprt();
  parser.DefineOprt("+", Add, mu::prADD_SUB, mu::oaLEFT, true);
  parser.DefineOprt("-", Subtract, mu::prADD_SUB, mu::oaLEFT, true);
  parser.DefineOprt("*", Multiply, mu::prMUL_DIV, mu::oaLEFT, true);
  parser.DefineOprt("/", Divide, mu::prMUL_DIV, mu::oaLEFT, false);
  parser.DefineOprt("^", Power, mu::prPOW, mu::oaRIGHT, false);
  parser.DefineOprt("<", Less, mu::prCMP, mu::oaLEFT, true);
  parser.DefineOprt(">", Greater, mu::prCMP, mu::oaLEFT, true);
  parser.DefineOprt("<=", LessOrEqual, mu::prCMP, mu::oaLEFT, true);
  parser.DefineOprt(">=", GreaterOrEqual, mu::prCMP, mu::oaLEFT, true);
  parser.DefineOprt("==", Equal, mu::prCMP, mu::oaLEFT, true);
  parser.DefineOprt("!=", NotEqual, mu::prCMP, mu::oaLEFT, true);
  parser.DefineOprt("&&", And, mu::prLAND, mu::oaLEFT, true);
  parser.DefineOprt("||", Or, mu::prLOR, mu::oaLEFT, true);
  parser.DefineInfixOprt("!", Not, mu::prINFIX, true);
  DefineFunctions(parser);
}

bool IsFunction(const std::string& name)
{
  const std::vector<std::string>& functions = ExpressionFunctions();
  return std::find(functions.begin(), functions.end(), name) != functions.end();
}

bool NameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool NameChar(char c) { return NameStart(c) || Digit(c); }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// `what` at byte `offset` of `text`: the character counted from 1.
TReason Placed(const TReason& what, const std::string& text, size_t offset)
{
  size_t characters = 0;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return TReason(Reasons::AtCharacter, {what, IntToStr(static_cast<int64_t>(characters + 1))});
}

// The one name among `names` nearest to `name` by letters added, left out or changed (letter case
// ignored), when it is near enough to be meant; empty otherwise.
std::string Nearest(const std::string& name, const std::vector<std::string>& names)
{
  const auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  const std::string a = lower(name);
  std::string best;
  size_t bestDistance = std::max<size_t>(2, a.size() / 3) + 1;
  for (const std::string& candidate : names) {
    const std::string b = lower(candidate);
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
      row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
      size_t diagonal = row[0];
      row[0] = i;
      for (size_t j = 1; j <= b.size(); ++j) {
        const size_t up = row[j];
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
        diagonal = up;
      }
    }
    if (row[b.size()] < bestDistance) {
      bestDistance = row[b.size()];
      best = candidate;
    }
  }
  return best;
}

std::string Joined(const std::vector<std::string>& names)
{
  std::string list;
  for (const std::string& name : names)
    list += (list.empty() ? "" : ", ") + name;
  return list;
}

// The variable that stands for field `field` in muparser's text.
std::string VariableName(int field) { return "f" + IntToStr(field); }

}  // namespace

const std::vector<std::string>& ExpressionFunctions()
{
  static const std::vector<std::string> functions = {"abs", "sign",  "round", "floor", "ceil", "trunc", "min",
                                                     "max", "clamp", "sqrt",  "exp",   "ln",   "log10", "log2"};
  return functions;
}

struct TExpression::TState {
  std::string Text;
  // The text the expression is part of, and where in it the expression begins: places are told in it.
  std::string Whole;
  size_t Base = 0;
  bool Ready = false;
  mu::Parser Parser;
  std::vector<int> Fields;           // the fields read, in Fields() order
  std::vector<double> Values;        // muparser's variables: the value of each field read, by field
  std::vector<std::string> Numeric;  // the labels of the fields that hold numbers, for messages

  // The text put in muparser's terms, with the offset in Text of each of its bytes (and one for
  // its end).
  std::string Mapped;
  std::vector<size_t> Origin;

  // `what` at `offset` of Text, followed by the names there are when `names`.
  bool Refuse(size_t offset, const TReason& what, TReason* error, size_t* position, bool names = false) const
  {
    if (error) {
      *error = Placed(what, Whole, Base + offset);
      if (names)
        *error = TReason(Reasons::NamesThereAre, {*error, Joined(Numeric), Joined(ExpressionFunctions())});
    }
    if (position)
      *position = Base + offset;
    return false;
  }
  void Emit(const std::string& bytes, size_t from)
  {
    Mapped += bytes;
    Origin.insert(Origin.end(), bytes.size(), from);
  }
  // Puts Text in muparser's terms; false with the first thing refused.
  bool Map(const TRecordsAdapter& records, TReason* error, size_t* position);
  // The field a name stands for, or -1.
  int FieldNamed(const TRecordsAdapter& records, const std::string& name) const;
  bool UseField(const TRecordsAdapter& records, int field, size_t at, const std::string& name, TReason* error,
                size_t* position);
  // muparser's error in plain words, at its place in Text.
  bool Explain(const mu::Parser::exception_type& e, TReason* error, size_t* position) const;
};

int TExpression::TState::FieldNamed(const TRecordsAdapter& records, const std::string& name) const
{
  return records.FieldIndex(name);
}

bool TExpression::TState::UseField(const TRecordsAdapter& records, int field, size_t at, const std::string& name,
                                   TReason* error, size_t* position)
{
  if (records.NumberForm(field) == TNumberForm::Text)
    return Refuse(at, TReason(Reasons::TextFieldInExpression, {QuoteUtf8(name)}), error, position);
  if (std::find(Fields.begin(), Fields.end(), field) == Fields.end())
    Fields.push_back(field);
  Emit(VariableName(field), at);
  return true;
}

bool TExpression::TState::Map(const TRecordsAdapter& records, TReason* error, size_t* position)
{
  const std::string& text = Text;
  // Per open parenthesis: whether it holds a function's arguments, where commas belong.
  std::vector<bool> open;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (Blank(c)) {
      Emit(" ", i++);
    } else if (Digit(c) || (c == '.' && i + 1 < text.size() && Digit(text[i + 1]))) {
      const size_t start = i;
      while (i < text.size() && (Digit(text[i]) || text[i] == '.'))
        ++i;
      if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
          ++j;
        if (j < text.size() && Digit(text[j])) {
          while (j < text.size() && Digit(text[j]))
            ++j;
          i = j;
        }
      }
      for (size_t k = start; k < i; ++k)
        Emit(std::string(1, text[k]), k);
    } else if (NameStart(c)) {
      const size_t start = i;
      while (i < text.size() && NameChar(text[i]))
        ++i;
      const std::string name = text.substr(start, i - start);
      size_t next = i;
      while (next < text.size() && Blank(text[next]))
        ++next;
      const bool call = next < text.size() && text[next] == '(';
      const int field = FieldNamed(records, name);
      if (call && IsFunction(name)) {
        Emit(name, start);
      } else if (field >= 0) {
        if (!UseField(records, field, start, name, error, position))
          return false;
      } else if (IsFunction(name)) {
        return Refuse(start, TReason(Reasons::FunctionTakesParentheses, {QuoteUtf8(name), name}), error, position);
      } else {
        const std::string meant = Nearest(name, call ? ExpressionFunctions() : Numeric);
        const TReason unknown =
            meant.empty()
                ? TReason(call ? Reasons::UnknownFunction : Reasons::UnknownName, {QuoteUtf8(name)})
                : TReason(call ? Reasons::UnknownFunctionMeant : Reasons::UnknownNameMeant, {QuoteUtf8(name), meant});
        return Refuse(start, unknown, error, position, true);
      }
    } else if (c == '[') {
      const size_t close = text.find(']', i + 1);
      if (close == std::string::npos)
        return Refuse(i, TReason(Reasons::BracketNotClosed), error, position);
      const std::string name = text.substr(i + 1, close - i - 1);
      const int field = FieldNamed(records, name);
      if (field < 0) {
        const std::string meant = Nearest(name, Numeric);
        const TReason unknown = meant.empty() ? TReason(Reasons::UnknownField, {QuoteUtf8(name)})
                                              : TReason(Reasons::UnknownFieldMeant, {QuoteUtf8(name), meant});
        return Refuse(i, unknown, error, position, true);
      }
      if (!UseField(records, field, i, name, error, position))
        return false;
      i = close + 1;
    } else if (c == '(') {
      // A function's name, with blanks after it, comes right before its parenthesis.
      size_t back = Mapped.size();
      while (back > 0 && Mapped[back - 1] == ' ')
        --back;
      size_t nameStart = back;
      while (nameStart > 0 && NameChar(Mapped[nameStart - 1]))
        --nameStart;
      open.push_back(nameStart < back && IsFunction(Mapped.substr(nameStart, back - nameStart)));
      if (static_cast<int>(open.size()) > DeepestNesting)
        return Refuse(i, TReason(Reasons::NestedTooDeep, {IntToStr(DeepestNesting)}), error, position);
      Emit("(", i++);
    } else if (c == ')') {
      if (!open.empty())
        open.pop_back();
      Emit(")", i++);
    } else if (c == ',') {
      if (open.empty() || !open.back())
        return Refuse(i, TReason(Reasons::CommaOutsideArguments), error, position);
      Emit(",", i++);
    } else if (c == '=') {
      const char before = Mapped.empty() ? ' ' : Mapped.back();
      if (i + 1 < text.size() && text[i + 1] == '=') {
        Emit("==", i);
        i += 2;
      } else if (before == '<' || before == '>' || before == '!') {
        Emit("=", i++);
      } else {
        return Refuse(i, TReason(Reasons::EqualsSets), error, position);
      }
    } else if (c == '"' || c == '\'') {
      return Refuse(i, TReason(Reasons::QuotedText), error, position);
    } else if (std::string("+-*/^<>!&|?:").find(c) != std::string::npos) {
      Emit(std::string(1, c), i++);
    } else {
      const unsigned char byte = static_cast<unsigned char>(c);
      std::string shown;
      if (byte >= 0x20 && byte < 0x7F) {
        shown = QuoteUtf8(std::string(1, c));
      } else {
        // The whole character, as its UTF-8 bytes run.
        size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
          ++end;
        shown = QuoteUtf8(text.substr(i, end - i));
      }
      return Refuse(i, TReason(Reasons::CharacterNotTaken, {shown}), error, position);
    }
  }
  Origin.push_back(text.size());
  return true;
}

bool TExpression::TState::Explain(const mu::Parser::exception_type& e, TReason* error, size_t* position) const
{
  // muparser's place, in the mapped text, of what it could not take; the end where it has none.
  const int at = e.GetPos();
  size_t mapped = at >= 0 ? static_cast<size_t>(at) : Mapped.size();
  mapped = std::min(mapped, Mapped.size());
  size_t offset = Origin[mapped];
  // The token as the user wrote it: from its place to where the next mapped byte comes from.
  // (muparser gives the rest of the text as the token it cannot take: its first word is told.)
  std::string token = e.GetToken();
  token = token.substr(0, token.find(' '));
  std::string written;
  if (!token.empty() && mapped < Mapped.size()) {
    const size_t end = std::min(mapped + token.size(), Mapped.size());
    written = Text.substr(offset, Origin[end] - offset);
    while (!written.empty() && Blank(written.back()))
      written.pop_back();
  }
  const std::string quoted = QuoteUtf8(written.empty() ? token : written);
  // A function's name is the user's own.
  const std::string function = QuoteUtf8(token);
  TReason what;
  switch (e.GetCode()) {
    case mu::ecUNEXPECTED_OPERATOR: what = TReason(Reasons::OperatorForValue, {quoted}); break;
    case mu::ecUNASSIGNABLE_TOKEN: what = TReason(Reasons::CannotBeReadHere, {quoted}); break;
    case mu::ecUNEXPECTED_EOF: what = TReason(Reasons::EndNotComplete); break;
    case mu::ecUNEXPECTED_ARG_SEP: what = TReason(Reasons::CommaSeparatesNothing); break;
    case mu::ecUNEXPECTED_ARG: what = TReason(Reasons::ArgumentWhereNone); break;
    case mu::ecUNEXPECTED_VAL: what = TReason(Reasons::NumberForOperator, {quoted}); break;
    case mu::ecUNEXPECTED_VAR: what = TReason(Reasons::FieldForOperator, {quoted}); break;
    case mu::ecUNEXPECTED_PARENS: what = TReason(Reasons::MisplacedParenthesis, {quoted}); break;
    case mu::ecMISSING_PARENS: what = TReason(Reasons::ParenthesisNotClosed); break;
    case mu::ecUNEXPECTED_FUN: what = TReason(Reasons::FunctionForOperator, {quoted}); break;
    case mu::ecTOO_MANY_PARAMS: what = TReason(Reasons::TooManyArguments, {function}); break;
    case mu::ecTOO_FEW_PARAMS: what = TReason(Reasons::TooFewArguments, {function}); break;
    case mu::ecUNEXPECTED_CONDITIONAL: what = TReason(Reasons::MisplacedQuestion); break;
    case mu::ecMISSING_ELSE_CLAUSE: what = TReason(Reasons::QuestionWithoutColon); break;
    case mu::ecMISPLACED_COLON: what = TReason(Reasons::ColonWithoutQuestion); break;
    case mu::ecEMPTY_EXPRESSION: what = TReason(Reasons::Nothing); break;
    default: what = TReason(Reasons::SomethingUnreadable); break;
  }
  // An error of the whole expression (a missing parenthesis, the end) is at its end.
  if (at < 0)
    offset = Text.size();
  return Refuse(offset, TReason(Reasons::ExpressionUnreadable, {what}), error, position);
}

TExpression::TExpression() = default;
TExpression::~TExpression() = default;
TExpression::TExpression(TExpression&& other) noexcept = default;
TExpression& TExpression::operator=(TExpression&& other) noexcept = default;

bool TExpression::Read(const std::string& text, const TRecordsAdapter& records, TReason* error, size_t* position)
{
  return Read(text, 0, text.size(), records, error, position);
}

bool TExpression::Read(const std::string& whole, size_t from, size_t length, const TRecordsAdapter& records,
                       TReason* error, size_t* position)
{
  state_ = std::make_unique<TState>();
  TState& s = *state_;
  s.Whole = whole;
  s.Base = std::min(from, whole.size());
  s.Text = whole.substr(s.Base, length);
  const std::string& text = s.Text;
  if (text.size() > LongestExpression)
    return s.Refuse(LongestExpression, TReason(Reasons::ExpressionTooLong, {IntToStr(int64_t(LongestExpression))}),
                    error, position);
  const std::vector<std::string>& fields = records.Fields();
  for (size_t f = 0; f < fields.size(); ++f)
    if (records.NumberForm(static_cast<int>(f)) != TNumberForm::Text)
      s.Numeric.push_back(fields[f]);
  if (!s.Map(records, error, position))
    return false;
  if (s.Mapped.find_first_not_of(' ') == std::string::npos)
    return s.Refuse(0, TReason(Reasons::ExpressionEmpty), error, position);
  try {
    DefineOperators(s.Parser);
    // A slot for every field, so that the addresses stay put.
    s.Values.assign(fields.size(), 0.0);
    for (const int field : s.Fields)
      s.Parser.DefineVar(VariableName(field), &s.Values[static_cast<size_t>(field)]);
    s.Parser.SetExpr(s.Mapped);
    // muparser reads the text at its first evaluation.
    evaluationNote = nullptr;
    s.Parser.Eval();
    evaluationNote = nullptr;
    if (s.Parser.GetNumResults() != 1)
      return s.Refuse(0, TReason(Reasons::MoreThanOneValue), error, position);
  } catch (const mu::Parser::exception_type& e) {
    return s.Explain(e, error, position);
  }
  std::sort(s.Fields.begin(), s.Fields.end());
  s.Ready = true;
  return true;
}

bool TExpression::Ready() const { return state_ && state_->Ready; }

const std::string& TExpression::Text() const
{
  static const std::string none;
  return state_ ? state_->Text : none;
}

const std::vector<int>& TExpression::Fields() const
{
  static const std::vector<int> none;
  return state_ ? state_->Fields : none;
}

bool TExpression::Evaluate(const TRecordsAdapter& records, int index, double& value, TReason* reason) const
{
  if (!Ready())
    return Fail(reason, TReason(Reasons::NotRead));
  TState& s = *state_;
  for (const int field : s.Fields) {
    const double number = records.Number(index, field);
    // A value that is no number (a not-a-number the file holds) gives nothing to compare or compute.
    if (!std::isfinite(number))
      return Fail(reason,
                  TReason(Reasons::NoNumberToWorkWith,
                          {FieldArgument(records.Fields()[static_cast<size_t>(field)]), records.Value(index, field)}));
    s.Values[static_cast<size_t>(field)] = number;
  }
  evaluationNote = nullptr;
  try {
    value = s.Parser.Eval();
  } catch (const mu::Parser::exception_type&) {
    value = NotANumber;
  }
  const TReasonForm* note = evaluationNote;
  evaluationNote = nullptr;
  if (note)
    return Fail(reason, TReason(*note));
  if (std::isnan(value))
    return Fail(reason, TReason(Reasons::ResultNotANumber));
  if (!std::isfinite(value))
    return Fail(reason, TReason(Reasons::ResultBeyondNumbers));
  return true;
}

TMatches MatchRecords(const TRecordsAdapter& records, const TExpression& condition, const std::vector<int>* among)
{
  TMatches matches;
  const auto test = [&](int index) {
    double value = 0;
    TReason reason;
    if (!condition.Evaluate(records, index, value, &reason))
      matches.Undecided.push_back({index, condition.Fields().empty() ? 0 : condition.Fields().front(), reason});
    else if (value != 0)
      matches.Records.push_back(index);
  };
  if (among) {
    for (const int index : *among)
      if (records.Listed(index))
        test(index);
  } else {
    for (int index = 0; index < records.Count(); ++index)
      if (records.Listed(index))
        test(index);
  }
  return matches;
}

namespace {

// A cell's outcome before the same-name rule is weighed: the entry it takes (changed or not), or
// why it is refused.
struct TOutcome {
  TCellRef Cell;
  bool Refused = false;
  bool Changes = false;
  std::string Text;  // the entry
  TReason Why;       // why it is refused
};

TOutcome Outcome(const TRecordsAdapter& records, const TCellResult& result)
{
  TOutcome outcome{result.Cell, true, false, std::string(), TReason()};
  const TCellRef& cell = result.Cell;
  if (result.Kind == TCellResult::None) {
    outcome.Why = result.Why;
    return outcome;
  }
  std::string entry = result.Text;
  if (result.Kind == TCellResult::Number) {
    const double value = result.Value;
    if (!records.NumberEntry(cell.Field, value, entry, &outcome.Why))
      return outcome;
    // A result that is the value held, as the field holds numbers, changes nothing: a check box
    // that shows checked with a byte other than its own number for it stays as it is.
    const TNumberForm form = records.NumberForm(cell.Field);
    const double held = records.Number(cell.Index, cell.Field);
    const double number = form == TNumberForm::Whole ? std::round(value) : value;
    if (form == TNumberForm::Real ? static_cast<float>(number) == static_cast<float>(held) : number == held) {
      outcome.Refused = false;
      outcome.Text = std::move(entry);
      return outcome;
    }
  }
  const TCellCheck check = records.Check(cell.Index, cell.Field, entry);
  if (check.Refused) {
    outcome.Why = result.Kind == TCellResult::Number ? TReason(Reasons::ResultRefused, {check.Reason}) : check.Reason;
    return outcome;
  }
  outcome.Refused = false;
  outcome.Changes = check.Changes;
  outcome.Text = std::move(entry);
  return outcome;
}

// The outcomes as a plan: records of one name change together, so a field that their cells would
// set to different values is refused in each of them.
TCellPlan Settle(const TRecordsAdapter& records, std::vector<TOutcome>& outcomes)
{
  // By the first record of the name and the field: the outcomes taken.
  std::map<std::pair<int, int>, std::vector<size_t>> groups;
  for (size_t k = 0; k < outcomes.size(); ++k) {
    const TOutcome& outcome = outcomes[k];
    if (outcome.Refused)
      continue;
    const std::vector<int>& same = records.SameName(outcome.Cell.Index);
    if (same.size() > 1)
      groups[{same.front(), outcome.Cell.Field}].push_back(k);
  }
  for (const auto& [key, members] : groups) {
    const std::string& first = outcomes[members.front()].Text;
    const bool differ =
        std::any_of(members.begin(), members.end(), [&](size_t k) { return outcomes[k].Text != first; });
    if (!differ)
      continue;
    TReason values;
    for (const size_t k : members) {
      const TReason value(Reasons::ValueInRecord, {Quote(outcomes[k].Text), IntToStr(outcomes[k].Cell.Index)});
      values = values.Empty() ? value : TReason(Reasons::ListNext, {values, value});
    }
    const TReason reason(Reasons::SameNameDiffers, {Quote(records.Name(key.first)), values});
    for (const size_t k : members) {
      outcomes[k].Refused = true;
      outcomes[k].Why = reason;
    }
  }
  TCellPlan plan;
  for (TOutcome& outcome : outcomes) {
    if (outcome.Refused)
      plan.Refused.push_back({outcome.Cell.Index, outcome.Cell.Field, std::move(outcome.Why)});
    else if (outcome.Changes)
      plan.Changes.push_back({outcome.Cell.Index, outcome.Cell.Field, std::move(outcome.Text)});
    else
      ++plan.Unchanged;
  }
  return plan;
}

// The formula's value for the cell's record, or why there is none.
TCellResult Result(const TRecordsAdapter& records, const TCellRef& cell, const TExpression& formula)
{
  TCellResult result;
  result.Cell = cell;
  if (formula.Evaluate(records, cell.Index, result.Value, &result.Why))
    result.Kind = TCellResult::Number;
  return result;
}

}  // namespace

TCellPlan PlanResults(const TRecordsAdapter& records, const std::vector<TCellResult>& results)
{
  std::vector<TOutcome> outcomes;
  outcomes.reserve(results.size());
  for (const TCellResult& result : results)
    outcomes.push_back(Outcome(records, result));
  return Settle(records, outcomes);
}

TCellPlan PlanFormula(const TRecordsAdapter& records, const std::vector<TCellRef>& cells, const TExpression& formula)
{
  std::vector<TCellResult> results;
  results.reserve(cells.size());
  for (const TCellRef& cell : cells)
    results.push_back(Result(records, cell, formula));
  return PlanResults(records, results);
}

TCellPlan PlanAssignments(const TRecordsAdapter& records, const std::vector<int>& targets,
                          const std::vector<TAssignment>& assignments)
{
  std::vector<TCellResult> results;
  results.reserve(targets.size() * assignments.size());
  for (const int index : targets)
    for (const TAssignment& assignment : assignments)
      results.push_back(Result(records, {index, assignment.Field}, assignment.Formula));
  return PlanResults(records, results);
}

bool ReadAssignments(const std::string& text, const TRecordsAdapter& records, std::vector<TAssignment>& assignments,
                     TReason* error, size_t* position)
{
  assignments.clear();
  const auto refuse = [&](size_t offset, const TReason& what) {
    if (position)
      *position = offset;
    return Fail(error, Placed(what, text, offset));
  };
  if (text.size() > LongestExpression)
    return refuse(LongestExpression, TReason(Reasons::ExpressionTooLong, {IntToStr(int64_t(LongestExpression))}));
  size_t start = 0;
  while (start <= text.size()) {
    // One assignment runs to the next ";" outside brackets.
    size_t end = start;
    for (bool bracket = false; end < text.size() && (bracket || text[end] != ';'); ++end)
      bracket = text[end] == '[' ? true : text[end] == ']' ? false : bracket;
    const std::string part = text.substr(start, end - start);
    const size_t first = part.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
      // A ";" at the end ends the last one; an empty one elsewhere is a slip.
      if (end < text.size() || assignments.empty())
        return refuse(start, TReason(Reasons::EmptyAssignment));
      break;
    }
    // The "=" that sets: the first one that is no part of ==, <=, >= or !=.
    size_t equals = std::string::npos;
    for (size_t k = first; k < part.size(); ++k) {
      if (part[k] == '[') {
        const size_t close = part.find(']', k);
        if (close == std::string::npos)
          break;
        k = close;
        continue;
      }
      if (part[k] != '=')
        continue;
      const bool pair = (k + 1 < part.size() && part[k + 1] == '=') ||
                        (k > 0 && std::string("<>!=").find(part[k - 1]) != std::string::npos);
      if (pair) {
        ++k;
        continue;
      }
      equals = k;
      break;
    }
    if (equals == std::string::npos)
      return refuse(start + first, TReason(Reasons::NoEquals));
    std::string target = part.substr(first, equals - first);
    while (!target.empty() && Blank(target.back()))
      target.pop_back();
    if (target.size() >= 2 && target.front() == '[' && target.back() == ']')
      target = target.substr(1, target.size() - 2);
    const int field = records.FieldIndex(target);
    if (field < 0) {
      std::vector<std::string> numeric;
      for (size_t f = 0; f < records.Fields().size(); ++f)
        if (records.NumberForm(static_cast<int>(f)) != TNumberForm::Text)
          numeric.push_back(records.Fields()[f]);
      const std::string meant = Nearest(target, numeric);
      const TReason unknown = meant.empty() ? TReason(Reasons::UnknownTarget, {QuoteUtf8(target)})
                                            : TReason(Reasons::UnknownTargetMeant, {QuoteUtf8(target), meant});
      if (position)
        *position = start + first;
      return Fail(error, TReason(Reasons::FieldsThereAre, {Placed(unknown, text, start + first), Joined(numeric)}));
    }
    if (records.NumberForm(field) == TNumberForm::Text)
      return refuse(start + first, TReason(Reasons::TextNotSet, {QuoteUtf8(target)}));
    for (const TAssignment& earlier : assignments)
      if (earlier.Field == field)
        return refuse(start + first, TReason(Reasons::SetTwice, {QuoteUtf8(target)}));
    TAssignment assignment;
    assignment.Field = field;
    if (!assignment.Formula.Read(text, start + equals + 1, end - start - equals - 1, records, error, position))
      return false;
    assignments.push_back(std::move(assignment));
    start = end + 1;
  }
  return true;
}

}  // namespace Exchange
