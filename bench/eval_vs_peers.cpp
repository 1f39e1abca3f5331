// Our formula evaluator, one point at a time and in batches, for the
// classic language and the modern one (the same formulas, spelled with
// blanks, and one the classic language cannot write), beside muParser (one
// point at a time, and its own bulk mode) and beside the same formula
// written by hand in C++, on the 4,000,000 corners that a plot of
// 1000 x 1000 cells over [-2, 2]^2 visits.
//
// The corners are visited as the plot driver once visited them: four per
// cell, the shared ones again for every cell, x and y stepped forward and
// back so that their rounding is the driver's. The batch contenders take
// them a row at a time (4000 corners), gathered into arrays as the walk
// goes. Each contender runs the whole walk once per repetition, in turn, so
// that a slow spell of the machine hits all alike; the table shows the
// median ns per evaluation and the spread (lowest..highest) over the
// repetitions, the ratios of the medians, and a checksum per contender so
// that a broken evaluation cannot look fast (the checksums of ours, one
// point and in batches, are the same bits).
//
// muParser's bulk mode spreads over OpenMP threads; the benchmark runs with
// OMP_NUM_THREADS=1 (it sets it and starts itself again when it is not set),
// so that every contender uses one core.
//
//   eval_vs_peers [--repetitions N]      (default 9)
#include <muParser.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "graph3d/expr/batch_evaluator.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/modern_compiler.h"
#include "graph3d/expr/modern_language.h"

namespace {

constexpr int kSegments = 1000;
constexpr double kLow = -2.0;
constexpr double kHigh = 2.0;
constexpr double kEvaluations = 4.0 * kSegments * kSegments;

// Calls at(x, y) at every corner in the driver's order; returns the sum of
// the values.
template <typename At>
double WalkCorners(At&& at) {
  const double step = (kHigh - kLow) / kSegments;
  double sum = 0.0;
  double y = kLow;
  for (int row = 0; row < kSegments; ++row) {
    double x = kLow;
    for (int cell = 0; cell < kSegments; ++cell) {
      sum += at(x, y);
      x = x + step;
      sum += at(x, y);
      y = y + step;
      sum += at(x, y);
      x = x - step;
      sum += at(x, y);
      y = y - step;
      x = x + step;
    }
    y = y + step;
  }
  return sum;
}

// Hands each row's corners, in the same order, to rowAt(xs, ys, n, sum),
// which adds their values to sum one after the other; returns the sum.
template <typename RowAt>
double WalkRows(RowAt&& rowAt) {
  static std::vector<double> xs(4 * kSegments), ys(4 * kSegments);
  const double step = (kHigh - kLow) / kSegments;
  double sum = 0.0;
  double y = kLow;
  for (int row = 0; row < kSegments; ++row) {
    double x = kLow;
    double* px = xs.data();
    double* py = ys.data();
    for (int cell = 0; cell < kSegments; ++cell) {
      *px++ = x;
      *py++ = y;
      x = x + step;
      *px++ = x;
      *py++ = y;
      y = y + step;
      *px++ = x;
      *py++ = y;
      x = x - step;
      *px++ = x;
      *py++ = y;
      y = y - step;
      x = x + step;
    }
    rowAt(xs.data(), ys.data(), xs.size(), sum);
    y = y + step;
  }
  return sum;
}

struct Formula {
  const char* classic;   // in the classic language, or nullptr
  const char* modern;    // the same in the modern language
  const char* muparser;  // the same in muParser's
  double (*hand)(double x, double y);
};

const Formula kFormulas[] = {
    {"-4*exp(-x^2-y^2)", "-4 * exp(-x^2 - y^2)", "-4*exp(-x^2-y^2)",
     [](double x, double y) { return -(4 * std::exp(-(x * x) - y * y)); }},
    {"sin(x)*cos(y)", "sin(x) * cos(y)", "sin(x)*cos(y)",
     [](double x, double y) { return std::sin(x) * std::cos(y); }},
    {"sqrt(x^2+y^2)+ln(abs(x)+1)", "sqrt(x^2 + y^2) + ln(abs(x) + 1)",
     "sqrt(x^2+y^2)+ln(abs(x)+1)",
     [](double x, double y) {
       return std::sqrt(x * x + y * y) + std::log(std::fabs(x) + 1);
     }},
    // Branches over half the points each, and min.
    {nullptr, "if(x > 0.001, ln(x), 0) + min(x, y)",
     "(x > 0.001 ? ln(x) : 0) + min(x, y)",
     [](double x, double y) {
       return (x > 0.001 ? std::log(x) : 0.0) + (y < x ? y : x);
     }},
};

struct Timing {
  std::vector<double> nsPerEval;
  double checksum = 0.0;

