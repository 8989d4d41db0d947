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
thread_local const char* evaluationNote = nullptr;

double Noted(const char* what)
{
  if (!evaluationNote)
    evaluationNote = what;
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
double Divide(double a, double b) { return b == 0 ? Noted("a division by zero") : a / b; }
double Power(double a, double b)
{
  if (a == 0 && b < 0)
    return Noted("a division by zero");
  const double result = std::pow(a, b);
  return std::isnan(result) && !std::isnan(a) && !std::isnan(b) ? Noted("a negative number raised to a fraction")
                                                                : result;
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
double Sqrt(double a) { return a < 0 ? Noted("the square root of a negative number") : std::sqrt(a); }
double Exp(double a) { return std::exp(a); }
double Ln(double a) { return a <= 0 ? Noted("the logarithm of zero or a negative number") : std::log(a); }
double Log10(double a) { return a <= 0 ? Noted("the logarithm of zero or a negative number") : std::log10(a); }
double Log2(double a) { return a <= 0 ? Noted("the logarithm of zero or a negative number") : std::log2(a); }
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

// The place of byte `offset` of `text` in words: the character counted from 1.
std::string Place(const std::string& text, size_t offset)
{
  size_t characters = 0;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return "at character " + IntToStr(static_cast<int64_t>(characters + 1));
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

  std::string NamesThereAre() const
  {
    return "the fields are " + Joined(Numeric) + "; the functions are " + Joined(ExpressionFunctions());
  }
  bool Refuse(size_t offset, const std::string& what, std::string* error, size_t* position) const
  {
    if (error)
      *error = what + " " + Place(Whole, Base + offset);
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
  bool Map(const TRecordsAdapter& records, std::string* error, size_t* position);
  // The field a name stands for, or -1.
  int FieldNamed(const TRecordsAdapter& records, const std::string& name) const;
  bool UseField(const TRecordsAdapter& records, int field, size_t at, const std::string& name, std::string* error,
                size_t* position);
  // muparser's error in plain words, at its place in Text.
  bool Explain(const mu::Parser::exception_type& e, std::string* error, size_t* position) const;
};

int TExpression::TState::FieldNamed(const TRecordsAdapter& records, const std::string& name) const
{
  return records.FieldIndex(name);
}

bool TExpression::TState::UseField(const TRecordsAdapter& records, int field, size_t at, const std::string& name,
                                   std::string* error, size_t* position)
{
  if (records.NumberForm(field) == TNumberForm::Text)
    return Refuse(at, QuoteUtf8(name) + " holds text, and conditions and formulas work on numbers;", error, position);
  if (std::find(Fields.begin(), Fields.end(), field) == Fields.end())
    Fields.push_back(field);
  Emit(VariableName(field), at);
  return true;
}

bool TExpression::TState::Map(const TRecordsAdapter& records, std::string* error, size_t* position)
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
        return Refuse(start,
                      QuoteUtf8(name) + " is a function, which takes its arguments in parentheses: " + name + "(...),",
                      error, position);
      } else {
        const std::string meant = Nearest(name, call ? ExpressionFunctions() : Numeric);
        Refuse(start,
               (call ? "unknown function " : "unknown name ") + QuoteUtf8(name) +
                   (meant.empty() ? std::string() : " (did you mean " + meant + "?)"),
               error, position);
        if (error)
          *error += "; " + NamesThereAre();
        return false;
      }
    } else if (c == '[') {
      const size_t close = text.find(']', i + 1);
      if (close == std::string::npos)
        return Refuse(i, "a \"[\" that is not closed by \"]\"", error, position);
      const std::string name = text.substr(i + 1, close - i - 1);
      const int field = FieldNamed(records, name);
      if (field < 0) {
        const std::string meant = Nearest(name, Numeric);
        Refuse(i,
               "unknown field " + QuoteUtf8(name) + (meant.empty() ? std::string() : " (did you mean " + meant + "?)"),
               error, position);
        if (error)
          *error += "; " + NamesThereAre();
        return false;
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
        return Refuse(i, "parentheses nested deeper than " + IntToStr(DeepestNesting) + " levels", error, position);
      Emit("(", i++);
    } else if (c == ')') {
      if (!open.empty())
        open.pop_back();
      Emit(")", i++);
    } else if (c == ',') {
      if (open.empty() || !open.back())
        return Refuse(i, "a comma outside a function's arguments (the decimal point is \".\")", error, position);
      Emit(",", i++);
    } else if (c == '=') {
      const char before = Mapped.empty() ? ' ' : Mapped.back();
      if (i + 1 < text.size() && text[i + 1] == '=') {
        Emit("==", i);
        i += 2;
      } else if (before == '<' || before == '>' || before == '!') {
        Emit("=", i++);
      } else {
        return Refuse(i, "\"=\" sets a value; to compare, write \"==\",", error, position);
      }
    } else if (c == '"' || c == '\'') {
      return Refuse(i, "a text in quotes, where conditions and formulas work on numbers,", error, position);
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
      return Refuse(i, "the character " + shown + ", which no condition or formula takes,", error, position);
    }
  }
  Origin.push_back(text.size());
  return true;
}

