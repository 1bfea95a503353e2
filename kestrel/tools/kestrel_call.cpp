// kestrel-call [--class CLASS] METHOD ARG...: creates the control KestrelOCX.Kestrel by its
// programmatic identifier (or the class CLASS: a class identifier in braces or another
// programmatic identifier, as the class registry knows them), calls METHOD late-bound by name with
// the arguments converted to the parameter types its type library gives, and prints the result
// (value and type) or the error (number and description). A window parameter takes "form" or
// "form:LEFT,TOP,WIDTH,HEIGHT", a window of this process that is not shown.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kestrel/tools/call_arguments.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/guid.h"
#include "platform/com/hresult_text.h"
#include "platform/com/inproc_server.h"
#include "platform/com/type_library.h"
#include "platform/controls/control.h"
#include "platform/controls/form_dispatch.h"

namespace {

constexpr char kProgId[] = "KestrelOCX.Kestrel";

constexpr const char* kUsage =
    "Usage: kestrel-call [--class CLASS] METHOD ARG...\n"
    "Creates the control KestrelOCX.Kestrel by its programmatic identifier (or CLASS: a class\n"
    "identifier in braces or another programmatic identifier of the class registry), calls\n"
    "METHOD late-bound by name with the arguments converted to the types its type library\n"
    "gives, and prints the result with its type, or the error with its number.\n"
    "A window argument takes \"form\" or \"form:LEFT,TOP,WIDTH,HEIGHT\" (twips), a window of this\n"
    "process that is not shown. Paths are the program's Windows paths (c:\\...).\n"
    "  kestrel-call FExists 'c:\\Program Files\\..\\Program.txt'\n"
    "  kestrel-call ColConv Teal\n"
    "  --help   show this help and exit (also -h)\n"
    "Exit status: 0 done, 1 the control could not be made or the call failed, 2 bad usage.\n";

// The storage behind the arguments, which are passed by reference where the type says so.
struct Arguments {
  std::vector<win::VARIANT> values;  // what the callee sees, in call order
  std::vector<std::unique_ptr<win::VARIANT>> held;
  std::vector<std::unique_ptr<vb::Form>> forms;
  ~Arguments() {
    for (auto& v : held) win::VariantClear(v.get());
  }
};

bool Convert(const std::string& text, const win::TypeParam& param, Arguments& args,
             std::string& problem) {
  const win::VARTYPE base = param.type & win::VT_TYPEMASK;
  auto held = std::make_unique<win::VARIANT>();
  if (base == win::VT_BOOL) {
    bool truth = false;
    if (!kestrel_call::ParseTruth(text, truth)) {
      problem = param.name + " wants true or false, not \"" + text + "\"";
      return false;
    }
    *held = win::MakeVariantBool(truth);
  } else if (base == win::VT_DISPATCH) {
    int left, top, width, height;
    if (!kestrel_call::ParseFormGeometry(text, left, top, width, height)) {
      problem = param.name + " wants a window: form or form:LEFT,TOP,WIDTH,HEIGHT";
      return false;
    }
    auto& form = args.forms.emplace_back(std::make_unique<vb::Form>("frmKestrelCall"));
    form->Move(left, top, width, height);
    held->vt = win::VT_DISPATCH;
    held->pdispVal = vb::NewFormDispatch(*form);
  } else {
    *held = win::MakeVariantText(text);
  }
  win::VARIANT passed = *held;
  if ((param.type & win::VT_BYREF) != 0) {
    passed.vt = static_cast<win::VARTYPE>(held->vt | win::VT_BYREF);
    passed.byref = &held->bVal;
  }
  args.values.push_back(passed);
  args.held.push_back(std::move(held));
  return true;
}

std::optional<win::TypeFunction> Describe(win::IDispatch* control, win::DISPID id) {
  win::ComPtr<win::ITypeInfo> info;
  if (win::FAILED(control->GetTypeInfo(0, win::LOCALE_USER_DEFAULT, info.Put())))
    return std::nullopt;
  for (const win::TypeFunction& f : info->Description().functions) {
    if (f.id == id) return f;
  }
  return std::nullopt;
}

std::string DescribeObject(win::IDispatch* object) {
  std::string text = "picture:";
  for (const char* name : {"Type", "Width", "Height", "Handle"}) {
    win::DISPID id;
    win::VARIANT value;
    std::string shown;
    if (win::SUCCEEDED(win::DispatchGetIdOfName(object, name, &id)) &&
        win::SUCCEEDED(win::DispatchGet(object, id, &value)) && win::VariantToText(value, shown)) {
      text += std::string(" ") + name + " " + shown;
    }
    win::VariantClear(&value);
  }
  return text + " (object)";
}

// A class identifier in braces is created as that class, any other text by programmatic
// identifier.
win::HRESULT Create(const std::string& name, win::ComPtr<win::IDispatch>& control) {
  win::CLSID clsid;
  if (!name.empty() && name[0] == '{') {
    if (!win::GuidFromString(name, clsid)) return win::CO_E_CLASSSTRING;
    return win::CoCreateInstance(clsid, nullptr, win::CLSCTX_INPROC_SERVER, win::IID_IDispatch,
                                 control.PutVoid());
  }
  return win::CoCreateInstanceByProgId(name, win::IID_IDispatch, control.PutVoid());
}

int Run(int argc, char** argv) {
  if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::string name = kProgId;
  if (argc >= 3 && std::string(argv[1]) == "--class") {
    name = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: kestrel-call [--class CLASS] METHOD ARG... (--help for more)\n");
    return 2;
  }
  win::ComPtr<win::IDispatch> control;
  win::HRESULT hr = Create(name, control);
  if (win::FAILED(hr)) {
    std::fprintf(stderr, "cannot create %s: %s (%s)\n", name.c_str(),
                 win::DescribeHresult(hr).c_str(), win::HresultHex(hr).c_str());
    return 1;
  }
  const std::string method = argv[1];
  win::DISPID id = win::DISPID_UNKNOWN;
  if (win::FAILED(win::DispatchGetIdOfName(control.Get(), method, &id))) {
    std::fprintf(stderr, "%s has no method %s\n", name.c_str(), method.c_str());
    return 1;
  }
  const std::optional<win::TypeFunction> function = Describe(control.Get(), id);
  const std::size_t given = static_cast<std::size_t>(argc - 2);
  if (!function || function->params.size() != given) {
    std::string names;
    if (function) {
      for (const win::TypeParam& p : function->params) names += " " + p.name;
    }
    std::fprintf(stderr, "usage: kestrel-call %s%s\n", method.c_str(), names.c_str());
    return 2;
  }
  Arguments args;
  for (std::size_t i = 0; i < given; ++i) {
    std::string problem;
    if (!Convert(argv[i + 2], function->params[i], args, problem)) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      return 2;
    }
  }
  win::VARIANT result;
  win::EXCEPINFO exception;
  hr = win::DispatchInvoke(control.Get(), id, win::DISPATCH_METHOD, args.values, &result,
                           &exception);
  if (win::FAILED(hr)) {
    std::fprintf(stderr, "%s\n", kestrel_call::FormatError(hr, exception).c_str());
    win::ClearExcepInfo(&exception);
    return 1;
  }
  const bool object = result.vt == win::VT_DISPATCH && result.pdispVal != nullptr;
  std::printf("%s\n", object ? DescribeObject(result.pdispVal).c_str()
                             : kestrel_call::FormatValue(result).c_str());
  win::VariantClear(&result);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int status = Run(argc, argv);
  // The control and its library go before the process ends, as a host releases them.
  win::CoFreeUnusedLibraries();
  return status;
}
