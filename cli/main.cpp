// persplot-cli: the headless front end. Renders the desktop program's
// picture to a file and evaluates formulas.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/exit_status.h"

namespace persplot::cli {
namespace {

constexpr const char* kUsage =
    "usage: persplot-cli render [FIELD OPTIONS] [--edges] [--fix-y2] [--size WxH]\n"
    "                           [--modern [--fit] [--supersample K] [--strict]]\n"
    "                           -o FILE\n"
    "       persplot-cli eval [--x X] [--y Y] [--] FORMULA\n"
    "       persplot-cli --help\n";

constexpr const char* kHelp =
    "Draws z = f(x,y) as a flat-shaded surface in linear perspective, as the\n"
    "persplot desktop program does, without a screen.\n"
    "\n"
    "render  makes one plot exactly as the control panel's Start would (the\n"
    "        classic picture, 500 x 500) and writes the picture to FILE (.png\n"
    "        or .ppm, by its name).\n"
    "        Each field option takes the field's text verbatim, as typed into\n"
    "        the control panel (default in brackets):\n"
    "          --formula TEXT      f(x,y)=               [-4*exp(-x^2-y^2)]\n"
    "          --x1 --x2 TEXT      picture window, x     [-3.5] [3]\n"
    "          --y1 --y2 TEXT      picture window, y     [-4] [2.25]\n"
    "          --segm-x --segm-y   number of segments    [30] [30]\n"
    "          --bound-x1 --bound-x2   domain, x         [-2] [2]\n"
    "          --bound-y1 --bound-y2   domain, y         [-2] [2]\n"
    "          --alfa --beta --d   eye: horizontal and vertical angle\n"
    "                              (degrees), distance   [20] [30] [7]\n"
    "          --alfa-light --beta-light   light angles  [60] [30]\n"
    "        --edges     draw the cell edges (Show Edges)\n"
    "        --fix-y2    recompute the y2 field from x1, x2 and y1 first, as\n"
    "                    leaving the x1 field does in the desktop program\n"
    "        -o, --output FILE   the picture file (required)\n"
    "        --size WxH  the picture's size, each side 1 to 16384 [500x500]; the\n"
    "                    window stretches over it\n"
    "        --modern    the modern picture: heights evaluated once on the\n"
    "                    lattice, drawn right from every side (any angle,\n"
    "                    beta from -90 to 90), cut at the picture's border,\n"
    "                    with holes where the formula has no value (one line\n"
    "                    on stderr says how many; exit 0)\n"
    "          --fit     set the window so that the whole surface fills the\n"
    "                    picture, with a 5% margin\n"
    "          --supersample K  draw at K times the size (1 to 4) and average,\n"
    "                    for smooth edges\n"
    "          --strict  undefined points end with status 1 or 2, as in the\n"
    "                    classic picture\n"
    "          A field that cannot make a picture (segments not a whole number\n"
    "          from 1 to 4000, equal limits, a distance not above 0, beta\n"
    "          outside -90 to 90) is a usage error naming the option.\n"
    "        A progress bar is shown on stderr when it is a terminal.\n"
    "\n"
    "eval    prints f(x,y) for the formula at X and Y (default 0) with 17\n"
    "        significant digits. Put -- before a formula that starts with '-'.\n"
    "\n"
    "Options that take a value accept --name VALUE and --name=VALUE; VALUE is\n"
    "taken verbatim, even when it starts with '-'.\n"
    "\n"
    "Exit status:\n"
    "  0   success\n"
    "  1   the formula could not be compiled or evaluated (message on stderr)\n"
    "  2   a floating-point fault (message on stderr)\n"
    "  64  bad command line\n"
    "  73  the picture file could not be written\n"
    "On 1 and 2 render still writes the picture as it stands.\n";

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

int UsageError(const std::string& message) {
  std::fprintf(stderr, "persplot-cli: %s\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

}  // namespace persplot::cli

int main(int argc, char** argv) {
  using namespace persplot::cli;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("a command is needed");
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (IsHelp(arg)) {
      std::fputs(kUsage, stdout);
      std::fputs("\n", stdout);
      std::fputs(kHelp, stdout);
      return kExitSuccess;
    }
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args.front() == "render") return RunRender(rest);
  if (args.front() == "eval") return RunEval(rest);
  return UsageError("unknown command " + args.front());
}
