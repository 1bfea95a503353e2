#include <dlfcn.h>

#include <cstdio>
#include <fstream>

#include "kestrel/kestrel_identity.h"
#include "platform/com/guid.h"
#include "platform/com/live_objects.h"
#include "platform/com/registry.h"
#include "platform/com/type_library.h"
#include "tests/kestrel/kestrel_fixture.h"

namespace {

using namespace win;

// Runs a command; its standard output and exit status.
std::pair<int, std::string> RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {-1, out};
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The library's own answer to the unload question, asked of the copy the class table loaded.
HRESULT CanUnloadNow() {
  void* library = dlopen(KESTREL_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return E_FAIL;
  auto canUnload = reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllCanUnloadNow"));
  const HRESULT hr = canUnload != nullptr ? canUnload() : E_FAIL;
  dlclose(library);
  return hr;
}

using RegistrationTest = KestrelFixture;

TEST_F(RegistrationTest, RegsvrRoundTripAcrossProcesses) {
  const std::string lib = KESTREL_LIBRARY;
  auto [status, out] = RunCommand(std::string(REGSVR) + " /u " + lib);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("DllUnregisterServer in " + lib + " succeeded."), std::string::npos) << out;

  ComPtr<IDispatch> created;
  EXPECT_EQ(CoCreateInstance(kestrel::CLSID_Kestrel, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             created.PutVoid()),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstanceByProgId(kestrel::kProgId, IID_IDispatch, created.PutVoid()),
            CO_E_CLASSSTRING);
  std::tie(status, out) = RunCommand(std::string(KESTREL_CALL) + " ColConv Teal");
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("0x800401F3"), std::string::npos) << out;

  std::tie(status, out) = RunCommand(std::string(REGSVR) + " " + lib);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("DllRegisterServer in " + lib + " succeeded."), std::string::npos) << out;
  for (const char* progId : {"KestrelOCX.Kestrel", "kestrelocx.kestrel.1"}) {
    EXPECT_EQ(CoCreateInstanceByProgId(progId, IID_IDispatch, created.PutVoid()), S_OK) << progId;
  }
  EXPECT_EQ(CoCreateInstance(kestrel::CLSID_Kestrel, nullptr, CLSCTX_INPROC_SERVER,
                             kestrel::IID__Kestrel, created.PutVoid()),
            S_OK);
  // A fresh process creates the control by either identifier from what regsvr wrote.
  const std::string clsid = GuidToString(kestrel::CLSID_Kestrel);
  const std::string byClass[] = {"", " --class KestrelOCX.Kestrel.1", " --class " + clsid};
  for (const std::string& by : byClass) {
    std::tie(status, out) = RunCommand(std::string(KESTREL_CALL) + by + " ColConv Teal");
    EXPECT_EQ(status, 0) << by;
    EXPECT_EQ(out, "8421376 (32-bit integer)\n") << by;
  }

  std::tie(status, out) = RunCommand(std::string(REGSVR) + " /s /u " + lib);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "") << "silent";
  std::tie(status, out) =
      RunCommand(std::string(KESTREL_CALL) + " --class " + clsid + " ColConv Teal");
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("0x80040154"), std::string::npos) << "class not registered: " << out;
}

TEST_F(RegistrationTest, RegsvrSaysWhyItFailed) {
  auto [status, out] = RunCommand(std::string(REGSVR) + " " + root_ + "/missing.so");
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("The library of the class could not be loaded (0x800401F8)"),
            std::string::npos)
      << out;
  std::ofstream(RegistryFilePath()) << "garbage\n";
  std::tie(status, out) = RunCommand(std::string(REGSVR) + " " + KESTREL_LIBRARY);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("damaged (0x80040150)"), std::string::npos) << out;
  std::tie(status, out) = RunCommand(std::string(REGSVR) + " /s " + root_ + "/missing.so");
  EXPECT_EQ(status, 1) << "a silent failure still fails";
  EXPECT_EQ(out, "");
  std::tie(status, out) = RunCommand(std::string(REGSVR));
  EXPECT_EQ(status, 2);
}

TEST_F(RegistrationTest, ToolsPrintTheirUsageWhenAsked) {
  for (const std::string& command :
       {std::string(REGSVR) + " '/?'", std::string(REGSVR) + " -h", std::string(REGSVR) + " /U /?",
        std::string(KESTREL_CALL) + " --help", std::string(KESTREL_CALL) + " -h"}) {
    SCOPED_TRACE(command);
    auto [status, out] = RunCommand(command);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.rfind("Usage: ", 0), 0u) << out;
    EXPECT_NE(out.find("Exit status:"), std::string::npos) << out;
  }
  auto [status, out] = RunCommand(std::string(REGSVR) + " /? " + KESTREL_LIBRARY);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.find("succeeded"), std::string::npos) << "asking for the usage registers nothing";
}

