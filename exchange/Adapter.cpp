#include "exchange/Adapter.h"

#include "binfile/Binaryfile.h"

namespace Exchange {

int TRecordsAdapter::FieldIndex(const std::string& label) const
{
  const std::vector<std::string>& fields = Fields();
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i] == label)
      return static_cast<int>(i);
  return -1;
}

bool TRecordsAdapter::Holds(int index, int field, const std::string& text, const std::string&) const
{
  const TCellCheck check = Check(index, field, text);
  return !check.Refused && !check.Changes;
}

bool TRecordsAdapter::SameValues(int index, const TRecordsAdapter& other, int otherIndex) const
{
  const int fieldCount = static_cast<int>(Fields().size());
  for (int f = 0; f < fieldCount; ++f)
    if (Value(index, f) != other.Value(otherIndex, f))
      return false;
  return true;
}

bool TRecordsAdapter::SetValue(int index, int field, const std::string& value, std::string* error)
{
  if (Value(index, field) == value)
    return true;
  const TCellCheck check = Check(index, field, value);
  if (!check.Refused) {
    const std::any before = Snapshot();
    Apply(index, {{field, value}});
    if (Value(index, field) == value)
      return true;
    Restore(before);
  }
  if (error)
    *error = Fields()[static_cast<size_t>(field)] + " cannot be set to \"" + value + "\"" +
             (check.Refused ? ": " + check.Reason : std::string());
  return false;
}

bool RefuseValue(const std::string& value, const std::string& label, const std::string& holds, std::string* error)
{
  if (error)
    *error = "\"" + value + "\" is no value of " + label + ": it holds " + holds;
  return false;
}

std::string EntryRefusal(const std::string& entry)
{
  if (!entry.empty() && TBinaryFile::IsNumericText(entry))
    return std::string();
  const std::string quoted = "\"" + entry + "\"";
  if (entry.empty())
    return "an empty value is not taken: give a number";
  if (entry[0] == '-')
    return quoted + " is negative, and the editor takes no negative numbers here";
  if (entry.find(',') != std::string::npos)
    return quoted + " is no number: the decimal point is \".\", not \",\"";
  if (entry.find_first_of("eE") != std::string::npos && entry.find_first_of("0123456789") != std::string::npos)
    return quoted + " is written with an exponent, which the editor does not take: write the number out";
  return quoted + " is no number: the editor takes digits and a \".\" only";
}

}  // namespace Exchange
