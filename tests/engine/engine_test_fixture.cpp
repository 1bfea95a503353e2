#include "tests/engine/engine_test_fixture.h"

namespace engine_test {

void Rig::MakeNumberedFiles(const std::string& folder, int count, const std::string& ext) {
  for (int i = 1; i <= count; ++i) {
    std::string number = std::to_string(i);
    if (number.size() < 2) number = "0" + number;
    sandbox.MakeFile(folder + "\\f" + number + ext, "x" + number);
  }
  form.Open("c:\\" + folder);
}

}  // namespace engine_test
