// VARIANT: the tagged value that late-bound calls pass and return.
#pragma once

#include <string>

#include "platform/com/bstr.h"
#include "platform/com/types.h"

namespace win {

struct IUnknown;
struct IDispatch;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_UI1 = 17,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  WORD wReserved1 = 0;
  WORD wReserved2 = 0;
  WORD wReserved3 = 0;
  union {
    uint8_t bVal;
    int16_t iVal;
    int32_t lVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    uint8_t* pbVal;
    int16_t* piVal;
    int32_t* plVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    DATE* pdate;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    VARIANT* pvarVal;
    void* byref;
  };
  VARIANT() : dblVal(0) {}
};
using VARIANTARG = VARIANT;

void VariantInit(VARIANT* v);
// Frees what the variant owns (its BSTR, its interface reference) and leaves it VT_EMPTY. A
// VT_BYREF variant owns nothing.
HRESULT VariantClear(VARIANT* v);
// Clears `dest` and makes it an owning copy of `source` (a new BSTR, an added reference).
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// Converts `source` (through a VT_BYREF when it is one) to `type` into `dest`, which may be the
// same variant. Numbers and truth values convert into each other and into decimal text; text
// converts into a number when it holds one. DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW otherwise.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, WORD flags, VARTYPE type);

// Owning variants built from plain values.
VARIANT MakeVariantBool(bool value);
VARIANT MakeVariantI2(int16_t value);
VARIANT MakeVariantI4(int32_t value);
VARIANT MakeVariantUI1(uint8_t value);
VARIANT MakeVariantR8(double value);
VARIANT MakeVariantDate(DATE value);
VARIANT MakeVariantText(const std::string& value);
// Holds an added reference to `value`.
VARIANT MakeVariantDispatch(IDispatch* value);

// The variant as a plain text / number; false when it does not convert.
bool VariantToText(const VARIANT& v, std::string& text);
bool VariantToI4(const VARIANT& v, int32_t& value);
bool VariantToR8(const VARIANT& v, double& value);

}  // namespace win
