#include "kestrel/tools/call_arguments.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/com/hresult_text.h"

namespace kestrel_call {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ReadInt(const std::string& text, std::size_t& at, int& value) {
  const std::size_t start = at;
  bool negative = false;
  if (at < text.size() && text[at] == '-') negative = true, ++at;
  long long v = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    v = v * 10 + (text[at++] - '0');
    if (v > 1'000'000'000) return false;
  }
  if (at == start + (negative ? 1 : 0)) return false;
  value = static_cast<int>(negative ? -v : v);
  return true;
}

}  // namespace

bool ParseTruth(const std::string& text, bool& value) {
  const std::string t = Lower(text);
  if (t == "true" || t == "yes" || t == "-1" || t == "1") return value = true, true;
  if (t == "false" || t == "no" || t == "0") return value = false, true;
  return false;
}

bool ParseFormGeometry(const std::string& text, int& left, int& top, int& width, int& height) {
  left = 0, top = 0, width = 3000, height = 1500;
  if (text == "form") return true;
  if (text.rfind("form:", 0) != 0) return false;
  std::size_t at = 5;
  int* fields[] = {&left, &top, &width, &height};
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && (at >= text.size() || text[at++] != ',')) return false;
    if (!ReadInt(text, at, *fields[i])) return false;
  }
  return at == text.size();
}

std::string FormatDate(win::DATE date) {
  // Whole seconds from 30 December 1899, then the civil date of the day count.
  const long long seconds = std::llround(date * 86400.0);
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  if (rest < 0) rest += 86400, --days;
  // Days from 1970-01-01, then Howard Hinnant's civil-from-days.
  long long z = days - 25569 + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[96];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", year, month, day,
                rest / 3600, rest / 60 % 60, rest % 60);
  return text;
}

std::string FormatValue(const win::VARIANT& value) {
  switch (value.vt) {
    case win::VT_EMPTY:
      return "(empty)";
    case win::VT_BOOL:
      return std::string(value.boolVal != 0 ? "True" : "False") + " (boolean)";
    case win::VT_I2:
      return std::to_string(value.iVal) + " (16-bit integer)";
    case win::VT_I4:
      return std::to_string(value.lVal) + " (32-bit integer)";
    case win::VT_DATE:
      return FormatDate(value.date) + " (date)";
    case win::VT_BSTR:
      return win::BstrToString(value.bstrVal) + " (string)";
    case win::VT_DISPATCH:
      return value.pdispVal == nullptr ? "Nothing (object)" : "(object)";
    default:
      return "(value of type " + std::to_string(value.vt) + ")";
  }
}

std::string FormatError(win::HRESULT hr, const win::EXCEPINFO& exception) {
  if (hr != win::DISP_E_EXCEPTION) {
    return "error " + win::HresultHex(hr) + ": " + win::DescribeHresult(hr);
  }
  const std::string number =
      exception.wCode != 0 ? std::to_string(exception.wCode) : win::HresultHex(exception.scode);
  return "error " + number + ": " + win::BstrToString(exception.bstrDescription);
}

}  // namespace kestrel_call
