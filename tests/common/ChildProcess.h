#pragma once
// Runs a piece of a test in a child process and hands back the text it produced: for what
// must happen in another process (another user, a program that ends and cleans up after
// itself).

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::test {

// How the child ends once `run` has returned its text.
enum class ChildExit {
  Immediately,  // _exit: nothing of the parent's state is torn down twice
  Normally,     // exit: static objects are destroyed and exit handlers run
};

// The text `run` returned in a child process; nothing when the child failed or `run` gave
// up (returned nothing).
inline std::optional<std::string> OutputOfChild(
    const std::function<std::optional<std::string>()>& run,
    ChildExit how = ChildExit::Immediately) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    const std::optional<std::string> out = run();
    if (!out) ::_exit(2);
    ssize_t ignored = ::write(channel[1], out->data(), out->size());
    (void)ignored;
    ::close(channel[1]);
    if (how == ChildExit::Normally) std::exit(0);
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string received;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
    received.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return received;
}

// The text `run` returned in a child process that permission bits stop as they stop any
// user; nothing when the child could not run it. Root ignores the bits, so a child of root
// first becomes the unprivileged user "nobody" (and makes sure it cannot become root again),
// after the test's `owned` files and folders have been handed to it so that their owner's
// bits count.
inline std::optional<std::string> OutputAsUnprivileged(const std::function<std::string()>& run,
                                                       const std::vector<std::string>& owned = {}) {
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  if (root) {
    for (const std::string& path : owned)
      if (::chown(path.c_str(), kNobody, kNobody) != 0) return std::nullopt;
  }
  return OutputOfChild([&]() -> std::optional<std::string> {
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
                 ::setuid(0) == 0))
      return std::nullopt;
    return run();
  });
}

// Lets the calling process (a child, as it cannot be undone) map at most `bytes` more address
// space than it holds now, so a large enough allocation or file mapping fails as it does when
// memory runs out. Counted from what is mapped already, so it works under the address
// sanitizer's large reservations too. False when the limit cannot be set.
inline bool LimitAddressSpaceGrowth(std::size_t bytes) {
  std::ifstream status("/proc/self/status");
  std::string line;
  std::size_t mappedKb = 0;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) mappedKb = std::strtoull(line.c_str() + 7, nullptr, 10);
  if (mappedKb == 0) return false;
  const rlimit limit{mappedKb * 1024 + bytes, mappedKb * 1024 + bytes};
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace quorvel::test
