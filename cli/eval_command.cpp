// The value of a formula at one point, or at every point of a list, with
// one compiled program.
#include "cli/eval_command.h"

#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/intake/formula_fault_text.h"
#include "app/intake/formula_messages.h"
#include "app/intake/number_text.h"
#include "app/intake/surface_formula.h"
#include "app/options/arguments.h"
#include "cli/exit_status.h"
#include "cli/help_text.h"
#include "cli/parameter_settings.h"
#include "cli/message_text.h"
#include "cli/point_line.h"
#include "cli/shortest_number.h"
#include "cli/standard_output.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/outcome.h"
#include "graph3d/expr/variables.h"
#include "graph3d/fault.h"

namespace persplot::cli {
namespace {

// The outcome at one point: the value, or the message that replaces it.
struct PointResult {
  int status = kExitSuccess;
  // Meaningful while status is kExitSuccess; readers test the status first.
  double value = 0.0;
  std::string message;
  std::string classicMessage;  // the classic language's own, where it spoke
};

// The modern language's outcome at a point, with its English texts.
PointResult EvaluateModernAt(const graph3d::PostfixProgram& program,
                             const graph3d::FormulaVariables& vars) {
  PointResult result;
  // The value goes straight into the result through the reference; the outcome says whether it
  // counts.
  const graph3d::Outcome outcome =
      graph3d::EvaluatePoint(program, vars, result.value);
  if (outcome == graph3d::Outcome::kValue) return result;
  // The two kinds of failure keep their own statuses: 2 for a fault, 1 for the rest.
  // classicMessage stays empty, which makes RunEval print the message as it is.
  result.status = graph3d::IsFault(outcome) ? kExitFault : kExitFormulaError;
  result.message = graph3d::ModernMessageOf(outcome);
  return result;
}

// Every variable but x and y stays 0, as in a plot.
PointResult EvaluateAt(const graph3d::PostfixProgram& program, double x,
                       double y, bool modern) {
  // `modern` has to match the language the program was compiled for; RunEval derives both from the
  // same flag.
  PointResult result;
  graph3d::FormulaVariables vars;
  vars.VarX = x;
  vars.VarY = y;
  if (modern) return EvaluateModernAt(program, vars);
  std::string errorText;
  try {
    // The classic evaluator fails in two ways: a fault arrives as an exception, a formula message
    // through errorText. Both have to be handled before the value is used.
    result.value = graph3d::EvaluateProgram(vars, program, errorText);
  } catch (const graph3d::FloatingPointFault& fault) {
    result.status = kExitFault;
    result.message = fault.what();
    return result;
  }
  if (!errorText.empty()) {
    result.status = kExitFormulaError;
    result.message = MessageWithMeaning(errorText);
    // The bare message is kept beside the explained one, because FormulaMessageWithPlace starts
    // from the bare text.
    result.classicMessage = errorText;
  }
  return result;
}

// The formula compiled, or the exit status of its failure (reported).
std::optional<int> Compile(const SurfaceFormula& formula,
                           graph3d::PostfixProgram& program) {
  std::string errorText;
  try {
    // As in evaluation, a fault is thrown while a formula message is returned as text; an empty
    // text means the program is ready.
    errorText = CompileSurfaceFormula(formula, program);
  } catch (const graph3d::FloatingPointFault& fault) {
    std::fprintf(stderr, "%s\n", fault.what());
    return kExitFault;
  }
  if (!errorText.empty()) {
    std::fprintf(stderr, "%s\n",
                 FormulaMessageWithPlace(errorText, formula.text,
                                         formula.language)
                     .c_str());
    return kExitFormulaError;
  }
  // Empty means success here: a caller that finds a status in the result must stop, as the failure
  // is already on stderr.
  return std::nullopt;
}

// One line of output per line of points (with --echo the point before the
// value); the worst status seen.
int EvaluatePoints(const graph3d::PostfixProgram& program, bool modern,
                   std::FILE* in, const std::string& inName, bool echo) {
  int worst = kExitSuccess;
  // getline allocates and grows this buffer itself, which requires a null pointer and a zero
  // capacity at the start. One buffer serves all lines and is freed after the loop.
  char* buffer = nullptr;
  std::size_t capacity = 0;
  long lineNumber = 0;
  for (;;) {
    // The signed type matters: -1 stands for the end of the input and for a read error alike, and
    // ferror below tells them apart.
    const ssize_t length = ::getline(&buffer, &capacity, in);
    if (length < 0) break;
    std::string_view line(buffer, static_cast<std::size_t>(length));
    // The last line of a file may lack its newline, so it is removed only where present.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    // Counted before blank and comment lines are passed over, so the number in a message is the
    // line's place in the input.
    ++lineNumber;
    double x = 0.0;
    double y = 0.0;
    const PointLine kind = ReadPointLine(line, x, y);
    if (kind == PointLine::kPassedOver) continue;
    PointResult result;
    if (kind == PointLine::kPoint) {
      result = EvaluateAt(program, x, y, modern);
    } else {
      std::fprintf(stderr,
                   "persplot-cli: %s line %ld: not a point \"x y\": %s\n",
                   Shortened(inName).c_str(), lineNumber,
                   Shortened(line).c_str());
      // A bad line does not end the run: it still gets its line of output, which keeps answers and
      // points in step, and raises the final status to 64.
      result.status = kExitUsage;
      result.message = "not a point";
    }
    // Statuses 0, 2, 1 in turn leave 2; a bad line among them makes it 64.
    worst = WorseStatus(worst, result.status);
    std::string out;
    // For x+y, the line "1 2" is echoed as "1 2 3". A line that is no point is echoed as it was
    // read, followed by "not a point".
    if (echo) {
      out = kind == PointLine::kPoint
                ? ShortestText(x) + " " + ShortestText(y) + " "
                : std::string(line) + " ";
    }
    out += result.status == kExitSuccess ? ShortestText(result.value)
                                         : result.message;
    out += "\n";
    if (!WriteOut(out)) break;  // the rest would be lost as well
  }
  std::free(buffer);
  // Points answered before a read error stay printed; the error only raises the status to 66
  // unless it is already larger.
  if (std::ferror(in)) {
    std::fprintf(stderr, "persplot-cli: cannot read %s: %s\n",
                 Shortened(inName).c_str(), std::strerror(errno));
    worst = WorseStatus(worst, kExitCannotRead);
  }
  return worst;
}

// A program reading the answers as they come (a pipe, a terminal) gets
// each line at once; a file gets them in large blocks.
void AnswerLineByLine() {
  struct stat info {};
  // When fstat fails, the stream keeps its default buffering. setvbuf has to come before the first
  // output on the stream, so RunPoints calls this ahead of EvaluatePoints.
  if (::fstat(fileno(stdout), &info) == 0 && !S_ISREG(info.st_mode)) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
  }
}

int RunPoints(const graph3d::PostfixProgram& program, bool modern,
              const std::string& pointsFile, bool echo) {
  const bool fromStdin = pointsFile == "-";
  const std::string name = fromStdin ? "standard input" : pointsFile;
  std::FILE* in = fromStdin ? stdin : std::fopen(pointsFile.c_str(), "r");
  struct stat info {};
  const char* problem = nullptr;
  if (in == nullptr) {
    problem = std::strerror(errno);
  } else if (::fstat(fileno(in), &info) == 0 && S_ISDIR(info.st_mode)) {
    problem = "it is a directory";
  }
  if (problem != nullptr) {
    std::fprintf(stderr, "persplot-cli: cannot read %s: %s\n",
                 Shortened(name).c_str(), problem);
    // Standard input was not opened here and is left open.
    if (in != nullptr && !fromStdin) std::fclose(in);
    return kExitCannotRead;
  }
  AnswerLineByLine();
  const int status = EvaluatePoints(program, modern, in, name, echo);
  if (!fromStdin) std::fclose(in);
  // Lost output outranks the points' statuses: a fault (2) together with a failed flush (74) ends
  // in 74.
  return WorseStatus(status, FinishStandardOutput());
}

}  // namespace

