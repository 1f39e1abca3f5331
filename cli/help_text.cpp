/*
 * Prints the help, the formula language and the version on standard output, and usage errors on
 * stderr. The texts go to WriteOut piece by piece; the results of the single writes are not looked
 * at, because FinishStandardOutput comes last, reports whether anything was lost and supplies the
 * exit status. A usage error takes another path: one shortened message on stderr and the usage
 * status, with nothing added to standard output. Option names, defaults, limits and statuses are
 * written out by hand in the texts, so a change to any of them elsewhere has to be repeated here.
 */
#include "cli/help_text.h"

#include <cstdio>

#include "app/intake/formula_messages.h"
#include "cli/exit_status.h"
#include "cli/message_text.h"
#include "cli/standard_output.h"

namespace persplot::cli {
namespace {

// A usage message stays one line of a wide terminal, however long the value
// it quotes.
constexpr std::size_t kLongestUsageLine = 160;

// The compiler joins the adjacent literals into one string, so each line carries its own newline.
// Nested brackets show which options belong together: --turn stands inside those of --frames, and
// --fit, --axes and the colour options inside those of --modern. The seven blanks before the later
// commands take the width of "usage: " and keep the program names in one column.
constexpr const char* kUsage =
    "usage: persplot-cli render [FIELD OPTIONS] [--edges] [--fix-y2] [--strict]\n"
    "                           [--size WxH] [--modern [--fit] [--supersample K]\n"
    "                           [--axes] [--colour height|sides]\n"
    "                           [--palette viridis|cividis|gray]]\n"
    "                           [--frames N [--turn DEG]]\n"
    "                           [--format png|ppm|svg|pdf]\n"
    "                           -o FILE|-\n"
    "       persplot-cli eval [--x X] [--y Y] [--] FORMULA\n"
    "       persplot-cli eval --points FILE|- [--echo] [--] FORMULA\n"
    "       persplot-cli help [formula]\n"
    "       persplot-cli --help | --version\n";

// The list of exit statuses restates the enumerators of ExitStatus and adds 130, which has none
// because the program then ends by the signal. The %d and %03d are plain text here: WriteOut takes
// a string_view and no format, whereas a printf format would treat them as conversions. The
// default step of 360/N closes the circle without drawing a view twice: with --frames 36 it is 10
// degrees, and the last frame, number 35, stands 350 degrees past --alfa.
constexpr const char* kHelp =
    "Draws z = f(x,y) as a flat-shaded surface in linear perspective, as the\n"
    "persplot desktop program does, without a screen.\n"
    "\n"
    "render  makes one plot exactly as the control panel's Start would (the\n"
    "        classic picture, 500 x 500) and writes the picture to FILE. Each\n"
    "        field option takes the field's text verbatim, as typed into the\n"
    "        control panel (default in brackets):\n"
    "          --formula TEXT      f(x,y)=               [-4*exp(-x^2-y^2)]\n"
    "          --x1 --x2 TEXT      picture window, x     [-3.5] [3]\n"
    "          --y1 --y2 TEXT      picture window, y     [-4] [2.25]\n"
    "          --segm-x --segm-y   number of segments    [30] [30]\n"
    "          --bound-x1 --bound-x2   domain, x         [-2] [2]\n"
    "          --bound-y1 --bound-y2   domain, y         [-2] [2]\n"
    "          --alfa --beta --d   eye: horizontal and vertical angle\n"
    "                              (degrees), distance   [20] [30] [7]\n"
    "          --alfa-light --beta-light   light angles  [60] [30]\n"
    "        A numeric field is read as the control panel reads it: a text\n"
    "        that is not a plain number ('7,5', '3.5x') counts by its digits\n"
    "        alone (7, 35), with a warning that says so.\n"
    "        --edges     draw the cell edges (Show Edges)\n"
    "        --fix-y2    recompute the y2 field from x1, x2 and y1 first, as\n"
    "                    leaving the x1 field does in the desktop program\n"
    "        --strict    refuse a field text that is not a plain number\n"
    "                    (exit status 64) instead of warning; with --modern,\n"
    "                    undefined points also end with status 1 or 2, as in\n"
    "                    the classic picture\n"
    "        --size WxH  the picture's size, each side 1 to 16384 [500x500];\n"
    "                    the window stretches over it\n"
    "        --modern    the modern picture: heights evaluated once on the\n"
    "                    lattice, drawn right from every side (any angle,\n"
    "                    beta from -90 to 90), cut at the picture's border,\n"
    "                    with holes where the formula has no value (one line\n"
    "                    on stderr says how many; exit 0)\n"
    "          --fit     set the window so that the whole surface fills the\n"
    "                    picture, with a 5% margin\n"
    "          --supersample K  draw at K times the size (1 to 4) and\n"
    "                    average, for smooth edges\n"
    "          --axes    the box over the domain from the lowest to the\n"
    "                    highest height, with ticks at round numbers and\n"
    "                    the names x, y and z on three of its outer edges;\n"
    "                    --fit then keeps the box and its labels inside\n"
    "          --colour height  (or --color) each cell's colour from the\n"
    "                    height of its middle through the palette, in the\n"
    "                    same light, with a colour bar at the right edge;\n"
    "                    sides: the blue front and orange back [sides]\n"
    "          --palette viridis|cividis|gray  the colours of --colour\n"
    "                    height, from the lowest cell to the highest\n"
    "                    [viridis]\n"
    "          A field that cannot make a modern picture (segments not a\n"
    "          whole number from 1 to 4000, equal limits, a distance not\n"
    "          above 0, beta outside -90 to 90) is a usage error naming the\n"
    "          option.\n"
    "        -o, --output FILE   the picture file, PNG or PPM (P6) by its\n"
    "                    name's ending, or with --modern SVG or PDF: each\n"
    "                    cell a filled polygon, the labels text; - for\n"
    "                    standard output (PNG unless --format says\n"
    "                    otherwise)\n"
    "        --format png|ppm|svg|pdf   the format when the name does not\n"
    "                    tell\n"
    "        --frames N  a turntable: N plots, the horizontal angle advancing\n"
    "                    from --alfa by DEG each, to files named by a %d in\n"
    "                    FILE (%03d: three digits), numbered from 0; with\n"
    "                    --modern the heights are evaluated once for all\n"
    "                    frames\n"
    "        --turn DEG  the step between frames [360/N: one full turn]\n"
    "        The picture is written into a temporary file beside FILE and\n"
    "        renamed over it when complete: a failed write leaves an old FILE\n"
    "        as it was. FILE's directory is checked before drawing. A progress\n"
    "        bar shows on stderr when it is a terminal and the render takes a\n"
    "        while; Ctrl+C clears it and leaves no half-written file.\n"
    "\n"
    "eval    prints f(x,y) for FORMULA at X and Y (default 0), in the\n"
    "        shortest form that reads back to the same number.\n"
    "        --points FILE  reads one point \"x y\" per line of FILE (- for\n"
    "                    standard input; blank and # lines passed over) and\n"
    "                    prints one line per point: the value, or the\n"
    "                    message that replaces it\n"
    "        --echo      with --points: each line \"x y z\"\n"
    "        Put -- before a formula that starts with '-'.\n"
    "\n"
    "help formula  the formula language: numbers, operators, functions,\n"
    "        limits and messages.\n"
    "\n"
    "Options that take a value accept --name VALUE and --name=VALUE; VALUE is\n"
    "taken verbatim, even when it starts with '-' or is -h or --help.\n"
    "\n"
    "Exit status:\n"
    "  0    success\n"
    "  1    the formula could not be compiled or evaluated (message on stderr)\n"
    "  2    a floating-point fault (message on stderr, then the field that\n"
    "       caused it when one field's value makes it certain)\n"
    "  64   bad command line, or a line of --points that is no point\n"
    "  66   the --points file cannot be opened or read\n"
    "  71   memory (or another system resource) ran out\n"
    "  73   a picture file cannot be written (an old file is kept)\n"
    "  74   standard output cannot be written\n"
    "  130  interrupted by Ctrl+C\n"
    "On 1 and 2 render still writes the picture as it stands. With several\n"
    "frames or points the worst status counts.\n";

// Ends with the heading of the message list, because RunHelp prints the table right after it. The
// examples follow from the rules beside them: 2^3^2 grouped from the left is 8^2 = 64, where
// grouping from the right would give 2^9 = 512. The factorial of 13 is 6227020800; less 2^32
// (4294967296) that is 1932053504, the number shown. For 20 the low 32 bits are 2192834560, which
// is above 2147483647 and so reads as a negative number, -2102132736. A change to binding,
// thresholds or integer width in the evaluator makes these lines untrue.
constexpr const char* kFormulaHelp =
    "The formula language\n"
    "\n"
    "A formula gives z at the point (x, y), e.g. -4*exp(-x^2-y^2). Upper and\n"
    "lower case are alike. No blank may appear anywhere: 'sin x' and 'x y' are\n"
    "errors.\n"
    "\n"
    "Numbers\n"
    "  Digits with at most one decimal point, which may also be a comma: 2,\n"
    "  0.5, 0,5. The point needs a digit on both sides ('.5' and '5.' are\n"
    "  errors). There is no exponent ('1e5' is an error: write 100000) and no\n"
    "  sign of a number's own (see unary minus).\n"
    "\n"
    "Variables and constants\n"
    "  x y          the point\n"
    "  k n r s t z  always 0: they exist, but nothing sets them\n"
    "  pi           3.141592653589793\n"
    "  There is no e: write exp(1).\n"
    "\n"
    "Operators, from the strongest binding to the weakest\n"
    "  f(...)   a function of its argument in parentheses\n"
    "  ^        power\n"
    "  * /      product, quotient\n"
    "  -        unary minus\n"
    "  + -      sum, difference\n"
    "  All of them group from the left, ^ included: 2^3^2 is (2^3)^2 = 64.\n"
    "  Unary minus binds more weakly than ^, * and /: -x^2 is -(x^2), -2^2 is\n"
    "  -4, -x*y is -(x*y); write (-2)^2 for 4. A sign may stand only at the\n"
    "  start or right after '(' (a '+' there is ignored): x*-y and x^-2 are\n"
    "  errors, write x*(-y) and x^(-2). Writing two things side by side is no\n"
    "  product: 2x and xy are errors, 2pi and (x)(y) fail when evaluated.\n"
    "\n"
    "Functions (the argument always in parentheses, angles in radians)\n"
    "  sin cos tan          tan(a) is sin(a)/cos(a)\n"
    "  arctan arcsin arccos\n"
    "  exp ln\n"
    "  sqr sqrt             square, square root\n"
    "  abs                  magnitude\n"
    "  fa                   factorial of a whole number from 0 up\n"
    "\n"
    "Powers\n"
    "  a^b with a whole b is a multiplied b times (1 divided by that for a\n"
    "  negative b), for any a: (-2)^3 is -8, 0^0 is 1. It takes |b|\n"
    "  multiplications, so a huge exponent is slow. Any other b gives\n"
    "  exp(b*ln(a)), which needs a of at least 1e-15.\n"
    "\n"
    "Limits\n"
    "  A formula compiles to a program of at most 255 items (each number,\n"
    "  variable, operator and function is one); a longer one is\n"
    "  \"Chybny vyraz\".\n"
    "  fa works in 32-bit integers: exact up to fa(12) = 479001600; above\n"
    "  that the products wrap around at 32 bits (fa(13) = 1932053504,\n"
    "  fa(20) = -2102132736).\n"
    "  Zero means less than 1e-15 in magnitude for a divisor, for the base of\n"
    "  a power with a negative exponent and for cos in tan; ln needs at least\n"
    "  1e-15.\n"
    "  A result beyond the range of a double (about 1.8e308), such as\n"
    "  exp(1000) or 10^400, is the fault \"Floating point overflow\"; an\n"
    "  exponent of ^ or an argument of fa beyond the 32-bit range\n"
    "  (2147483647) is \"Invalid floating point operation\"; 1 divided by a\n"
    "  power that has shrunk to 0 is \"Floating point division by zero\".\n"
    "  A fault ends the plot, like a message, with exit status 2.\n"
    "\n"
    "Messages (as the program shows them, in Czech)\n";

// A separate literal, so that the table of messages can be printed between it and kFormulaHelp.
constexpr const char* kFormulaHelpEnd =
    "The first message or fault ends the plot (exit status 1 or 2).\n";

}  // namespace

// Returns the status so that a caller can report and leave in one statement, as RunEval and
// RunHelp do.
int UsageError(const std::string& message) {
  // The message is an argument and not the format, so a percent sign in a quoted value is printed
  // as it stands. The limit applies to the message alone; the program's name and the line pointing
  // to --help are added outside it. The temporary string from Shortened lives until fprintf has
  // returned, which keeps its c_str() valid.
  std::fprintf(stderr, "persplot-cli: %s\nsee persplot-cli --help\n",
               Shortened(message, kLongestUsageLine).c_str());
  // The status is 64 whether or not the write to stderr succeeded.
  return kExitUsage;
}

// Serves eval --help and help without a topic as well, which pass its status on as their own.
int PrintHelp() {
  WriteOut(kUsage);
  // The synopsis already ends its last line, so this newline makes an empty line before the long
  // help.
  WriteOut("\n");
  WriteOut(kHelp);
  // Buffered text may fail to reach a full disk or a closed pipe only when it is flushed, so
  // success is known no earlier than here; a loss turns the status from 0 to 74.
  return FinishStandardOutput();
}

int PrintVersion() {
  // PERSPLOT_VERSION has to be a macro for a string literal: the three pieces are joined at
  // compile time, and a number or a char pointer in the middle would not compile.
  WriteOut("persplot-cli " PERSPLOT_VERSION "\n");
  return FinishStandardOutput();
}

int RunHelp(const std::vector<std::string>& args) {
  // No topic is a request for the general help and not an error. Returning here also means that
  // front() below never sees an empty list.
  if (args.empty()) return PrintHelp();
  // The topic has to match exactly and stand alone: "help Formula" and "help formula x" both fall
  // through to the usage error.
  if (args.size() == 1 && args.front() == "formula") {
    // The order of the three writes matters: the first ends with the heading that the table
    // belongs under, and the last closes the list.
    WriteOut(kFormulaHelp);
    WriteOut(MessageMeaningsTable());
    WriteOut(kFormulaHelpEnd);
    return FinishStandardOutput();
  }
  // Reached before anything has been written to standard output, so an unknown topic leaves it
  // empty and ends with status 64.
  return UsageError("help knows only the topic formula");
}

}  // namespace persplot::cli