  double Median() const {
    std::vector<double> sorted = nsPerEval;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
  double Low() const {
    return *std::min_element(nsPerEval.begin(), nsPerEval.end());
  }
  double High() const {
    return *std::max_element(nsPerEval.begin(), nsPerEval.end());
  }
};

// Times one whole walk: `walk` returns the checksum.
template <typename Walk>
void TimeOnePass(Timing& timing, Walk&& walk) {
  const auto start = std::chrono::steady_clock::now();
  const double sum = walk();
  const auto stop = std::chrono::steady_clock::now();
  timing.nsPerEval.push_back(
      std::chrono::duration<double, std::nano>(stop - start).count() /
      kEvaluations);
  timing.checksum = sum;
}

// One contender: how it walks the corners, and its times.
struct Contender {
  const char* name;
  std::function<double()> walk;  // returns the checksum
  Timing timing;
};

// Our evaluator on one compiled program: one point at a time (through
// the classic language's entry, which reports a message as its text, or
// the modern one's, which reports an outcome) and in batches.
void AddOurs(std::vector<Contender>& contenders, const char* language,
             const graph3d::PostfixProgram& program) {
  const bool classic = language == std::string("classic");
  const auto onePoint = [program, classic] {
    graph3d::FormulaVariables vars;
    std::string errorText;
    return WalkCorners([&](double x, double y) {
      vars.VarX = x;
      vars.VarY = y;
      double z = 0.0;
      const bool failed =
          classic ? (z = graph3d::EvaluateProgram(vars, program, errorText),
                     !errorText.empty())
                  : graph3d::EvaluatePoint(program, vars, z) !=
                        graph3d::Outcome::kValue;
      if (failed) std::abort();  // no formula here fails
      return z;
    });
  };
  auto batchProgram = std::make_shared<graph3d::BatchProgram>(program);
  const auto batches = [batchProgram] {
    graph3d::BatchScratch scratch;
    std::vector<double> values(4 * kSegments);
    std::vector<graph3d::Outcome> outcomes(4 * kSegments);
    return WalkRows([&](const double* xs, const double* ys, std::size_t n,
                        double& sum) {
      const graph3d::BatchStop stop =
          graph3d::EvaluateBatch(*batchProgram, graph3d::FormulaVariables{},
                                 {xs, n}, {ys, n}, values, outcomes, scratch);
      if (stop.index != n) std::abort();
      for (std::size_t i = 0; i < n; ++i) sum += values[i];
    });
  };
  contenders.push_back(
      {classic ? "classic, one point" : "modern, one point", onePoint, {}});
  contenders.push_back(
      {classic ? "classic, batches" : "modern, batches", batches, {}});
}

bool Compare(const Formula& formula, int repetitions) {
  std::vector<Contender> contenders;
  if (formula.classic != nullptr) {
    graph3d::PostfixProgram program;
    std::string errorText;
    graph3d::CompileExpression(formula.classic, errorText, program);
    if (!errorText.empty()) {
      std::fprintf(stderr, "%s: %s\n", formula.classic, errorText.c_str());
      return false;
    }
    AddOurs(contenders, "classic", program);
  }
  graph3d::ModernFormula modern;
  graph3d::PostfixProgram modernProgram;
  std::string error = graph3d::CompileModernFormula(
      formula.modern, graph3d::modern::kSurfaceVariables, modern);
  if (error.empty()) error = graph3d::BindParameters(modern, {}, modernProgram);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", formula.modern, error.c_str());
    return false;
  }
  AddOurs(contenders, "modern", modernProgram);

