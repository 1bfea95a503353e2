// The method table through IDispatch::Invoke, by dispatch identifier and by name, and the
// colour and window methods.
#include <cmath>

#include "kestrel/kestrel_identity.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/live_objects.h"
#include "platform/com/type_library.h"
#include "platform/controls/control.h"
#include "platform/controls/form_dispatch.h"
#include "platform/windows/window_functions.h"
#include "tests/kestrel/kestrel_fixture.h"

namespace {

using namespace win;

using DispatchTest = KestrelFixture;

TEST_F(DispatchTest, NamesComeFromTheTypeLibraryInInterfaceOrder) {
  const struct {
    const char* name;
    DISPID id;
  } table[] = {
      {"FExists", 0x60030002},       {"DExists", 0x60030003},           {"DirExists", 0x60030004},
      {"ColConv", 0x60030005},       {"ShortFileLocation", 0x60030006}, {"ShortFile", 0x60030007},
      {"ShortPath", 0x60030008},     {"RemoveINIKey", 0x6003000A},      {"FileCreated", 0x6003000B},
      {"FileAccessed", 0x6003000C},  {"FileModified", 0x6003000D},      {"ShortFolder", 0x6003000E},
      {"FolderCreated", 0x6003000F}, {"GetSmallIcon", 0x60030010},      {"GetBigIcon", 0x60030011},
      {"TopMost", 0x60030012},       {"ShellAndWait", 0x60030015},
  };
  ComPtr<ITypeInfo> info;
  uint32_t count = 0;
  ASSERT_EQ(control_->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  ASSERT_EQ(control_->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put()), S_OK);
  const auto& functions = info->Description().functions;
  ASSERT_EQ(functions.size(), std::size(table));
  for (std::size_t i = 0; i < functions.size(); ++i) {
    EXPECT_EQ(functions[i].name, table[i].name);
    EXPECT_EQ(functions[i].id, table[i].id) << table[i].name;
    DISPID id = 0;
    EXPECT_EQ(DispatchGetIdOfName(control_.Get(), table[i].name, &id), S_OK);
    EXPECT_EQ(id, table[i].id) << table[i].name;
  }
  // Parameter names answer with their positions; an unknown name is refused.
  const char* names[] = {"topmost", "TopTF", "frm"};
  DISPID ids[3];
  EXPECT_EQ(control_->GetIDsOfNames(IID_NULL, names, 3, LOCALE_USER_DEFAULT, ids), S_OK);
  EXPECT_EQ(ids[0], kestrel::DISPID_TopMost);
  EXPECT_EQ(ids[1], 1);
  EXPECT_EQ(ids[2], 0);
  DISPID id = 0;
  EXPECT_EQ(DispatchGetIdOfName(control_.Get(), "Colour", &id), DISP_E_UNKNOWNNAME);
}

TEST_F(DispatchTest, ColConvKnowsTheSixteenNamesExactly) {
  const struct {
    const char* colour;
    VARTYPE type;
    int32_t value;
  } table[] = {
      {"Black", VT_I2, 0x000000}, {"Maroon", VT_I2, 0x000080},  {"Green", VT_I4, 0x008000},
      {"Olive", VT_I4, 0x008080}, {"Navy", VT_I4, 0x800000},    {"Purple", VT_I4, 0x800080},
      {"Teal", VT_I4, 0x808000},  {"Grey", VT_I4, 0x808080},    {"Silver", VT_I4, 0xC0C0C0},
      {"Red", VT_I2, 0x0000FF},   {"Lime", VT_I4, 0x00FF00},    {"Yellow", VT_I4, 0x00FFFF},
      {"Blue", VT_I4, 0xFF0000},  {"Fuchsia", VT_I4, 0xFF00FF}, {"Aqua", VT_I4, 0xFFFF00},
      {"White", VT_I4, 0xFFFFFF}, {"Gray", VT_EMPTY, 0},        {"white", VT_EMPTY, 0},
      {"black", VT_EMPTY, 0},     {"Red ", VT_EMPTY, 0},        {"", VT_EMPTY, 0},
  };
  for (const auto& c : table) {
    KestrelCall call = CallId(kestrel::DISPID_ColConv, {Text(c.colour)});
    ASSERT_EQ(call.hr, S_OK) << c.colour;
    EXPECT_EQ(call.value.vt, c.type) << c.colour;
    int32_t value = 0;
    if (c.type != VT_EMPTY) {
      ASSERT_TRUE(VariantToI4(call.value, value));
    }
    EXPECT_EQ(value, c.value) << c.colour;
  }
  // By name and by value, the same answer.
  VARIANT byValue = MakeVariantText("Teal");
  KestrelCall byName = Call("colconv", {byValue});
  VariantClear(&byValue);
  EXPECT_EQ(byName.value.vt, VT_I4);
  EXPECT_EQ(byName.value.lVal, 8421376);
}

// Stands in for the view of a window and records what SetWindowPos asked of it.
struct RecordingHost : WindowHost {
  void WindowRegionChanged(bool) override {}
  void StartSystemMove() override {}
  void ReleaseMouseCapture() override {}
  void SetStaysOnTop(bool onTop, bool activate) override {
    ++calls;
    topMost = onTop;
    activated = activate;
  }
  int calls = 0;
  bool topMost = false, activated = true;
};

class TopMostTest : public KestrelFixture {
 protected:
  void SetUp() override {
    KestrelFixture::SetUp();
    form_ = std::make_unique<vb::Form>("frmPicControl");
    form_->LoadForm();
    form_->Move(150, 300, 3000, 1500);
    RegisterWindowHost(form_->hWnd(), &host_);
    frm_.reset(vb::NewFormDispatch(*form_));
  }
  void TearDown() override {
    UnregisterWindowHost(form_->hWnd(), &host_);
    ForgetWindow(form_->hWnd());
    frm_.reset();
    form_.reset();
    KestrelFixture::TearDown();
  }
  struct Releaser {
    void operator()(IDispatch* d) const { d->Release(); }
  };
  std::unique_ptr<vb::Form> form_;
  std::unique_ptr<IDispatch, Releaser> frm_;
  RecordingHost host_;
};

TEST_F(TopMostTest, KeepsTheWindowOnTopWithoutActivatingIt) {
  KestrelCall call = CallId(kestrel::DISPID_TopMost, {Object(frm_.get()), Truth(true)});
  ASSERT_EQ(call.hr, S_OK) << call.description;
  EXPECT_EQ(call.value.vt, VT_EMPTY);
  EXPECT_EQ(GetWindowLongA(form_->hWnd(), GWL_EXSTYLE), WS_EX_TOPMOST);
  EXPECT_EQ(host_.calls, 1);
  EXPECT_TRUE(host_.topMost);
  EXPECT_FALSE(host_.activated);
  EXPECT_TRUE(form_->Visible()) << "shown";
  // 150, 300, 3000, 1500 twips are 10, 20, 200, 100 pixels, moved to where the window was.
  EXPECT_EQ(form_->Left(), 150);
  EXPECT_EQ(form_->Top(), 300);
  EXPECT_EQ(form_->Width(), 3000);
  EXPECT_EQ(form_->Height(), 1500);

  KestrelCall off = CallId(kestrel::DISPID_TopMost, {Object(frm_.get()), Truth(false)});
  ASSERT_EQ(off.hr, S_OK);
  EXPECT_EQ(GetWindowLongA(form_->hWnd(), GWL_EXSTYLE), 0);
  EXPECT_FALSE(host_.topMost);
}

TEST_F(TopMostTest, OnlyExactlyTrueKeepsOnTop) {
  VARIANT odd;
  odd.vt = VT_BOOL;
  odd.boolVal = 1;  // not the truth value true (-1)
  ASSERT_EQ(CallId(kestrel::DISPID_TopMost, {Object(frm_.get()), odd}).hr, S_OK);
  EXPECT_EQ(GetWindowLongA(form_->hWnd(), GWL_EXSTYLE), 0);
  EXPECT_EQ(host_.calls, 1);
  EXPECT_FALSE(host_.topMost);
}

// An automation object whose geometry is in fractions of a pixel.
class OddWindow : public DispatchObject {
 public:
  OddWindow(HWND hwnd, double left, double top, bool withHeight) {
    auto number = [](double v) {
      return [v](DispatchCall& call) {
        if (call.result) *call.result = MakeVariantR8(v);
        return S_OK;
      };
    };
    members_.push_back({"hWnd", 1, 0, {}, number(static_cast<double>(hwnd)), {}});
    members_.push_back({"Left", 2, 0, {}, number(left), {}});
    members_.push_back({"Top", 3, 0, {}, number(top), {}});
    members_.push_back({"Width", 4, 0, {}, number(3007.5), {}});
    if (withHeight) members_.push_back({"Height", 5, 0, {}, number(1492.5), {}});
  }
};

TEST_F(TopMostTest, TwipsBecomePixelsRoundingHalvesToEven) {
  // 337.5 / 15 = 22.5 -> 22; 352.5 / 15 = 23.5 -> 24; 3007.5 / 15 = 200.5 -> 200;
  // 1492.5 / 15 = 99.5 -> 100.
  auto* odd = new OddWindow(form_->hWnd(), 337.5, 352.5, true);
  KestrelCall call = CallId(kestrel::DISPID_TopMost, {Object(odd), Truth(true)});
  odd->Release();
  ASSERT_EQ(call.hr, S_OK) << call.description;
  EXPECT_EQ(form_->Left(), 22 * 15);
  EXPECT_EQ(form_->Top(), 24 * 15);
  EXPECT_EQ(form_->Width(), 200 * 15);
  EXPECT_EQ(form_->Height(), 100 * 15);
}

TEST_F(TopMostTest, WindowWithoutAPropertyFailsBeforeAnythingMoves) {
  auto* odd = new OddWindow(form_->hWnd(), 0, 0, false);
  KestrelCall call = CallId(kestrel::DISPID_TopMost, {Object(odd), Truth(true)});
  odd->Release();
  EXPECT_EQ(call.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(call.number, 438);
  EXPECT_EQ(call.description, "Object doesn't support this property or method");
  EXPECT_EQ(host_.calls, 0);
  EXPECT_EQ(form_->Left(), 150);

  // A form that is gone fails with the form's own error.
  ComPtr<IDispatch> gone;
  {
    vb::Form temporary("frmGone");
    gone = ComPtr<IDispatch>(vb::NewFormDispatch(temporary));
  }
  KestrelCall unloaded = CallId(kestrel::DISPID_TopMost, {Object(gone.Get()), Truth(true)});
  EXPECT_EQ(unloaded.number, 364);
  EXPECT_EQ(unloaded.description, "Object was unloaded");
}

// A window whose first property read drops the host's reference to the control, as a host that
// closes the window holding the control from inside the call would.
class DroppingWindow : public DispatchObject {
 public:
  DroppingWindow(HWND hwnd, ComPtr<IDispatch>& control, int64_t& destroyed) {
    members_.push_back({"hWnd",
                        1,
                        0,
                        {},
                        [hwnd, &control, &destroyed](DispatchCall& call) {
                          const int64_t before = LiveObjectCount();
                          control.Reset();
                          destroyed = before - LiveObjectCount();
                          *call.result = MakeVariantR8(static_cast<double>(hwnd));
                          return S_OK;
                        },
                        {}});
    for (const char* name : {"Left", "Top", "Width", "Height"}) {
      members_.push_back({name,
                          static_cast<DISPID>(members_.size() + 1),
                          0,
                          {},
                          [](DispatchCall& call) {
                            *call.result = MakeVariantI4(1500);
                            return S_OK;
                          },
                          {}});
    }
  }
};

TEST_F(TopMostTest, TheControlLivesUntilItsCallReturns) {
  int64_t destroyed = -1;
  auto* window = new DroppingWindow(form_->hWnd(), control_, destroyed);
  IDispatch* control = control_.Get();
  VARIANT frm = Object(window);
  window->Release();
  const int64_t live = LiveObjectCount();
  EXPECT_EQ(DispatchInvoke(control, kestrel::DISPID_TopMost, DISPATCH_METHOD, {frm, Truth(true)},
                           nullptr),
            S_OK);
  EXPECT_EQ(destroyed, 0) << "the call's own reference kept the control";
  EXPECT_EQ(control_.Get(), nullptr);
  EXPECT_EQ(LiveObjectCount(), live - 1) << "and it went when the call returned";
  EXPECT_EQ(form_->Left(), 1500) << "the call ran to its end";
}

TEST_F(DispatchTest, CallsLeaveNoObjectBehindAndCarryNothingOver) {
  const int64_t live = LiveObjectCount();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(CallId(kestrel::DISPID_ColConv, {Text("Navy")}).value.lVal, 0x800000);
    EXPECT_EQ(CallId(kestrel::DISPID_ColConv, {Text("Nope")}).value.vt, VT_EMPTY);
  }
  EXPECT_EQ(LiveObjectCount(), live);
  EXPECT_EQ(CallId(kestrel::DISPID_ColConv, {}).hr, DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(CallId(0x60030001, {Text("Navy")}).hr, DISP_E_MEMBERNOTFOUND);
}

}  // namespace
