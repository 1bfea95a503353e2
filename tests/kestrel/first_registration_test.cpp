// The program registers its own control library on a user's first start, and only then: a
// registration that names an existing library is kept, one whose library is gone is renewed.
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "kestrel/kestrel_identity.h"
#include "platform/com/inproc_server.h"
#include "platform/com/registry.h"
#include "tests/platform/files/sandbox.h"
#include "tests/scoped_env.h"

namespace {

using namespace win;

class FirstRegistrationTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    configHome_.emplace("XDG_CONFIG_HOME", root_ + "/config");
  }
  void TearDown() override {
    configHome_.reset();
    Sandbox::TearDown();
  }
  // The library the registry names for the control, "" when none.
  static std::string RegisteredLibrary() {
    Registry registry;
    if (FAILED(ReadRegistry(registry))) return "<damaged>";
    const RegisteredProgId* id = registry.FindProgId(kestrel::kProgId);
    const RegisteredClass* c = id ? registry.FindClass(id->clsid) : nullptr;
    return c ? c->library : "";
  }
  // Registers the control as if from `library` (which need not exist).
  static void RegisterAs(const std::string& library) {
    ASSERT_EQ(UpdateRegistry([&](Registry& r) {
                r.SetClass({kestrel::CLSID_Kestrel, "Apartment", library});
                r.SetProgId({kestrel::kProgId, kestrel::CLSID_Kestrel});
              }),
              S_OK);
  }

  std::optional<corvane_test::ScopedEnv> configHome_;
};

TEST_F(FirstRegistrationTest, RegistersOnlyWhatIsMissing) {
  const std::string lib = KESTREL_LIBRARY;
  const std::string other = root_ + "/other/KestrelOCX.so";
  ASSERT_EQ(mkdir((root_ + "/other").c_str(), 0755), 0);
  std::ofstream(other) << "another copy";
  struct Case {
    const char* name;
    std::string before;  // "" = not registered
    HRESULT result;
    std::string after;
  };
  const std::vector<Case> cases{
      {"first start", "", S_OK, lib},
      {"registered already", lib, S_FALSE, lib},
      {"another copy that exists is kept", other, S_FALSE, other},
      {"a library that is gone is renewed", root_ + "/gone/KestrelOCX.so", S_OK, lib},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink(RegistryFilePath().c_str());
    if (!c.before.empty()) RegisterAs(c.before);
    EXPECT_EQ(RegisterServerIfMissing(kestrel::kProgId, lib), c.result);
    EXPECT_EQ(RegisteredLibrary(), c.after);
  }
}

TEST_F(FirstRegistrationTest, MissingLibraryOrDamagedRegistryChangesNothing) {
  EXPECT_EQ(RegisterServerIfMissing(kestrel::kProgId, root_ + "/none/KestrelOCX.so"),
            CO_E_DLLNOTFOUND);
  EXPECT_EQ(RegisterServerIfMissing(kestrel::kProgId, ""), CO_E_DLLNOTFOUND);
  EXPECT_EQ(RegisteredLibrary(), "");

  ASSERT_EQ(mkdir((root_ + "/config").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root_ + "/config/corvane").c_str(), 0700), 0);
  std::ofstream(RegistryFilePath()) << "not a registry\n";
  EXPECT_EQ(RegisterServerIfMissing(kestrel::kProgId, KESTREL_LIBRARY), REGDB_E_READREGDB);
  EXPECT_EQ(ContentOf(RegistryFilePath()), "not a registry\n");
}

TEST_F(FirstRegistrationTest, OwnLibrariesLieBesideThePlatformLibrary) {
  // In the build, KestrelOCX.so and libcorvane_platform.so share build/.
  char* real = realpath(KESTREL_LIBRARY, nullptr);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(OwnServerLibrary("KestrelOCX.so"), real);
  free(real);
}

}  // namespace