TEST_F(RegistrationTest, RegistryNamesTheLibraryAndItsTypeLibrary) {
  Registry registry;
  ASSERT_EQ(ReadRegistry(registry), S_OK);
  const RegisteredClass* entry = registry.FindClass(kestrel::CLSID_Kestrel);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->threadingModel, "Apartment");
  char* real = realpath(KESTREL_LIBRARY, nullptr);
  EXPECT_EQ(entry->library, real);
  free(real);

  // A host describes the class without creating it.
  TypeLibrary lib;
  ASSERT_EQ(LoadRegTypeLib(kestrel::LIBID_KestrelOCX, 1, 1, 0x409, lib), S_OK);
  EXPECT_EQ(lib.name, "KestrelOCX");
  EXPECT_EQ(lib.help, "Kestrel OCX");
  EXPECT_EQ(lib.major, 1);
  EXPECT_EQ(lib.minor, 1);
  EXPECT_EQ(lib.locale, 0x409u);
  const TypeDescription* coclass = lib.FindType(kestrel::CLSID_Kestrel);
  ASSERT_NE(coclass, nullptr);
  EXPECT_EQ(coclass->name, "Kestrel");
  EXPECT_TRUE(coclass->flags & TYPEFLAG_FCONTROL);
  const TypeDescription* iface = lib.FindType(kestrel::IID__Kestrel);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->flags,
            TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION);
  const TypeDescription* events = lib.FindType(kestrel::DIID___Kestrel);
  ASSERT_NE(events, nullptr);
  EXPECT_TRUE(events->functions.empty());
  EXPECT_EQ(coclass->interfaces[1].name, "__Kestrel");
  EXPECT_EQ(coclass->interfaces[1].flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
}

TEST_F(RegistrationTest, LibraryCarriesItsVersionAndToolboxPicture) {
  void* library = dlopen(KESTREL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  auto version = reinterpret_cast<const char* (*)()>(dlsym(library, "DllGetVersionRecord"));
  auto resource =
      reinterpret_cast<const char* (*)(uint32_t, uint32_t*)>(dlsym(library, "DllGetResource"));
  ASSERT_NE(version, nullptr);
  ASSERT_NE(resource, nullptr);
  const std::string record = version();
  EXPECT_NE(record.find("FileVersion=1.00.0015\n"), std::string::npos) << record;
  EXPECT_NE(record.find("FileDescription=Kestrel OCX\n"), std::string::npos);
  EXPECT_NE(record.find("OLESelfRegister"), std::string::npos) << "marked as self-registering";
  uint32_t size = 0;
  const char* svg = resource(30000, &size);
  ASSERT_NE(svg, nullptr);
  const std::string picture(svg, size);
  EXPECT_NE(picture.find("width=\"16\" height=\"15\""), std::string::npos) << picture;
  EXPECT_EQ(resource(1, &size), nullptr);
  dlclose(library);
}

TEST_F(RegistrationTest, LibraryUnloadsOnlyWithoutObjectsAndLocks) {
  const int64_t live = LiveObjectCount();
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(kestrel::CLSID_Kestrel, CLSCTX_INPROC_SERVER, nullptr,
                             IID_IClassFactory, factory.PutVoid()),
            S_OK);
  ASSERT_EQ(LoadedServerCount(), 1);
  EXPECT_EQ(CanUnloadNow(), S_FALSE) << "a live control and a factory";
  CoFreeUnusedLibraries();
  EXPECT_EQ(LoadedServerCount(), 1) << "a live control";

  control_.Reset();
  EXPECT_EQ(factory->LockServer(true), S_OK);
  ComPtr<IUnknown> unknown;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, unknown.PutVoid()), S_OK);
  ComPtr<IUnknown> aggregated;
  EXPECT_EQ(factory->CreateInstance(unknown.Get(), IID_IUnknown, aggregated.PutVoid()),
            CLASS_E_NOAGGREGATION);
  unknown.Reset();
  factory.Reset();
  EXPECT_EQ(CanUnloadNow(), S_FALSE) << "a lock on the factory";
  CoFreeUnusedLibraries();
  EXPECT_EQ(LoadedServerCount(), 1) << "a lock on the factory";

  ASSERT_EQ(CoGetClassObject(kestrel::CLSID_Kestrel, CLSCTX_INPROC_SERVER, nullptr,
                             IID_IClassFactory, factory.PutVoid()),
            S_OK);
  EXPECT_EQ(factory->LockServer(false), S_OK);
  EXPECT_EQ(CanUnloadNow(), S_FALSE) << "the factory itself";
  factory.Reset();
  EXPECT_EQ(CanUnloadNow(), S_OK);
  CoFreeUnusedLibraries();
  EXPECT_EQ(LoadedServerCount(), 0);
  EXPECT_EQ(LiveObjectCount(), live - 1) << "the control and the factories are gone";

  // Loaded again on the next creation.
  EXPECT_EQ(CoCreateInstanceByProgId(kestrel::kProgId, IID_IDispatch, control_.PutVoid()), S_OK);
  EXPECT_EQ(LoadedServerCount(), 1);
}

}  // namespace