int RunEval(const std::vector<std::string>& args) {
  std::string xText = "0";
  std::string yText = "0";
  std::string pointsFile;
  bool echo = false;
  bool help = false;
  bool modern = false;
  std::vector<std::string> sets;
  Arguments parser;
  parser.AddValue("--x", &xText);
  parser.AddValue("--y", &yText);
  parser.AddValue("--points", &pointsFile);
  parser.AddFlag("--modern", &modern);
  parser.AddList("--set", &sets);
  parser.AddFlag("--echo", &echo);
  parser.AddFlag("--help", &help);
  parser.AddFlag("-h", &help);
  std::string error;
  if (!parser.Parse(args, error)) return UsageError(error);
  // Tested after the whole line has parsed, so an unknown option beside --help is still a usage
  // error, but before FORMULA is required.
  if (help) return PrintHelp();
  if (parser.Positional().size() != 1) {
    return UsageError("eval takes exactly one FORMULA");
  }
  // Asks whether the option appeared, by its target's address. The text could not tell: --x 0
  // looks like the default, and an empty --points value looks like none.
  const bool batch = parser.Given(&pointsFile);
  if (batch && (parser.Given(&xText) || parser.Given(&yText))) {
    return UsageError("--points takes the place of --x and --y");
  }
  if (batch && pointsFile.empty()) return UsageError("--points needs a file");
  if (echo && !batch) return UsageError("--echo needs --points");

  std::optional<double> x;
  std::optional<double> y;
  // With --points both stay empty; they are dereferenced only after the batch branch has returned.
  if (!batch) {
    x = ParseNumberInRange(xText);
    y = ParseNumberInRange(yText);
    const char* kind = "must be a number in a double's range: ";
    // The parentheses build a std::string first; "--x " + kind alone would add two pointers and
    // not compile.
    if (!x) return UsageError("--x " + (kind + Shortened(xText)));
    if (!y) return UsageError("--y " + (kind + Shortened(yText)));
  }

  SurfaceFormula formula(parser.Positional().front(),
                         modern ? Renderer::kModern : Renderer::kClassic);
  if (!sets.empty() && !modern) return UsageError("--set needs --modern");
  std::vector<std::string> names;
  for (const std::string& setting : sets) {
    std::string name;
    double value = 0.0;
    if (!ParseParameterSetting(setting, name, value, error)) {
      return UsageError(error);
    }
    // Looked up before the assignment below creates the entry, so a name set twice is listed once,
    // while its later value replaces the earlier one.
    if (!formula.parameters.count(name)) names.push_back(name);
    formula.parameters[name] = value;
  }
  if (modern) WarnUnusedParameters(formula.text, names);
  graph3d::PostfixProgram program;
  if (const std::optional<int> failed = Compile(formula, program)) {
    return *failed;
  }
  if (batch) return RunPoints(program, modern, pointsFile, echo);

  const PointResult result = EvaluateAt(program, *x, *y, modern);
  // A single point reports its failure on stderr and leaves standard output empty, whereas a list
  // prints the message in the value's place.
  if (result.status != kExitSuccess) {
    // One point: room for where the formula breaks the rule (a list of
    // points keeps a line per point).
    const std::string message =
        result.classicMessage.empty()
            ? result.message
            : FormulaMessageWithPlace(result.classicMessage, formula.text,
                                      formula.language);
    std::fprintf(stderr, "%s\n", message.c_str());
    return result.status;
  }
  WriteOut(ShortestText(result.value) + "\n");
  return FinishStandardOutput();
}

}  // namespace persplot::cli