bool TExpression::TState::Explain(const mu::Parser::exception_type& e, std::string* error, size_t* position) const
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
  std::string what;
  switch (e.GetCode()) {
    case mu::ecUNEXPECTED_OPERATOR: what = "an operator " + quoted + " where a value belongs"; break;
    case mu::ecUNASSIGNABLE_TOKEN: what = quoted + ", which cannot be read here,"; break;
    case mu::ecUNEXPECTED_EOF: what = "the end, where the expression is not complete,"; break;
    case mu::ecUNEXPECTED_ARG_SEP: what = "a comma that separates nothing"; break;
    case mu::ecUNEXPECTED_ARG: what = "an argument where none belongs"; break;
    case mu::ecUNEXPECTED_VAL: what = "the number " + quoted + " where an operator belongs"; break;
    case mu::ecUNEXPECTED_VAR: what = "the field " + quoted + " where an operator belongs"; break;
    case mu::ecUNEXPECTED_PARENS: what = "a parenthesis " + quoted + " where it does not belong"; break;
    case mu::ecMISSING_PARENS: what = "the end, where a parenthesis is not closed,"; break;
    case mu::ecUNEXPECTED_FUN: what = "the function " + quoted + " where an operator belongs"; break;
    case mu::ecTOO_MANY_PARAMS: what = "more arguments than " + function + " takes"; break;
    case mu::ecTOO_FEW_PARAMS: what = "fewer arguments than " + function + " takes"; break;
    case mu::ecUNEXPECTED_CONDITIONAL: what = "a \"?\" where it does not belong"; break;
    case mu::ecMISSING_ELSE_CLAUSE: what = "the end, where a \"?\" has no \":\","; break;
    case mu::ecMISPLACED_COLON: what = "a \":\" without its \"?\""; break;
    case mu::ecEMPTY_EXPRESSION: what = "nothing"; break;
    default: what = "something that cannot be read"; break;
  }
  // An error of the whole expression (a missing parenthesis, the end) is at its end.
  if (at < 0)
    offset = Text.size();
  return Refuse(offset, "the expression cannot be read: " + what, error, position);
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
  std::string why;
  return ReadText(whole, from, length, records, &why, position) || Fail(error, TReason::Plain(why));
}

bool TExpression::ReadText(const std::string& whole, size_t from, size_t length, const TRecordsAdapter& records,
                           std::string* error, size_t* position)
{
  state_ = std::make_unique<TState>();
  TState& s = *state_;
  s.Whole = whole;
  s.Base = std::min(from, whole.size());
  s.Text = whole.substr(s.Base, length);
  const std::string& text = s.Text;
  if (text.size() > LongestExpression)
    return s.Refuse(
        LongestExpression,
        "an expression longer than " + IntToStr(int64_t(LongestExpression)) + " characters, which is refused,", error,
        position);
  const std::vector<std::string>& fields = records.Fields();
  for (size_t f = 0; f < fields.size(); ++f)
    if (records.NumberForm(static_cast<int>(f)) != TNumberForm::Text)
      s.Numeric.push_back(fields[f]);
  if (!s.Map(records, error, position))
    return false;
  if (s.Mapped.find_first_not_of(' ') == std::string::npos)
    return s.Refuse(0, "the expression is empty: give one", error, position);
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
      return s.Refuse(0, "the expression cannot be read: it gives more than one value", error, position);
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
  std::string why;
  return EvaluateText(records, index, value, &why) || Fail(reason, TReason::Plain(why));
}

bool TExpression::EvaluateText(const TRecordsAdapter& records, int index, double& value, std::string* reason) const
{
  if (!Ready()) {
    if (reason)
      *reason = "the expression has not been read";
    return false;
  }
  TState& s = *state_;
  for (const int field : s.Fields) {
    const double number = records.Number(index, field);
    // A value that is no number (a not-a-number the file holds) gives nothing to compare or compute.
    if (!std::isfinite(number)) {
      if (reason)
        *reason = records.Fields()[static_cast<size_t>(field)] + " holds " + records.Value(index, field) +
                  ", which is no number to work with";
      return false;
    }
    s.Values[static_cast<size_t>(field)] = number;
  }
  evaluationNote = nullptr;
  try {
    value = s.Parser.Eval();
  } catch (const mu::Parser::exception_type&) {
    value = NotANumber;
  }
  const char* note = evaluationNote;
  evaluationNote = nullptr;
  if (note || !std::isfinite(value)) {
    if (reason) {
      if (note)
        *reason = note;
      else if (std::isnan(value))
        *reason = "the result is not a number";
      else
        *reason = "the result is beyond any number";
    }
    return false;
  }
  return true;
}

