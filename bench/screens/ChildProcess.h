#pragma once
// A program run as a child of the benchmark: its standard input and output
// through pipes (one line at a time), its standard error into a file, and
// at its end the system's own accounting of it (peak resident memory).
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace screensbench {

class ChildProcess {
 public:
  // Starts `args` (args[0] a path) with `env` added to this environment;
  // Started() tells whether it runs.
  ChildProcess(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
               std::filesystem::path errorLog);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0 && to_ && from_; }
  void Send(const std::string& line);
  // The next line it printed, without its end; none once it closed its output.
  std::optional<std::string> ReadLine();
  // Closes its input and waits for it: its exit status (-1 killed or not
  // started) and its peak resident memory in kilobytes.
  struct End {
    int status = -1;
    long peakRssKb = 0;
  };
  End Finish();
  // What it wrote on standard error so far.
  std::string ErrorLog() const;

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  std::filesystem::path errorLog_;
};

}  // namespace screensbench
