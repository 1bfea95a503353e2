#include "tests/faults/fault_matrix.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <unordered_map>

#include "platform/files/files.h"
#include "platform/files/state_files.h"
#include "tests/engine/cut_off.h"
#include "tests/test_data.h"

namespace faults {
namespace {

using corvane_test::ReadAll;

// Names as users have them: camera names, blanks, a colon, bytes that are not UTF-8.
std::string NameOf(int i) {
  char number[16];
  std::snprintf(number, sizeof number, "%04d", i);
  switch (i % 50) {
    case 7:
      return std::string("caf\xe9 ") + number + ".jpg";
    case 19:
      return std::string("12:30 ") + number + ".jpg";
    case 31:
      return std::string("holiday ") + number + ".JPG";
    default:
      return std::string("IMG_") + number + ".jpg";
  }
}

// The figures of each case set, by the name of its test.
std::map<std::string, Figures>& BySet() {
  static std::map<std::string, Figures> sets;
  return sets;
}

Figures& CurrentSet() {
  return BySet()[::testing::UnitTest::GetInstance()->current_test_info()->name()];
}

void PrintRow(const std::string& name, const Figures& f) {
  std::printf("  %-48s %9lld %6lld %9lld %14lld\n", name.c_str(),
              static_cast<long long>(f.injected), static_cast<long long>(f.lost),
              static_cast<long long>(f.changed), static_cast<long long>(f.unrestorable));
}

class PrintTotals : public ::testing::Environment {
 public:
  void TearDown() override {
    std::printf("\nFault matrix\n  %-48s %9s %6s %9s %14s\n", "case set", "injected", "lost",
                "changed", "not restorable");
    for (const auto& [name, figures] : BySet()) PrintRow(name, figures);
    PrintRow("all", Totals());
  }
};
const auto* const kPrintTotals = ::testing::AddGlobalTestEnvironment(new PrintTotals);

}  // namespace

Figures& Totals() {
  static Figures figures;
  return figures;
}

Figures Compare(const fs::path& folder, const std::vector<Wanted>& wanted) {
  std::unordered_map<std::string, std::vector<std::string>> namesOf;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored))
    if (entry.is_regular_file()) namesOf[ReadAll(entry.path())].push_back(entry.path().filename());
  Figures figures;
  std::size_t known = 0;
  for (const Wanted& want : wanted) {
    const auto it = namesOf.find(want.content);
    if (it == namesOf.end()) {
      ++figures.lost;
      continue;
    }
    ++known;
    figures.changed += static_cast<int64_t>(it->second.size()) - 1;
    if (!want.names.contains(it->second.front())) ++figures.unrestorable;
  }
  // Whatever else the folder holds is a content that was altered or made up.
  figures.changed += static_cast<int64_t>(namesOf.size() - known);
  for (Figures* sum : {&Totals(), &CurrentSet()}) {
    sum->lost += figures.lost;
    sum->changed += figures.changed;
    sum->unrestorable += figures.unrestorable;
  }
  return figures;
}

std::vector<FaultMatrix::File>& FaultMatrix::Files() {
  static std::vector<File> files;
  return files;
}

fs::path& FaultMatrix::Template() {
  static fs::path folder;
  return folder;
}

void FaultMatrix::SetUpTestSuite() {
  std::random_device device;
  Template() = fs::temp_directory_path() / ("corvane-faults-" + std::to_string(device()));
  fs::create_directories(Template());
  std::mt19937 random(2000);
  Files().clear();
  for (int i = 1; i <= kFiles; ++i) {
    // Real contents: a header that makes each one unique, then 200 to 4,000 bytes of noise.
    std::string content = "file " + std::to_string(i) + "\n";
    content.resize(content.size() + 200 + random() % 3800);
    for (std::size_t b = content.find('\n') + 1; b < content.size(); ++b)
      content[b] = static_cast<char>(random());
    std::ofstream(Template() / NameOf(i), std::ios::binary) << content;
    Files().push_back({NameOf(i), std::move(content)});
  }
}

void FaultMatrix::TearDownTestSuite() {
  std::error_code ignored;
  fs::remove_all(Template(), ignored);
}

void FaultMatrix::Prepare(bool backup, bool folderRename, int files) {
  rig.reset();
  rig = std::make_unique<engine_test::Rig>();
  fs::create_directories(rig->sandbox.Host("photos"));
  if (files == kFiles) {
    fs::copy(Template(), Trip());
  } else {
    fs::create_directories(Trip());
    for (int i = 0; i < files; ++i) fs::copy(Template() / Files()[i].name, Trip());
  }
  engine_test::TestMainForm& form = rig->form;
  form.Open("c:\\photos\\trip");
  form.settings.DoBackup = backup ? "Yes" : "No";
  form.txtMasterName.SetText("Rome_");
  form.txtCounter.SetText("1");
  form.SetRenameFolder(folderRename);
  rig->Preview();
  listOrder = form.CurrentNames();
  const std::vector<std::string> fresh = form.NewNames();
  ASSERT_EQ(listOrder.size(), std::size_t(files));
  ASSERT_EQ(fresh.size(), listOrder.size());
  newName.clear();
  for (std::size_t i = 0; i < fresh.size(); ++i) newName[listOrder[i]] = fresh[i];
  rig->ClickYes();
  rig->scope.ui.messages.clear();
}

void FaultMatrix::RunPassKilledAt(int nth) {
  if (nth == 0) rig->scope.ui.onMessage = [](const auto&) { engine_test::KillSelf(); };
  const bool killed = engine_test::RunKilledAt(nth, [this] { RunPassHere(); });
  rig->scope.ui.onMessage = nullptr;
  ASSERT_TRUE(killed) << nth;
}

int FaultMatrix::RunPassCountingBackupOps() {
  const int64_t before = win::FileOperationCount();
  RunPassHere();
  return static_cast<int>(win::FileOperationCount() - before) - kJournalOps - kFiles;
}

engine::Recovery FaultMatrix::Recover(int answer) {
  rig->scope.ui.messages.clear();
  rig->scope.ui.answers = {answer};
  return engine::RecoverInterruptedPass(rig->form.eng);
}

std::vector<Wanted> FaultMatrix::Originals(bool renamedAllowed) const {
  std::vector<Wanted> wanted;
  wanted.reserve(Files().size());
  for (const File& file : Files()) {
    if (!newName.contains(file.name)) continue;
    Wanted want{file.content, {file.name}};
    if (renamedAllowed) want.names.insert(newName.at(file.name));
    wanted.push_back(std::move(want));
  }
  return wanted;
}

void FaultMatrix::ExpectNothingLost(const std::string& label, const fs::path& folder,
                                    const std::vector<Wanted>& wanted) {
  ++Totals().injected;
  ++CurrentSet().injected;
  const Figures f = Compare(folder, wanted);
  EXPECT_EQ(f.lost, 0) << label;
  EXPECT_EQ(f.changed, 0) << label;
  EXPECT_EQ(f.unrestorable, 0) << label;
  EXPECT_FALSE(JournalWaits()) << label;
}

std::string FaultMatrix::ContentOf(const std::string& name) {
  for (const File& file : Files())
    if (file.name == name) return file.content;
  return {};
}

bool FaultMatrix::JournalWaits() const {
  return win::StateFileExists(engine::kJournalName);
}

}  // namespace faults
