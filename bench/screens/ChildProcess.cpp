/*
 * Runs a program through fork and exec with pipes on its input and output, and reaps it for its
 * status and memory use. The constructor sets pid_, to_ and from_ only as far as it gets, and the
 * other methods test them, so calls on a child that never started do nothing. The destructor kills
 * a child not yet finished, then reaps it through Finish().
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace screensbench {

ChildProcess::ChildProcess(const std::vector<std::string>& args,
                           const std::vector<std::pair<std::string, std::string>>& env,
                           std::filesystem::path errorLog)
    : errorLog_(std::move(errorLog)) {
  int in[2], out[2];
  if (::pipe(in) != 0) return;
  if (::pipe(out) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    const int err = ::open(errorLog_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) ::dup2(err, 2);
    ::close(in[1]);
    ::close(out[0]);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    // The fork has already succeeded, so a failed exec shows only later, as status 127 from
    // Finish().
    _exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  if (pid_ < 0) {
    ::close(in[1]);
    ::close(out[0]);
    return;
  }
  to_ = ::fdopen(in[1], "w");
  from_ = ::fdopen(out[0], "r");
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Finish();
  }
}

void ChildProcess::Send(const std::string& line) {
  if (!to_) return;
  std::fputs((line + "\n").c_str(), to_);
  std::fflush(to_);
}

// An empty line comes back as "", distinct from none; text cut off by the end of output still
// counts as a line.
std::optional<std::string> ChildProcess::ReadLine() {
  if (!from_) return std::nullopt;
  std::string line;
  for (int c; (c = std::fgetc(from_)) != EOF;) {
    if (c == '\n') return line;
    line += char(c);
  }
  if (line.empty()) return std::nullopt;
  return line;
}

ChildProcess::End ChildProcess::Finish() {
  End end;
  // Closing the input first lets a child that reads to its end stop by itself before the wait
  // below.
  if (to_) std::fclose(to_);
  to_ = nullptr;
  if (pid_ <= 0) return end;
  int status = 0;
  rusage usage{};
  if (::wait4(pid_, &status, 0, &usage) == pid_) {
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    end.peakRssKb = usage.ru_maxrss;
  }
  // Marks the child as reaped, so the destructor sends no signal to a process id the system may
  // have reused.
  pid_ = -1;
  if (from_) std::fclose(from_);
  from_ = nullptr;
  return end;
}

std::string ChildProcess::ErrorLog() const {
  std::ifstream in(errorLog_);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace screensbench
