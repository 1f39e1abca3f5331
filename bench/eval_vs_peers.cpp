// Our formula evaluator, one point at a time and in batches, beside
// muParser (one point at a time, and its own bulk mode) and beside the same
// formula written by hand in C++, on the 4,000,000 corners that a plot of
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
#include <string>
#include <unistd.h>
#include <vector>

#include "graph3d/draw3d.h"
#include "graph3d/expr/batch_evaluator.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"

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
  const char* ours;       // in our formula language
  const char* muparser;   // the same in muParser's
  double (*hand)(double x, double y);
};

const Formula kFormulas[] = {
    {"-4*exp(-x^2-y^2)", "-4*exp(-x^2-y^2)",
     [](double x, double y) { return -(4 * std::exp(-(x * x) - y * y)); }},
    {"sin(x)*cos(y)", "sin(x)*cos(y)",
     [](double x, double y) { return std::sin(x) * std::cos(y); }},
    {"sqrt(x^2+y^2)+ln(abs(x)+1)", "sqrt(x^2+y^2)+ln(abs(x)+1)",
     [](double x, double y) {
       return std::sqrt(x * x + y * y) + std::log(std::fabs(x) + 1);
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

bool Compare(const Formula& formula, int repetitions) {
  graph3d::TDraw3D draw;
  graph3d::PostfixProgram program;
  std::string errorText;
  graph3d::CompileExpression(formula.ours, errorText, program);
  if (!errorText.empty()) {
    std::fprintf(stderr, "%s: %s\n", formula.ours, errorText.c_str());
    return false;
  }
  const auto ours = [&] {
    return WalkCorners([&](double x, double y) {
      draw.VarX = x;
      draw.VarY = y;
      const double z = graph3d::EvaluateProgram(draw, program, errorText);
      if (!errorText.empty()) std::abort();  // no formula here fails
      return z;
    });
  };

  const graph3d::BatchProgram batchProgram(program);
  graph3d::BatchScratch scratch;
  std::vector<double> values(4 * kSegments);
  std::vector<graph3d::Outcome> outcomes(4 * kSegments);
  const auto ourBatches = [&] {
    return WalkRows([&](const double* xs, const double* ys, std::size_t n,
                        double& sum) {
      const graph3d::BatchStop stop = graph3d::EvaluateBatch(
          batchProgram, draw, {xs, n}, {ys, n}, values, outcomes, scratch);
      if (stop.index != n) std::abort();
      for (std::size_t i = 0; i < n; ++i) sum += values[i];
    });
  };

  mu::Parser parser;
  double muX = 0.0;
  double muY = 0.0;
  parser.DefineVar("x", &muX);
  parser.DefineVar("y", &muY);
  parser.SetExpr(formula.muparser);
  const auto theirs = [&] {
    return WalkCorners([&](double x, double y) {
      muX = x;
      muY = y;
      return parser.Eval();
    });
  };

  // In bulk mode a variable is an array, read at each point's index.
  static std::vector<double> bulkX(4 * kSegments), bulkY(4 * kSegments);
  std::vector<double> bulkResults(4 * kSegments);
  mu::Parser bulkParser;
  bulkParser.DefineVar("x", bulkX.data());
  bulkParser.DefineVar("y", bulkY.data());
  bulkParser.SetExpr(formula.muparser);
  const auto theirBulk = [&] {
    return WalkRows([&](const double* xs, const double* ys, std::size_t n,
                        double& sum) {
      std::copy(xs, xs + n, bulkX.begin());
      std::copy(ys, ys + n, bulkY.begin());
      bulkParser.Eval(bulkResults.data(), static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) sum += bulkResults[i];
    });
  };

  const auto byHand = [&] { return WalkCorners(formula.hand); };

  Timing ourTiming, batchTiming, muTiming, bulkTiming, handTiming;
  try {
    for (int i = 0; i < repetitions; ++i) {
      TimeOnePass(ourTiming, ours);
      TimeOnePass(batchTiming, ourBatches);
      TimeOnePass(muTiming, theirs);
      TimeOnePass(bulkTiming, theirBulk);
      TimeOnePass(handTiming, byHand);
    }
  } catch (const mu::Parser::exception_type& e) {
    std::fprintf(stderr, "%s: muParser: %s\n", formula.muparser,
                 e.GetMsg().c_str());
    return false;
  }

  const auto row = [](const char* who, const Timing& t) {
    std::printf("  %-16s %8.2f ns  (%6.2f .. %6.2f)  checksum %.17g\n", who,
                t.Median(), t.Low(), t.High(), t.checksum);
  };
  std::printf("%s\n", formula.ours);
  row("ours, one point", ourTiming);
  row("ours, batches", batchTiming);
  row("muParser", muTiming);
  row("muParser bulk", bulkTiming);
  row("hand C++", handTiming);
  std::printf(
      "  one point: ours/muParser %.2f   ours/hand %.2f\n"
      "  batches:   ours/hand %.2f   muParser/ours %.2f   muParser bulk/ours "
      "%.2f\n\n",
      ourTiming.Median() / muTiming.Median(),
      ourTiming.Median() / handTiming.Median(),
      batchTiming.Median() / handTiming.Median(),
      muTiming.Median() / batchTiming.Median(),
      bulkTiming.Median() / batchTiming.Median());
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
