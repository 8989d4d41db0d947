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
