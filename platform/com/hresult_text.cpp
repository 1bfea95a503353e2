#include "platform/com/hresult_text.h"

#include <cstdio>

#include "platform/com/inproc_server.h"
#include "platform/com/registry.h"
#include "platform/com/type_library.h"

namespace win {

namespace {

struct KnownCode {
  HRESULT code;
  const char* text;
};

constexpr KnownCode kCodes[] = {
    {S_OK, "The operation completed successfully"},
    {S_FALSE, "The operation completed with a false answer"},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_OUTOFMEMORY, "Not enough memory"},
    {E_INVALIDARG, "The parameter is incorrect"},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation"},
    {CLASS_E_CLASSNOTAVAILABLE, "The library does not offer that class"},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {REGDB_E_READREGDB, "Could not read the class registry: it is damaged"},
    {REGDB_E_WRITEREGDB, "Could not write the class registry"},
    {SELFREG_E_TYPELIB, "Failed to register the type library"},
    {SELFREG_E_CLASS, "Failed to register the class"},
    {CO_E_CLASSSTRING, "Invalid class string: no class has that programmatic identifier"},
    {CO_E_DLLNOTFOUND, "The library of the class could not be loaded"},
    {CO_E_ERRORINDLL, "The library lacks the entry point"},
    {TYPE_E_INVDATAREAD, "The type library is damaged"},
    {TYPE_E_LIBNOTREGISTERED, "Library not registered"},
    {TYPE_E_CANTLOADLIBRARY, "Error loading the type library"},
    {TYPE_E_ELEMENTNOTFOUND, "Element not found"},
    {DISP_E_UNKNOWNINTERFACE, "Unknown interface"},
    {DISP_E_MEMBERNOTFOUND, "Member not found"},
    {DISP_E_PARAMNOTFOUND, "Parameter not found"},
    {DISP_E_TYPEMISMATCH, "Type mismatch"},
    {DISP_E_UNKNOWNNAME, "Unknown name"},
    {DISP_E_NONAMEDARGS, "No named arguments"},
    {DISP_E_BADVARTYPE, "Bad variable type"},
    {DISP_E_EXCEPTION, "Exception occurred"},
    {DISP_E_OVERFLOW, "Out of present range"},
    {DISP_E_BADINDEX, "Invalid index"},
    {DISP_E_BADPARAMCOUNT, "Invalid number of parameters"},
    {DISP_E_PARAMNOTOPTIONAL, "Parameter not optional"},
};

}  // namespace

std::string HresultHex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(hr));
  return text;
}

std::string DescribeHresult(HRESULT hr) {
  for (const KnownCode& known : kCodes) {
    if (known.code == hr) return known.text;
  }
  return "Unknown error " + HresultHex(hr);
}

}  // namespace win
