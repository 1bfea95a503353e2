#include "platform/com/dispatch_object.h"
#include "tests/case_name.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/live_objects.h"
#include "tests/platform/com/test_object.h"

namespace {

using namespace win;
using com_test::TestObject;

class DispatchObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = LiveObjectCount();
    ASSERT_EQ(TestObject::Create(IID_IDispatch, object_.PutVoid()), S_OK);
  }
  void TearDown() override {
    object_.Reset();
    EXPECT_EQ(LiveObjectCount(), before_) << "an object outlived its last reference";
  }
  ComPtr<IDispatch> object_;
  int64_t before_ = 0;
};

TEST_F(DispatchObjectTest, ArgumentsArriveInCallOrder) {
  std::vector<VARIANT> args = {MakeVariantText("a"), MakeVariantI4(2), MakeVariantBool(true)};
  VARIANT result;
  EXPECT_EQ(DispatchInvoke(object_.Get(), com_test::kJoin, DISPATCH_METHOD, args, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(BstrToString(result.bstrVal), "a,2,True");
  VariantClear(&result);
  for (VARIANT& v : args) VariantClear(&v);
}

TEST_F(DispatchObjectTest, RawDispparamsHoldTheLastArgumentFirst) {
  VARIANT rgvarg[3] = {MakeVariantI2(3), MakeVariantI2(2), MakeVariantI2(1)};
  DISPPARAMS params{rgvarg, nullptr, 3, 0};
  VARIANT result;
  ASSERT_EQ(object_->Invoke(com_test::kJoin, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                            &params, &result, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(BstrToString(result.bstrVal), "1,2,3");
  VariantClear(&result);
}

TEST_F(DispatchObjectTest, PropertyPutThenGet) {
  VARIANT value = MakeVariantText("41");
  EXPECT_EQ(DispatchPut(object_.Get(), com_test::kCount, value), S_OK);
  VariantClear(&value);
  VARIANT result;
  ASSERT_EQ(DispatchGet(object_.Get(), com_test::kCount, &result), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 41);
}

TEST_F(DispatchObjectTest, PutNeedsTheNamedValue) {
  VARIANT value = MakeVariantI4(5);
  DISPPARAMS params{&value, nullptr, 1, 0};
  EXPECT_EQ(object_->Invoke(com_test::kCount, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr,
                            nullptr, nullptr),
            DISP_E_PARAMNOTFOUND);
}

TEST_F(DispatchObjectTest, ExceptionInfoCarriesNumberSourceAndDescription) {
  EXCEPINFO info;
  VARIANT result;
  EXPECT_EQ(DispatchInvoke(object_.Get(), com_test::kFail, DISPATCH_METHOD, {}, &result, &info),
            DISP_E_EXCEPTION);
  EXPECT_EQ(info.wCode, 11);
  EXPECT_EQ(BstrToString(info.bstrSource), "Fail");
  EXPECT_EQ(BstrToString(info.bstrDescription), "Error parsing the file.");
  ClearExcepInfo(&info);
  EXPECT_EQ(info.bstrSource, nullptr);
}

TEST_F(DispatchObjectTest, TypeMismatchNamesTheArgumentInDispparamsOrder) {
  VARIANT rgvarg[1] = {MakeVariantText("x")};
  DISPPARAMS params{rgvarg, nullptr, 1, 0};
  uint32_t argError = 99;
  EXPECT_EQ(object_->Invoke(com_test::kHalf, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr,
                            nullptr, &argError),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argError, 0u);
  VariantClear(&rgvarg[0]);
}

struct FailureCase {
  const char* name;
  DISPID id;
  WORD flags;
  int args;
  HRESULT expected;
};

class DispatchFailureTest : public DispatchObjectTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DispatchFailureTest, RefusedWithTheClassicCode) {
  const FailureCase& c = GetParam();
  std::vector<VARIANT> args(static_cast<std::size_t>(c.args), MakeVariantI4(1));
  VARIANT result;
  EXPECT_EQ(DispatchInvoke(object_.Get(), c.id, c.flags, args, &result), c.expected);
  VariantClear(&result);
}

INSTANTIATE_TEST_SUITE_P(
    Invoke, DispatchFailureTest,
    ::testing::Values(FailureCase{"unknown_member", 77, DISPATCH_METHOD, 0, DISP_E_MEMBERNOTFOUND},
                      FailureCase{"too_few_arguments", com_test::kJoin, DISPATCH_METHOD, 2,
                                  DISP_E_BADPARAMCOUNT},
                      FailureCase{"too_many_arguments", com_test::kHalf, DISPATCH_METHOD, 2,
                                  DISP_E_BADPARAMCOUNT},
                      FailureCase{"get_of_a_method_only_member", com_test::kFail,
                                  DISPATCH_PROPERTYGET, 0, DISP_E_MEMBERNOTFOUND},
                      FailureCase{"method_call_of_a_property", com_test::kCount, DISPATCH_METHOD, 0,
                                  DISP_E_MEMBERNOTFOUND}),
    corvane_test::CaseName());

TEST_F(DispatchObjectTest, NamesMatchWithoutRegardToCase) {
  DISPID id = 0;
  EXPECT_EQ(DispatchGetIdOfName(object_.Get(), "cOUNT", &id), S_OK);
  EXPECT_EQ(id, com_test::kCount);
  EXPECT_EQ(DispatchGetIdOfName(object_.Get(), "Missing", &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(DispatchObjectTest, QueryInterfaceAnswersItsOwnInterfacesOnly) {
  ComPtr<IUnknown> unknown;
  EXPECT_EQ(object_->QueryInterface(IID_IUnknown, unknown.PutVoid()), S_OK);
  ComPtr<IDispatch> own;
  EXPECT_EQ(object_->QueryInterface(com_test::IID_ITestObject, own.PutVoid()), S_OK);
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(object_->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(object_->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST(DispatchReferences, LastReleaseDestroysTheObject) {
  const int64_t before = LiveObjectCount();
  IDispatch* object = nullptr;
  ASSERT_EQ(TestObject::Create(IID_IDispatch, reinterpret_cast<void**>(&object)), S_OK);
  EXPECT_EQ(LiveObjectCount(), before + 1);
  EXPECT_EQ(object->AddRef(), 2u);
  VARIANT held = MakeVariantDispatch(object);
  EXPECT_EQ(object->Release(), 2u);
  VARIANT copy;
  VariantCopy(&copy, &held);
  VariantClear(&held);
  EXPECT_EQ(LiveObjectCount(), before + 1);
  EXPECT_EQ(object->Release(), 1u);
  VariantClear(&copy);
  EXPECT_EQ(LiveObjectCount(), before);
}

}  // namespace