  auto parser = std::make_shared<mu::Parser>();
  auto muX = std::make_shared<double>(0.0);
  auto muY = std::make_shared<double>(0.0);
  parser->DefineVar("x", muX.get());
  parser->DefineVar("y", muY.get());
  parser->SetExpr(formula.muparser);
  contenders.push_back({"muParser", [parser, muX, muY] {
                          return WalkCorners([&](double x, double y) {
                            *muX = x;
                            *muY = y;
                            return parser->Eval();
                          });
                        }, {}});

  // In bulk mode a variable is an array, read at each point's index.
  static std::vector<double> bulkX(4 * kSegments), bulkY(4 * kSegments);
  auto bulkParser = std::make_shared<mu::Parser>();
  bulkParser->DefineVar("x", bulkX.data());
  bulkParser->DefineVar("y", bulkY.data());
  bulkParser->SetExpr(formula.muparser);
  contenders.push_back({"muParser bulk", [bulkParser] {
                          std::vector<double> results(4 * kSegments);
                          return WalkRows([&](const double* xs, const double* ys,
                                              std::size_t n, double& sum) {
                            std::copy(xs, xs + n, bulkX.begin());
                            std::copy(ys, ys + n, bulkY.begin());
                            bulkParser->Eval(results.data(), static_cast<int>(n));
                            for (std::size_t i = 0; i < n; ++i) sum += results[i];
                          });
                        }, {}});

  const auto hand = formula.hand;
  contenders.push_back({"hand C++", [hand] { return WalkCorners(hand); }, {}});

  try {
    for (int i = 0; i < repetitions; ++i) {
      for (Contender& contender : contenders) {
        TimeOnePass(contender.timing, contender.walk);
      }
    }
  } catch (const mu::Parser::exception_type& e) {
    std::fprintf(stderr, "%s: muParser: %s\n", formula.muparser,
                 e.GetMsg().c_str());
    return false;
  }

  std::printf("%s\n", formula.modern);
  const auto timingOf = [&](const char* name) -> const Timing* {
    for (const Contender& contender : contenders) {
      if (std::string(contender.name) == name) return &contender.timing;
    }
    return nullptr;
  };
  for (const Contender& contender : contenders) {
    const Timing& t = contender.timing;
    std::printf("  %-20s %8.2f ns  (%6.2f .. %6.2f)  checksum %.17g\n",
                contender.name, t.Median(), t.Low(), t.High(), t.checksum);
  }
  const double handTime = timingOf("hand C++")->Median();
  const double muTime = timingOf("muParser")->Median();
  const double bulkTime = timingOf("muParser bulk")->Median();
  for (const char* language : {"classic", "modern"}) {
    const Timing* onePoint =
        timingOf((std::string(language) + ", one point").c_str());
    const Timing* batches =
        timingOf((std::string(language) + ", batches").c_str());
    if (onePoint == nullptr) continue;
    std::printf(
        "  %-8s one point: ours/muParser %.2f   ours/hand %.2f\n"
        "           batches:   ours/hand %.2f   muParser/ours %.2f   muParser "
        "bulk/ours %.2f\n",
        language, onePoint->Median() / muTime, onePoint->Median() / handTime,
        batches->Median() / handTime, muTime / batches->Median(),
        bulkTime / batches->Median());
  }
  std::printf("\n");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("OMP_NUM_THREADS") == nullptr) {
    setenv("OMP_NUM_THREADS", "1", 1);
    execv("/proc/self/exe", argv);  // returns only if that failed
  }
  int repetitions = 9;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--repetitions") == 0 && i + 1 < argc) {
      repetitions = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: eval_vs_peers [--repetitions N]\n");
      return 64;
    }
  }
  std::printf(
      "ns per evaluation over %.0f corners, median (lowest .. highest) of %d "
      "repetitions; muParser %s, OMP_NUM_THREADS=%s\n\n",
      kEvaluations, repetitions, mu::ParserVersion.c_str(),
      std::getenv("OMP_NUM_THREADS") ? std::getenv("OMP_NUM_THREADS") : "?");
  bool ok = true;
  for (const Formula& formula : kFormulas) ok = Compare(formula, repetitions) && ok;
  return ok ? 0 : 1;
}
