#include "platform/com/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/com/unknown.h"

namespace win {

namespace {

// A variant's value reduced to what the conversions need; the text is borrowed.
struct Plain {
  enum Kind { Empty, Number, Text, Bool, Interface, Invalid } kind = Invalid;
  double number = 0;
  std::string_view text;
  IUnknown* object = nullptr;
  VARTYPE type = VT_EMPTY;
};

Plain Dereference(const VARIANT& v) {
  Plain p;
  const bool byref = (v.vt & VT_BYREF) != 0;
  p.type = v.vt & VT_TYPEMASK;
  if (byref && v.byref == nullptr) return p;
  switch (p.type) {
    case VT_EMPTY:
      p.kind = Plain::Empty;
      break;
    case VT_UI1:
      p.kind = Plain::Number;
      p.number = byref ? *v.pbVal : v.bVal;
      break;
    case VT_I2:
      p.kind = Plain::Number;
      p.number = byref ? *v.piVal : v.iVal;
      break;
    case VT_I4:
      p.kind = Plain::Number;
      p.number = byref ? *v.plVal : v.lVal;
      break;
    case VT_R8:
      p.kind = Plain::Number;
      p.number = byref ? *v.pdblVal : v.dblVal;
      break;
    case VT_DATE:
      p.kind = Plain::Number;
      p.number = byref ? *v.pdate : v.date;
      break;
    case VT_BOOL:
      p.kind = Plain::Bool;
      p.number = (byref ? *v.pboolVal : v.boolVal) != 0 ? -1 : 0;
      break;
    case VT_BSTR: {
      BSTR s = byref ? *v.pbstrVal : v.bstrVal;
      p.kind = Plain::Text;
      p.text = std::string_view(s == nullptr ? "" : s, SysStringLen(s));
      break;
    }
    case VT_DISPATCH:
      p.kind = Plain::Interface;
      p.object = byref ? *v.ppdispVal : v.pdispVal;
      break;
    case VT_UNKNOWN:
      p.kind = Plain::Interface;
      p.object = byref ? *v.ppunkVal : v.punkVal;
      break;
    case VT_VARIANT:
      if (byref) return Dereference(*v.pvarVal);
      break;
    default:
      break;
  }
  return p;
}

std::string NumberText(double value) {
  if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
    // A whole number below 1e15 is held exactly, so its digits are those of the integer; only
    // minus zero, which the integer cannot hold, goes through the formatter.
    if (value != 0 || !std::signbit(value)) {
      char digits[24];
      const auto [end, error] =
          std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
      if (error == std::errc()) return std::string(digits, end);
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

bool TextNumber(std::string_view text, double& value) {
  std::string copy(text);
  const char* begin = copy.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  if (*begin == '\0') return false;
  char* end = nullptr;
  value = std::strtod(begin, &end);
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0' && std::isfinite(value);
}

bool PlainNumber(const Plain& p, double& value) {
  switch (p.kind) {
    case Plain::Empty:
      value = 0;
      return true;
    case Plain::Number:
    case Plain::Bool:
      value = p.number;
      return true;
    case Plain::Text:
      if (p.text == "True" || p.text == "False") {
        value = p.text == "True" ? -1 : 0;
        return true;
      }
      return TextNumber(p.text, value);
    default:
      return false;
  }
}

// Whole-number targets round halves to even, as the classic conversions do.
HRESULT ToWhole(const Plain& p, double low, double high, double& value) {
  if (!PlainNumber(p, value)) return DISP_E_TYPEMISMATCH;
  value = std::nearbyint(value);
  if (value < low || value > high) return DISP_E_OVERFLOW;
  return S_OK;
}

HRESULT Convert(const Plain& p, VARTYPE type, VARIANT& out) {
  double n = 0;
  HRESULT hr = S_OK;
  switch (type) {
    case VT_EMPTY:
      out.vt = VT_EMPTY;
      return S_OK;
    case VT_UI1:
      if ((hr = ToWhole(p, 0, 255, n)) != S_OK) return hr;
      out.vt = VT_UI1;
      out.bVal = static_cast<uint8_t>(n);
      return S_OK;
    case VT_I2:
      if ((hr = ToWhole(p, -32768, 32767, n)) != S_OK) return hr;
      out.vt = VT_I2;
      out.iVal = static_cast<int16_t>(n);
      return S_OK;
    case VT_I4:
      if ((hr = ToWhole(p, -2147483648.0, 2147483647.0, n)) != S_OK) return hr;
      out.vt = VT_I4;
      out.lVal = static_cast<int32_t>(n);
      return S_OK;
    case VT_R8:
    case VT_DATE:
      if (!PlainNumber(p, n)) return DISP_E_TYPEMISMATCH;
      out.vt = type;
      out.dblVal = n;
      return S_OK;
    case VT_BOOL:
      if (!PlainNumber(p, n)) return DISP_E_TYPEMISMATCH;
      out.vt = VT_BOOL;
      out.boolVal = n != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case VT_BSTR: {
      std::string text;
      if (p.kind == Plain::Text) {
        text = std::string(p.text);
      } else if (p.kind == Plain::Bool) {
        text = p.number != 0 ? "True" : "False";
      } else if (p.kind == Plain::Number) {
        text = NumberText(p.number);
      } else if (p.kind != Plain::Empty) {
        return DISP_E_TYPEMISMATCH;
      }
      out.vt = VT_BSTR;
      out.bstrVal = SysAllocStringView(text);
      return out.bstrVal == nullptr ? E_OUTOFMEMORY : S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (p.kind != Plain::Interface) return DISP_E_TYPEMISMATCH;
      if (type == VT_DISPATCH && p.type != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
      out.vt = type;
      out.punkVal = p.object;
      if (p.object != nullptr) p.object->AddRef();
      return S_OK;
    default:
      return DISP_E_BADVARTYPE;
  }
}

}  // namespace

void VariantInit(VARIANT* v) {
  if (v == nullptr) return;
  *v = VARIANT();
}

HRESULT VariantClear(VARIANT* v) {
  if (v == nullptr) return E_POINTER;
  if ((v->vt & VT_BYREF) == 0) {
    switch (v->vt) {
      case VT_BSTR:
        SysFreeString(v->bstrVal);
        break;
      case VT_DISPATCH:
      case VT_UNKNOWN:
        if (v->punkVal != nullptr) v->punkVal->Release();
        break;
      default:
        break;
    }
  }
  *v = VARIANT();
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source) {
  if (dest == nullptr || source == nullptr) return E_POINTER;
  if (dest == source) return S_OK;
  VARIANT copy = *source;
  if ((source->vt & VT_BYREF) == 0) {
    if (source->vt == VT_BSTR && source->bstrVal != nullptr) {
      copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
      if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
    } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) &&
               source->punkVal != nullptr) {
      source->punkVal->AddRef();
    }
  }
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, WORD, VARTYPE type) {
  if (dest == nullptr || source == nullptr) return E_POINTER;
  const Plain plain = Dereference(*source);
  if (plain.kind == Plain::Invalid) return DISP_E_TYPEMISMATCH;
  VARIANT converted;
  const HRESULT hr = Convert(plain, type, converted);
  if (FAILED(hr)) return hr;
  // The source may be the destination; its text is borrowed until here.
  VariantClear(dest);
  *dest = converted;
  return S_OK;
}

VARIANT MakeVariantBool(bool value) {
  VARIANT v;
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT MakeVariantI2(int16_t value) {
  VARIANT v;
  v.vt = VT_I2;
  v.iVal = value;
  return v;
}

VARIANT MakeVariantI4(int32_t value) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT MakeVariantUI1(uint8_t value) {
  VARIANT v;
  v.vt = VT_UI1;
  v.bVal = value;
  return v;
}

VARIANT MakeVariantR8(double value) {
  VARIANT v;
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

VARIANT MakeVariantDate(DATE value) {
  VARIANT v;
  v.vt = VT_DATE;
  v.date = value;
  return v;
}

VARIANT MakeVariantText(const std::string& value) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocStringView(value);
  return v;
}

VARIANT MakeVariantDispatch(IDispatch* value) {
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = value;
  if (value != nullptr) value->AddRef();
  return v;
}

bool VariantToText(const VARIANT& v, std::string& text) {
  // A text needs no conversion, nor does one passed by reference (a late-bound caller's string
  // variable): its bytes are taken as they are, into the caller's storage.
  const BSTR* given = v.vt == VT_BSTR                                         ? &v.bstrVal
                      : v.vt == (VT_BSTR | VT_BYREF) && v.pbstrVal != nullptr ? v.pbstrVal
                                                                              : nullptr;
  if (given != nullptr) {
    if (*given == nullptr) {
      text.clear();
    } else {
      text.assign(*given, SysStringLen(*given));
    }
    return true;
  }
  VARIANT converted;
  if (FAILED(VariantChangeType(&converted, &v, 0, VT_BSTR))) return false;
  text = BstrToString(converted.bstrVal);
  VariantClear(&converted);
  return true;
}

bool VariantToI4(const VARIANT& v, int32_t& value) {
  VARIANT converted;
  if (FAILED(VariantChangeType(&converted, &v, 0, VT_I4))) return false;
  value = converted.lVal;
  return true;
}

bool VariantToR8(const VARIANT& v, double& value) {
  VARIANT converted;
  if (FAILED(VariantChangeType(&converted, &v, 0, VT_R8))) return false;
  value = converted.dblVal;
  return true;
}

}  // namespace win
