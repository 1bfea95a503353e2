#include "tests/cli/cli_run.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "cli/command_line.h"

namespace cli_test {

CliRun RunCli(const std::vector<std::string>& args, const Terminal& terminal) {
  CliRun run;
  std::size_t answered = 0;
  cli::Io io;
  io.out = [&run](std::string_view text) { run.out += text; };
  io.err = [&run](std::string_view text) { run.err += text; };
  io.readLine = [&]() -> std::optional<std::string> {
    if (answered >= terminal.answers.size()) return std::nullopt;
    return terminal.answers[answered++];
  };
  io.inIsTerminal = terminal.in;
  io.outIsTerminal = terminal.out;
  io.errIsTerminal = terminal.err;
  run.code = cli::RunCommandLine(args, io);
  return run;
}

QJsonObject ParseJson(const std::string& text) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                   << text;
  EXPECT_TRUE(doc.isObject()) << text;
  return doc.object();
}

std::vector<std::string> NewNames(const QJsonObject& plan) {
  std::vector<std::string> names;
  for (const QJsonValue& pair : plan["pairs"].toArray())
    names.push_back(pair.toObject()["new"].toString().toStdString());
  return names;
}

}  // namespace cli_test