TMatches MatchRecords(const TRecordsAdapter& records, const TExpression& condition, const std::vector<int>* among)
{
  TMatches matches;
  const auto test = [&](int index) {
    double value = 0;
    TReason reason;
    if (!condition.Evaluate(records, index, value, &reason))
      matches.Undecided.push_back(
          {index, condition.Fields().empty() ? 0 : condition.Fields().front(), reason.English()});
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
  std::string Text;  // the entry; the reason when refused
};

TOutcome Outcome(const TRecordsAdapter& records, const TCellResult& result)
{
  TOutcome outcome{result.Cell, true, false, std::string()};
  const TCellRef& cell = result.Cell;
  if (result.Kind == TCellResult::None) {
    outcome.Text = result.Text;
    return outcome;
  }
  std::string entry = result.Text;
  if (result.Kind == TCellResult::Number) {
    const double value = result.Value;
    if (TReason reason; !records.NumberEntry(cell.Field, value, entry, &reason)) {
      outcome.Text = reason.English();
      return outcome;
    }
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
    outcome.Text = (result.Kind == TCellResult::Number ? "the result " : "") + check.Reason.English();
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
    std::string values;
    for (const size_t k : members)
      values +=
          (values.empty() ? "" : ", ") + Quote(outcomes[k].Text) + " in record " + IntToStr(outcomes[k].Cell.Index);
    const std::string reason = "the records named " + Quote(records.Name(key.first)) +
                               " change together, and this gives them different values (" + values + ")";
    for (const size_t k : members) {
      outcomes[k].Refused = true;
      outcomes[k].Text = reason;
    }
  }
  TCellPlan plan;
  for (TOutcome& outcome : outcomes) {
    if (outcome.Refused)
      plan.Refused.push_back({outcome.Cell.Index, outcome.Cell.Field, std::move(outcome.Text)});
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
  TReason why;
  if (formula.Evaluate(records, cell.Index, result.Value, &why))
    result.Kind = TCellResult::Number;
  else
    result.Text = why.English();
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

namespace {

// ReadAssignments, with the reason in plain words.
bool ReadAssignmentsText(const std::string& text, const TRecordsAdapter& records, std::vector<TAssignment>& assignments,
                         std::string* error, size_t* position)
{
  assignments.clear();
  const auto refuse = [&](size_t offset, const std::string& what) {
    if (error)
      *error = what + " " + Place(text, offset);
    if (position)
      *position = offset;
    return false;
  };
  if (text.size() > LongestExpression)
    return refuse(LongestExpression, "an expression longer than " + IntToStr(int64_t(LongestExpression)) +
                                         " characters, which is refused,");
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
        return refuse(start, "an empty assignment where \"FIELD = FORMULA\" belongs");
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
      return refuse(start + first, "no \"=\": an assignment is \"FIELD = FORMULA\", as \"Weight = Weight * 1.1\",");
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
      refuse(start + first, "unknown field " + QuoteUtf8(target) +
                                (meant.empty() ? std::string() : " (did you mean " + meant + "?)") + " before \"=\"");
      if (error)
        *error += "; the fields are " + Joined(numeric);
      return false;
    }
    if (records.NumberForm(field) == TNumberForm::Text)
      return refuse(start + first, QuoteUtf8(target) + " holds text, which formulas do not set,");
    for (const TAssignment& earlier : assignments)
      if (earlier.Field == field)
        return refuse(start + first, QuoteUtf8(target) + " set a second time");
    TAssignment assignment;
    assignment.Field = field;
    if (TReason why;
        !assignment.Formula.Read(text, start + equals + 1, end - start - equals - 1, records, &why, position)) {
      if (error)
        *error = why.English();
      return false;
    }
    assignments.push_back(std::move(assignment));
    start = end + 1;
  }
  return true;
}

}  // namespace

bool ReadAssignments(const std::string& text, const TRecordsAdapter& records, std::vector<TAssignment>& assignments,
                     TReason* error, size_t* position)
{
  std::string why;
  return ReadAssignmentsText(text, records, assignments, &why, position) || Fail(error, TReason::Plain(why));
}

}  // namespace Exchange
