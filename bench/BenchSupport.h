#pragma once
// Timing and memory helpers of the benchmarks (standard library only).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <cstdlib>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start)
{
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values)
{
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1 where it cannot be read.
inline long StatusKiB(const char* field)
{
#ifdef __linux__
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0)
      return std::strtol(line.c_str() + key.size(), nullptr, 10);
#else
  (void)field;
#endif
  return -1;
}

// The process's peak resident memory in KiB, or -1 where it cannot be read.
inline long PeakKiB() { return StatusKiB("VmHWM"); }
inline long ResidentKiB() { return StatusKiB("VmRSS"); }

// Gives the memory the heap keeps after frees back to the system, where the library allows it,
// so that the resident size counts only what is still in use.
inline void ReturnFreedMemory()
{
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Starts a new peak measurement from the current resident memory, where the system allows it.
inline bool ResetPeak()
{
#ifdef __linux__
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.close();
  return !clear.fail();
#else
  return false;
#endif
}

inline void Report(const char* what, double ms, long peakKiB)
{
  if (peakKiB >= 0)
    std::printf("%-34s %10.2f ms   peak %8ld KiB\n", what, ms, peakKiB);
  else
    std::printf("%-34s %10.2f ms\n", what, ms);
}

// The processor time of this process and of the child processes it has waited for, in
// milliseconds: a case that runs a program (velkora-cli as the user runs it) counts that
// program's time too.
inline double ProcessorMs()
{
  double ms = std::clock() * 1000.0 / CLOCKS_PER_SEC;
#ifndef _WIN32
  rusage children = {};
  if (getrusage(RUSAGE_CHILDREN, &children) == 0)
    ms += (children.ru_utime.tv_sec + children.ru_stime.tv_sec) * 1000.0 +
          (children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1000.0;
#endif
  return ms;
}

// Timed pieces of work run in turns: every round runs each case once, so that a slower or faster
// moment of a shared machine touches all of them alike.
// Each case may prepare its run untimed first.
class TInterleaved {
public:
  // Adds a case; the returned number names it in Median and Times.
  size_t Add(std::string name, std::function<void()> work, std::function<void()> prepare = {})
  {
    cases_.push_back({std::move(name), std::move(work), std::move(prepare), {}, {}});
    return cases_.size() - 1;
  }
  // With BENCH_ONLY set in the environment, only the cases whose name holds that text (or, after
  // a leading '=', is that text) run, to profile them; the figures of the others are then
  // meaningless. Several such texts may be given apart by '|': a case that fits one of them runs.
  static bool Selected(const std::string& name, const std::string& only)
  {
    size_t start = 0;
    for (;;) {
      const size_t end = std::min(only.find('|', start), only.size());
      const std::string one = only.substr(start, end - start);
      if (!one.empty() && (one[0] == '=' ? name == one.substr(1) : name.find(one) != std::string::npos))
        return true;
      if (end == only.size())
        return false;
      start = end + 1;
    }
  }
  void Run(int rounds)
  {
    const char* only = std::getenv("BENCH_ONLY");
    // Every other round runs the cases in the reverse order, so that no case always follows the
    // same one (whatever a case leaves behind, the next one pays for).
    for (int round = 0; round < rounds; ++round)
      for (size_t k = 0; k < cases_.size(); ++k) {
        Case& c = cases_[round % 2 ? cases_.size() - 1 - k : k];
        if (only && *only && !Selected(c.Name, only)) {
          c.Ms.push_back(0);
          c.CpuMs.push_back(0);
          continue;
        }
        if (c.Prepare)
          c.Prepare();
        const auto start = Clock::now();
        const double cpuStart = ProcessorMs();
        c.Work();
        c.CpuMs.push_back(ProcessorMs() - cpuStart);
        c.Ms.push_back(MillisecondsSince(start));
      }
  }
  double Median(size_t which) const { return Bench::Median(cases_[which].Ms); }
  // The median processor time of a case's runs: less touched than the time on the clock by what
  // other programs do meanwhile, for comparing two cases that differ by little.
  double MedianCpu(size_t which) const { return Bench::Median(cases_[which].CpuMs); }
  // The share of case `with`'s processor time that case `without` does not spend: taken round by
  // round, as the two ran within moments of each other, and the median of those. A difference of
  // a few percent between two runs of some tens of milliseconds is lost in the rounds' spread
  // when it is taken between their medians instead.
  double MedianCpuShare(size_t with, size_t without) const
  {
    std::vector<double> shares;
    const Case& a = cases_[with];
    const Case& b = cases_[without];
    for (size_t round = 0; round < a.CpuMs.size() && round < b.CpuMs.size(); ++round)
      if (a.CpuMs[round] > 0)
        shares.push_back(1 - b.CpuMs[round] / a.CpuMs[round]);
    return shares.empty() ? 0 : Bench::Median(shares);
  }
  const std::vector<double>& Times(size_t which) const { return cases_[which].Ms; }
  // The ratio of case `work` to case `base` (or to the sum of the cases `base`) taken round by
  // round, as they ran within moments of each other: "median x (min .. max)", of the clock's
  // times or, with `processor`, of the processor times.
  std::string PairedRatio(size_t work, const std::vector<size_t>& base, bool processor = false) const
  {
    std::vector<double> ratios;
    const auto& times = [&](size_t which) -> const std::vector<double>& {
      return processor ? cases_[which].CpuMs : cases_[which].Ms;
    };
    for (size_t round = 0; round < times(work).size(); ++round) {
      double sum = 0;
      for (size_t b : base)
        sum += round < times(b).size() ? times(b)[round] : 0;
      if (sum > 0)
        ratios.push_back(times(work)[round] / sum);
    }
    if (ratios.empty())
      return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f x (%.2f .. %.2f)", Bench::Median(ratios),
                  *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    return text;
  }
  std::string PairedRatio(size_t work, size_t base, bool processor = false) const
  {
    return PairedRatio(work, std::vector<size_t>{base}, processor);
  }
  // One line per case: its median, fastest and slowest run, and its median processor time.
  void PrintTimes() const
  {
    for (const Case& c : cases_)
      std::printf("  %-50s median %9.2f ms  (%.2f .. %.2f, %zu runs), processor %.2f ms\n", c.Name.c_str(),
                  Bench::Median(c.Ms), *std::min_element(c.Ms.begin(), c.Ms.end()),
                  *std::max_element(c.Ms.begin(), c.Ms.end()), c.Ms.size(), Bench::Median(c.CpuMs));
  }

private:
  struct Case {
    std::string Name;
    std::function<void()> Work;
    std::function<void()> Prepare;
    std::vector<double> Ms;
    std::vector<double> CpuMs;
  };
  std::vector<Case> cases_;
};

// One row of the results table: what was measured, the figure, the goal.
inline void Row(const char* what, const std::string& figure, const char* goal)
{
  std::printf("| %-72s | %-26s | %-10s |\n", what, figure.c_str(), goal);
}

inline std::string Ratio(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.2f x", value);
  return text;
}

inline std::string Percent(double share)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", share * 100);
  return text;
}

}  // namespace Bench
