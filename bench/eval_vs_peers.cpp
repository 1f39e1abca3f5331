// Our formula evaluator beside muParser and beside the same formula written
// by hand in C++, on the 4,000,000 corners that a plot of 1000 x 1000 cells
// over [-2, 2]^2 evaluates.
//
// The corners are visited as the plot driver visits them: four per cell,
// the shared ones again for every cell, x and y stepped forward and back so
// that their rounding is the driver's. Each contender runs the whole walk
// once per repetition, in turn, so that a slow spell of the machine hits all
// three alike; the table shows the median ns per evaluation and the spread
// (lowest..highest) over the repetitions, the ratios of the medians, and a
// checksum per contender so that a broken evaluation cannot look fast.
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
#include <vector>

#include "graph3d/draw3d.h"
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

template <typename At>
void TimeOnePass(Timing& timing, At&& at) {
  const auto start = std::chrono::steady_clock::now();
  const double sum = WalkCorners(at);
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
  const auto ours = [&](double x, double y) {
    draw.VarX = x;
    draw.VarY = y;
    const double z = graph3d::EvaluateProgram(draw, program, errorText);
    if (!errorText.empty()) std::abort();  // no formula here fails
    return z;
  };

  mu::Parser parser;
  double muX = 0.0;
  double muY = 0.0;
  parser.DefineVar("x", &muX);
  parser.DefineVar("y", &muY);
  parser.SetExpr(formula.muparser);
  const auto theirs = [&](double x, double y) {
    muX = x;
    muY = y;
    return parser.Eval();
  };

  const auto byHand = formula.hand;

  Timing ourTiming, muTiming, handTiming;
  try {
    for (int i = 0; i < repetitions; ++i) {
      TimeOnePass(ourTiming, ours);
      TimeOnePass(muTiming, theirs);
      TimeOnePass(handTiming, byHand);
    }
  } catch (const mu::Parser::exception_type& e) {
    std::fprintf(stderr, "%s: muParser: %s\n", formula.muparser,
                 e.GetMsg().c_str());
    return false;
  }

  const auto row = [](const char* who, const Timing& t) {
    std::printf("  %-12s %8.2f ns  (%6.2f .. %6.2f)  checksum %.17g\n", who,
                t.Median(), t.Low(), t.High(), t.checksum);
  };
  std::printf("%s\n", formula.ours);
  row("ours", ourTiming);
  row("muParser", muTiming);
  row("hand C++", handTiming);
  std::printf("  ours/muParser %.2f   ours/hand %.2f\n\n",
              ourTiming.Median() / muTiming.Median(),
              ourTiming.Median() / handTiming.Median());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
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
      "repetitions; muParser %s\n\n",
      kEvaluations, repetitions, mu::ParserVersion.c_str());
  bool ok = true;
  for (const Formula& formula : kFormulas) ok = Compare(formula, repetitions) && ok;
  return ok ? 0 : 1;
}
