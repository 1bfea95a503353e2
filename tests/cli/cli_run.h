// Runs the command line in the test's process, with its streams caught in strings.
#pragma once

#include <string>
#include <vector>

#include <QJsonObject>

namespace cli_test {

struct CliRun {
  int code = -1;
  std::string out;
  std::string err;
};

struct Terminal {
  bool in = false, out = false, err = false;
  std::vector<std::string> answers;  // lines typed in answer to questions
};

CliRun RunCli(const std::vector<std::string>& args, const Terminal& terminal = {});
// The output of --json, parsed; a test fails when it is not one JSON object.
QJsonObject ParseJson(const std::string& text);
// The "new" names of the parsed "pairs", in order.
std::vector<std::string> NewNames(const QJsonObject& plan);

}  // namespace cli_test
