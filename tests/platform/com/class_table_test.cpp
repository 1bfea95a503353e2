#include "platform/com/class_table.h"

#include <gtest/gtest.h>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/live_objects.h"
#include "tests/platform/com/test_object.h"

namespace {

using namespace win;

constexpr char kProgId[] = "ComTest.TestObject";

class ClassTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInClass(kProgId, com_test::CLSID_TestObject, &com_test::TestObject::Create);
  }
  void TearDown() override { UnregisterBuiltInClass(kProgId); }
};

TEST_F(ClassTableTest, CreateQueryInvokeReleaseLeavesNothingBehind) {
  const int64_t before = LiveObjectCount();
  {
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(CoCreateInstanceByProgId("comtest.testobject", IID_IUnknown, unknown.PutVoid()),
              S_OK);
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(unknown->QueryInterface(IID_IDispatch, dispatch.PutVoid()), S_OK);
    DISPID id = 0;
    ASSERT_EQ(DispatchGetIdOfName(dispatch.Get(), "Count", &id), S_OK);
    ASSERT_EQ(DispatchPut(dispatch.Get(), id, MakeVariantI2(7)), S_OK);
    VARIANT result;
    ASSERT_EQ(DispatchGet(dispatch.Get(), id, &result), S_OK);
    EXPECT_EQ(result.lVal, 7);
    EXPECT_EQ(LiveObjectCount(), before + 1);
  }
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST_F(ClassTableTest, ProgIdLeadsToTheClassIdentifier) {
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID(kProgId, &clsid), S_OK);
  EXPECT_EQ(clsid, com_test::CLSID_TestObject);
  ComPtr<IDispatch> object;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.PutVoid()),
            S_OK);
  EXPECT_TRUE(object);
}

TEST_F(ClassTableTest, FailuresHandOutNothing) {
  const int64_t before = LiveObjectCount();
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstanceByProgId("ComTest.Missing", IID_IDispatch, &object), CO_E_CLASSSTRING);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CoCreateInstance(IID_IDispatch, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstanceByProgId(kProgId, IID_IClassFactory, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CoCreateInstanceByProgId(kProgId, IID_IDispatch, nullptr), E_POINTER);
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST_F(ClassTableTest, AggregationIsRefused) {
  ComPtr<IUnknown> outer;
  ASSERT_EQ(CoCreateInstanceByProgId(kProgId, IID_IUnknown, outer.PutVoid()), S_OK);
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(com_test::CLSID_TestObject, outer.Get(), CLSCTX_INPROC_SERVER,
                             IID_IUnknown, &object),
            CLASS_E_NOAGGREGATION);
}

}  // namespace
