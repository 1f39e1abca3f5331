/*
 * Turns command-line arguments and a plot file's entries into checked render options, in two
 * stages. ParseRenderArguments and ApplyPlotFile store raw texts in a RenderTexts and note which
 * options were given; ReadRenderTexts then parses and cross-checks those texts into RenderOptions
 * and stops at the first error. One option table drives the argument parser, the plot file's keys
 * and the way back from texts to a plot file. For the command line to win over a plot file,
 * ApplyPlotFile has to run before ParseRenderArguments on the same texts.
 */
#include "app/options/render_options.h"

#include <cmath>
#include <algorithm>
#include <iterator>
#include <optional>
#include <regex>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/intake/field_table.h"
#include "app/intake/number_text.h"
#include "app/intake/surface_formula.h"
#include "app/options/arguments.h"
#include "app/options/frame_names.h"
#include "app/options/line_options.h"
#include "app/options/look_options.h"
#include "app/options/parameter_setting.h"
#include "app/picture/picture_format.h"
#include "app/options/surface_options.h"
#include "app/options/text_options.h"
#include "graph3d/fault.h"

namespace persplot {
namespace {

constexpr int kMaxFrames = 1'000'000;
constexpr std::int32_t kLargestPicture = 16384;

// Each row pairs an option's name and alias with a pointer to the member that holds its text. The
// member's type decides how the option is parsed: bool is a flag, string takes a value, and a
// vector of strings may be given again.
std::vector<RenderOption> MakeOptionTable() {
  using T = RenderTexts;
  std::vector<RenderOption> table;
  // The edit fields come from their own table and point into EditFields, not RenderTexts, which is
  // why the visitors further down treat them as a separate case.
  for (const FieldRow& row : kFieldTable) {
    table.push_back({row.option, nullptr, row.member});
  }
  const RenderOption others[] = {
      {"--edges", nullptr, &T::edges},
      {"--fix-y2", nullptr, &T::fixY2},
      {"--strict", nullptr, &T::strict},
      {"--modern", nullptr, &T::modern},
      {"--fit", nullptr, &T::fit},
      {"--size", nullptr, &T::size},
      {"--supersample", nullptr, &T::supersample},
      {"--axes", nullptr, &T::axes},
      {"--colour", "--color", &T::colour},
      {"--palette", nullptr, &T::palette},
      {"--output", "-o", &T::output},
      {"--format", nullptr, &T::format},
      {"--frames", nullptr, &T::frames},
      {"--turn", nullptr, &T::turn},
      {"--box", nullptr, &T::box},
      {"--target", nullptr, &T::target},
      {"--zoom", nullptr, &T::zoom},
      {"--pan", nullptr, &T::pan},
      {"--ortho", nullptr, &T::ortho},
      {"--zlim", nullptr, &T::zlim},
      {"--shading", nullptr, &T::shading},
      {"--ambient", nullptr, &T::ambient},
      {"--specular", nullptr, &T::specular},
      {"--light", nullptr, &T::light},
      {"--background", nullptr, &T::background},
      {"--contours", nullptr, &T::contours},
      {"--contours-base", nullptr, &T::contoursBase},
      {"--mesh", nullptr, &T::mesh},
      {"--title", nullptr, &T::title},
      {"--xlabel", nullptr, &T::xlabel},
      {"--ylabel", nullptr, &T::ylabel},
      {"--zlabel", nullptr, &T::zlabel},
      {"--set", nullptr, &T::sets},
      {"--parametric", nullptr, &T::parametrics},
      {"--u", nullptr, &T::u},
      {"--v", nullptr, &T::v},
      {"--animate", nullptr, &T::animate},
      {"--help", "-h", &T::help},
  };
  table.insert(table.end(), std::begin(others), std::end(others));
  return table;
}

// "WxH" with each side a whole number from 1 to kLargestPicture.
bool ParseSize(const std::string& text, PictureSize& size) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](std::string_view digits, std::int32_t& value) {
    // Five digits are enough for 16384 and keep the sum inside 32 bits, so the range can be tested
    // after the loop.
    if (digits.empty() || digits.size() > 5) return false;
    value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= kLargestPicture;
  };
  const std::string_view all(text);
  // The split is at the first x, so in "1x2x3" the height would be "2x3", which fails on its
  // second character. The width may already be stored when the height fails.
  return side(all.substr(0, x), size.width) &&
         side(all.substr(x + 1), size.height);
}

// Options that are accepted but change nothing in the render asked for:
// each given one is worth a warning that names it.
struct IdleOptionRule {
  const char* option;
  // Continues the sentence that the option's name starts in the warning.
  const char* why;
  // Asked just for an option that was given, and with the options fully read.
  bool (*idle)(const RenderOptions&);
};

// The order of the rules is the order of the warnings. The lambdas capture nothing, which lets
// them convert to the plain function pointer in the rule.
constexpr IdleOptionRule kIdleOptionRules[] = {
    {"--palette", "colours only with --colour=height",
     [](const RenderOptions& options) {
       return options.look.colouring != Colouring::kHeight;
     }},
    {"--supersample", "does not apply to SVG and PDF, which are vectors",
     [](const RenderOptions& options) {
       return IsVectorFormat(options.format);
     }},
    {"--specular", "lights only --shading=smooth",
     [](const RenderOptions& options) {
       return options.look.shading == Shading::kFlat;
     }},
    {"--turn", "turns nothing with a single frame",
     [](const RenderOptions& options) {
       return options.frames == 1;
     }},
    {"--xlabel", "names an axis only with --axes",
     [](const RenderOptions& options) { return !options.look.axes; }},
    {"--ylabel", "names an axis only with --axes",
     [](const RenderOptions& options) { return !options.look.axes; }},
    {"--zlabel", "names z only with --axes or --colour=height",
     [](const RenderOptions& options) {
       return !options.look.axes &&
              options.look.colouring != Colouring::kHeight;
     }},
    {"--contours", "draws no lines on several or parametric surfaces",
     [](const RenderOptions& options) { return !options.surfaces.empty(); }},
    {"--mesh", "draws no lines on several or parametric surfaces",
     [](const RenderOptions& options) { return !options.surfaces.empty(); }},
    {"--contours-base", "projects nothing without --contours",
     [](const RenderOptions& options) {
       return !options.look.lines.Contours();
     }},
};

void NoteIdleOptions(const RenderTexts& texts, RenderOptions& options) {
  for (const IdleOptionRule& rule : kIdleOptionRules) {
    // For --mesh the text becomes "--mesh draws no lines on several or parametric surfaces: it has
    // no effect". The render still goes ahead.
    if (texts.Given(rule.option) && rule.idle(options)) {
      options.idleOptions.push_back(std::string(rule.option) + " " + rule.why +
                                    ": it has no effect");
    }
  }
}

bool ParseColouring(const std::string& text, Colouring& colouring) {
  if (text == "height") {
    colouring = Colouring::kHeight;
  } else if (text == "sides") {
    colouring = Colouring::kTwoColours;
  } else {
    return false;
  }
  return true;
}

// Reads the size, renderer and colouring. options.format has to be set beforehand, because the
// vector formats need --modern and are exempt from the supersampling limit.
bool ReadModernTexts(const RenderTexts& texts, RenderOptions& options,
                     std::string& error) {
  if (!texts.size.empty() && !ParseSize(texts.size, options.size)) {
    error = "--size must be WxH, each from 1 to 16384: " + texts.size;
    return false;
  }
  ModernLook& look = options.look;
  // The classic renderer accepts --size and --edges but none of the options checked here, nor a
  // vector format.
  if (!texts.modern) {
    if (texts.fit || !texts.supersample.empty() || texts.axes ||
        texts.Given("--colour") || texts.Given("--palette")) {
      error = "--fit, --supersample, --axes, --colour and --palette need "
              "--modern";
      return false;
    }
    if (IsVectorFormat(options.format)) {
      error = "SVG and PDF pictures need --modern";
      return false;
    }
  }
  if (!texts.supersample.empty()) {
    const std::string& k = texts.supersample;
    if (k.size() != 1 || k[0] < '1' || k[0] > '4') {
      error = "--supersample must be 1, 2, 3 or 4: " + k;
      return false;
    }
    // The character's distance from '0' is its value. With 3 the limit below is 16384 / 3 = 5461 a
    // side, so 5461 passes and 5462 fails. The default size is checked too when no --size was
    // given.
    look.supersample = k[0] - '0';
    // The picture is drawn at that multiple of its size.
    if (!IsVectorFormat(options.format) &&
        (options.size.width > kLargestPicture / look.supersample ||
         options.size.height > kLargestPicture / look.supersample)) {
      error = "--size times --supersample must be at most " +
              std::to_string(kLargestPicture) + " a side: " +
              std::to_string(options.size.width) + "x" +
              std::to_string(options.size.height) + " times " + k;
      return false;
    }
  }
  if (texts.Given("--colour") && !ParseColouring(texts.colour, look.colouring)) {
    error = "--colour must be height or sides: " + texts.colour;
    return false;
  }
  if (texts.Given("--palette")) {
    const std::optional<Palette> palette = PaletteNamed(texts.palette);
    if (!palette) {
      error = std::string("--palette must be ") + kPaletteNames + ": " +
              texts.palette;
      return false;
    }
    look.palette = *palette;
  }
  look.axes = texts.axes;
  look.edges = texts.edges;
  options.fit = texts.fit;
  options.renderer = texts.modern ? Renderer::kModern : Renderer::kClassic;
  return true;
}

// `count` numbers apart by ':', each well formed and finite.
bool ParseNumbers(const std::string& text, std::size_t count,
                  std::vector<double>& values) {
  // Cleared first because ReadAimTexts passes the same vector for one option after another. After
  // a failure it may hold just the leading numbers.
  values.clear();
  std::string_view rest(text);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t colon = rest.find(':');
    // A colon must be missing at the last number and present at the others. With count 3, "1:2"
    // fails at the second number, which has no colon, and "1:2:3:4" at the third, which has one.
    if ((colon == std::string_view::npos) != (k + 1 == count)) return false;
    std::optional<double> value;
    try {
      value = ParseWellFormedNumber(rest.substr(0, colon));
    } catch (const graph3d::FloatingPointFault&) {
      return false;
    }
    if (!value || !std::isfinite(*value)) return false;
    values.push_back(*value);
    if (colon != std::string_view::npos) rest.remove_prefix(colon + 1);
  }
  return true;
}

// --box, --target, --zoom, --pan, --ortho and --zlim: the box and the frame.
bool ReadAimTexts(const RenderTexts& texts, RenderOptions& options,
                  std::string& error) {
  if (!texts.ModernOnly(
          {"--box", "--target", "--zoom", "--pan", "--ortho", "--zlim"},
          error)) {
    return false;
  }
  if (!texts.modern) return true;
  ModernAim& aim = options.aim;
  std::vector<double> v;
  if (texts.Given("--box")) {
    if (texts.box == "data") {
      aim.dataUnits = true;
    } else if (ParseNumbers(texts.box, 3, v) && v[0] > 0 && v[1] > 0 &&
               v[2] > 0) {
      aim.ratios = {v[0], v[1], v[2]};
    } else {
      error = "--box must be data or X:Y:Z, three numbers above 0: " +
              texts.box;
      return false;
    }
  }
  if (texts.Given("--target")) {
    if (!ParseNumbers(texts.target, 3, v)) {
      error = "--target must be X:Y:Z, three numbers: " + texts.target;
      return false;
    }
    aim.target = graph3d::Point3{v[0], v[1], v[2]};
  }
  if (texts.Given("--zoom")) {
    if (!ParseNumbers(texts.zoom, 1, v) || !(v[0] > 0)) {
      error = "--zoom must be a number above 0: " + texts.zoom;
      return false;
    }
    aim.framing.zoom = v[0];
  }
  if (texts.Given("--pan")) {
    if (!ParseNumbers(texts.pan, 2, v)) {
      error = "--pan must be DX:DY, two numbers (fractions of the picture): " +
              texts.pan;
      return false;
    }
    aim.framing.panX = v[0];
    aim.framing.panY = v[1];
  }
  if (texts.ortho) aim.projection = graph3d::Projection::kOrthographic;
  if (texts.Given("--zlim")) {
    if (texts.zlim == "full") {
      aim.heights.kind = HeightLimitKind::kFull;
    } else if (ParseNumbers(texts.zlim, 2, v) && v[0] < v[1]) {
      aim.heights = {HeightLimitKind::kGiven, v[0], v[1]};
    } else {
      error = "--zlim must be full or Z1:Z2, two numbers, Z1 below Z2: " +
              texts.zlim;
      return false;
    }
  }
  // The Scale fields given outright keep the picture they always made.
  for (const char* name : {"--x1", "--x2", "--y1", "--y2"}) {
    // Given also holds for a name set by a plot file, so a window field there has the same effect
    // as one on the command line.
    if (texts.Given(name)) options.pictureWindow = true;
  }
  if (texts.fit || texts.fixY2) options.pictureWindow = true;
  if (options.pictureWindow) {
    // A picture window changes the default height limits to the full range; an explicit --zlim
    // still stands. This has to follow the lines that decide pictureWindow.
    if (!texts.Given("--zlim")) aim.heights.kind = HeightLimitKind::kFull;
    if (texts.Given("--zoom") || texts.Given("--pan")) {
      error = "--zoom and --pan move the frame, which a window given by "
              "--x1, --x2, --y1, --y2, --fit or --fix-y2 replaces";
      return false;
    }
  }
  return true;
}

// A whole number of frames, 1 to kMaxFrames, in plain digits.
bool ParseFrames(const std::string& text, int& frames) {
  // Seven digits are enough for the 1000000 allowed and fit a long even where that has 32 bits.
  if (text.empty() || text.size() > 7) return false;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxFrames) return false;
  frames = static_cast<int>(value);
  return true;
}

// A well-formed finite number.
bool ParseNumber(const std::string& text, double& number) {
  try {
    const std::optional<double> value = ParseWellFormedNumber(text);
    if (!value) return false;
    number = *value;
    return true;
  } catch (const graph3d::FloatingPointFault&) {
    return false;
  }
}

// Picks the format from the file name's ending, then from --format, then PNG for standard output.
// --format may repeat what the ending says but not contradict it, and it is needed when the ending
// names no known format.
bool ChooseFormat(const std::string& output, const std::string& formatText,
                  PictureFormat& format, std::string& error) {
  std::optional<PictureFormat> named;
  if (!formatText.empty()) {
    named = PictureFormatNamed(formatText);
    if (!named) {
      error = "--format must be png, ppm, svg or pdf: " + formatText;
      return false;
    }
  }
  // Standard output has no ending to go by, so --format alone can change its format.
  const std::optional<PictureFormat> byName =
      IsStandardOutput(output) ? std::nullopt : PictureFormatOfFile(output);
  if (byName && named && *byName != *named) {
    error = "--format " + formatText + " contradicts the name " + output;
    return false;
  }
  if (byName) {
    format = *byName;
  } else if (named) {
    format = *named;
  } else if (IsStandardOutput(output)) {
    format = PictureFormat::kPng;
  } else {
    error = "the output name must end in .png, .ppm, .svg or .pdf, or "
            "--format must say which: " + output;
    return false;
  }
  return true;
}

bool ReadParameterTexts(const RenderTexts& texts, RenderOptions& options,
                        std::string& error) {
  // The two are refused together here, ahead of any parsing, so that a classic render reports the
  // need for --modern and not a malformed value.
  if (!texts.modern && (!texts.sets.empty() || texts.Given("--animate"))) {
    error = "--set and --animate need --modern";
    return false;
  }
  for (std::size_t i = 0; i < texts.sets.size(); ++i) {
    std::string name;
    double value = 0.0;
    if (!ParseParameterSetting(texts.sets[i], name, value, error)) {
      // setLines runs parallel to the front of sets, so an index inside it means the setting came
      // from the plot file. This holds as long as the file's settings are appended before those of
      // the command line.
      if (i < texts.setLines.size()) {
        error = texts.plotFile + " line " + std::to_string(texts.setLines[i]) +
                ": [set] " + name + ": " + error;
      }
      return false;
    }
    // A later value of a name takes the place of the earlier one.
    if (!options.parameters.count(name)) options.parameterNames.push_back(name);
    // The name keeps its first place while the value is replaced: a=1, b=2, a=3 gives the order a,
    // b with a at 3.
    options.parameters[name] = value;
  }
  if (!texts.Given("--animate")) return true;
  // NAME:FROM:TO, FROM and TO numbers (a sign of their own allowed).
  static const std::regex kAnimation("([^:]*):([^:]*):([^:]*)");
  std::smatch parts;
  RenderOptions::Animation animation;
  // The order of the tests matters, as parts has its three groups only after a match. The parts
  // between colons hold none themselves, so a text with one colon or three does not match.
  if (!std::regex_match(texts.animate, parts, kAnimation) ||
      !IsParameterName(parts[1].str()) ||
      !ParseNumber(parts[2].str(), animation.from) ||
      !ParseNumber(parts[3].str(), animation.to)) {
    error = "--animate must be NAME:FROM:TO, a parameter's name and two "
            "numbers: " + texts.animate;
    return false;
  }
  if (!texts.Given("--frames")) {
    error = "--animate needs --frames";
    return false;
  }
  // Stored in options once the whole text and --frames have been checked, so a failed --animate
  // leaves no half-read animation behind.
  animation.name = parts[1].str();
  options.animation = animation;
  return true;
}

// Reads the frame count and turn and lists an output name for each frame. options.output has to be
// set already.
bool ReadFrameTexts(const RenderTexts& texts, RenderOptions& options,
                    std::string& error) {
  const bool framesGiven = texts.Given("--frames");
  if (framesGiven && !ParseFrames(texts.frames, options.frames)) {
    error = "--frames must be a whole number from 1 to " +
            std::to_string(kMaxFrames) + ": " + texts.frames;
    return false;
  }
  if (texts.Given("--turn")) {
    if (!framesGiven) {
      error = "--turn needs --frames";
      return false;
    }
    if (!ParseNumber(texts.turn, options.turn)) {
      error = "--turn must be a number of degrees: " + texts.turn;
      return false;
    }
  } else if (!texts.Given("--animate")) {
    // 360 / frames is the step that spreads a full turn evenly: 36 frames give 10 degrees each.
    // With --animate and no --turn the value in options is left alone, so the default full turn is
    // not added to an animation.
    options.turn = 360.0 / options.frames;  // one full turn
  }

  // A single frame may still go to standard output, even with --frames 1.
  if (IsStandardOutput(options.output) && options.frames > 1) {
    error = "several frames cannot go to standard output; name their files "
            "with %d (e.g. -o frame%03d.png)";
    return false;
  }
  // Without --frames the name is taken as it stands, '%' and all.
  if (!framesGiven || IsStandardOutput(options.output)) {
    // Copies the output name once for each frame, so that frameNames has as many entries as there
    // are frames on this path as well.
    options.frameNames.assign(static_cast<std::size_t>(options.frames),
                              options.output);
    return true;
  }
  const std::optional<FrameNamePattern> pattern =
      FrameNamePattern::Parse(options.output, error);
  if (!pattern) return false;
  // One rule whatever the count: --frames numbers its files.
  if (!pattern->NumbersFrames()) {
    // A name whose percent signs are all written "%%" parses well but has no number, so its frames
    // would share one file.
    error = "with --frames the output name needs %d for the frame number "
            "(e.g. frame%03d.png): " + options.output;
    return false;
  }
  // Numbering starts at 0: with "frame%03d.png" and 3 frames the names run from frame000.png to
  // frame002.png.
  for (int i = 0; i < options.frames; ++i) {
    options.frameNames.push_back(pattern->Name(i));
  }
  return true;
}

}  // namespace

OptionKind RenderOption::Kind() const {
  if (std::holds_alternative<bool RenderTexts::*>(target)) {
    return OptionKind::kFlag;
  }
  if (std::holds_alternative<std::string RenderTexts::*>(target)) {
    return OptionKind::kText;
  }
  if (std::holds_alternative<std::vector<std::string> RenderTexts::*>(target)) {
    return OptionKind::kList;
  }
  // What is left is a pointer into EditFields, the one kind of target not tested above.
  return OptionKind::kField;
}

std::span<const RenderOption> RenderOptionTable() {
  // Built on the first call and kept until the program ends, so the spans handed out stay valid.
  static const std::vector<RenderOption> table = MakeOptionTable();
  return table;
}

// Registers the whole option table with the parser, runs it, and translates the targets it set
// back into option names. The texts are stored unchecked. After a failure the texts met before the
// bad argument are already written, but given and positional are not updated.
bool ParseRenderArguments(const std::vector<std::string>& args,
                          RenderTexts& texts, std::string& error) {
  Arguments parser;
  // Where each option stores, to tell afterwards which were given.
  std::vector<std::pair<const void*, const char*>> stores;
  for (const RenderOption& option : RenderOptionTable()) {
    const void* store = nullptr;
    // Called for the name and then the alias. Both register the same member, so either spelling
    // marks that one address as given, and it is recorded under the main name: "-o" shows up as
    // "--output".
    auto add = [&](const char* name) {
      if (name == nullptr) return;
      std::visit(
          [&](auto member) {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, bool RenderTexts::*>) {
              parser.AddFlag(name, &(texts.*member));
              store = &(texts.*member);
            } else if constexpr (std::is_same_v<Member,
                                                 std::string RenderTexts::*>) {
              parser.AddValue(name, &(texts.*member));
              store = &(texts.*member);
            } else if constexpr (std::is_same_v<
                                     Member,
                                     std::vector<std::string> RenderTexts::*>) {
              parser.AddList(name, &(texts.*member));
              store = &(texts.*member);
            } else {
              parser.AddValue(name, &(texts.fields.*member));
              store = &(texts.fields.*member);
            }
          },
          option.target);
    };
    add(option.name);
    add(option.alias);
    stores.emplace_back(store, option.name);
  }
  // The field itself keeps the last formula, while this list receives each one in order. Parse
  // fills it while handling a value option, so --formula has to be registered as one by the loop
  // above.
  parser.AddRepeated("--formula", &texts.formulas);
  if (!parser.Parse(args, error)) return false;
  for (const auto& [store, name] : stores) {
    if (!parser.Given(store)) continue;
    texts.given.insert(name);
    // Without this WithPlotFileLine would blame a line of the plot file for a text that came from
    // the command line.
    texts.fileLines.erase(name);  // the command line's text stands
  }
  texts.positional = parser.Positional();
  return true;
}

// Reads everything about the picture apart from its output name and frames. Lists in options are
// appended to, so it expects options that have not been filled before.
bool ReadPictureTexts(const RenderTexts& texts, RenderOptions& options,
                      std::string& error) {
  options.fields = texts.fields;
  options.edges = texts.edges;
  options.fixY2 = texts.fixY2;
  options.strict = texts.strict;
  for (const FieldRow& row : kFieldTable) {
    // givenFields collects the numeric fields the user set, in the order of the field table.
    if (!row.Numeric() || !texts.Given(row.option)) continue;
    // --fix-y2 replaces the y2 field's text.
    if (options.fixY2 && row.member == &EditFields::EditY2) continue;
    options.givenFields.push_back(row.member);
  }
  // The chain stops at the first reader that fails, so its order decides which of several mistakes
  // is reported.
  return ReadModernTexts(texts, options, error) &&
         ReadAimTexts(texts, options, error) &&
         ReadLookTexts(texts, options.look, error) &&
         ReadLineTexts(texts, options.look.lines, error) &&
         ReadWordTexts(texts, options.look, error) &&
         ReadParameterTexts(texts, options, error) &&
         ReadSurfaceTexts(texts, options, error);
}

bool ReadRenderTexts(const RenderTexts& texts, RenderOptions& options,
                     std::string& error) {
  options.help = texts.help;
  // Help returns before the other checks, so it works without an output name and next to malformed
  // options.
  if (options.help) return true;
  if (!texts.positional.empty()) {
    error = "unexpected argument " + texts.positional.front();
    return false;
  }
  options.output = texts.output;
  if (options.output.empty()) {
    error = "render needs -o FILE (or -o - for standard output)";
    return false;
  }
  // The format comes first because ReadPictureTexts consults it, and the look is checked against
  // it once it has been read.
  if (!ChooseFormat(options.output, texts.format, options.format, error) ||
      !ReadPictureTexts(texts, options, error) ||
      !LookFitsFormat(options.look, options.format, error) ||
      !ReadFrameTexts(texts, options, error)) {
    return false;
  }
  // The rules look at the format, frames, look and surfaces, so they run after the readers have
  // filled them all.
  NoteIdleOptions(texts, options);
  return true;
}

bool ParseRenderOptions(const std::vector<std::string>& args,
                        RenderOptions& options, std::string& error) {
  RenderTexts texts;
  return ParseRenderArguments(args, texts, error) &&
         ReadRenderTexts(texts, options, error);
}

}  // namespace persplot

namespace persplot {
namespace {

// --parametric (and --formula given again) go to [[surface]] tables.
bool DescribesAPlot(const RenderOption& option) {
  // The name is wrapped in a string_view because comparing a plain char pointer with a literal
  // would compare addresses. --set is left out as its values travel in the plot file's parameters.
  const std::string_view name = option.name;
  return name != "--help" && name != "--set" && name != "--parametric";
}

std::vector<PlotKey> MakePlotFileKeys() {
  std::vector<PlotKey> keys;
  for (const RenderOption& option : RenderOptionTable()) {
    if (!DescribesAPlot(option)) continue;
    // The key is the long name without its two dashes: "--contours-base" becomes "contours-base".
    // The second member tells whether the key is a flag.
    keys.push_back({std::string_view(option.name).substr(2),
                    option.Kind() == OptionKind::kFlag});
  }
  return keys;
}

const RenderOption* OptionNamed(std::string_view longName) {
  for (const RenderOption& option : RenderOptionTable()) {
    // Aliases are not compared, so a plot file's key has to use the main name: "colour" is found
    // and "color" is not.
    if (longName == option.name) return &option;
  }
  return nullptr;
}

}  // namespace

std::span<const PlotKey> PlotFileKeys() {
  static const std::vector<PlotKey> keys = MakePlotFileKeys();
  return keys;
}

// Copies the file's entries into texts without checking them; ReadRenderTexts does that later. It
// overwrites what is already there, so it has to run before the command line is parsed.
void ApplyPlotFile(const PlotFile& file, RenderTexts& texts) {
  for (const PlotEntry& entry : file.settings) {
    const std::string name = "--" + entry.key;
    const RenderOption* option = OptionNamed(name);
    // A key that names no option, or one that does not describe a plot, is skipped without a
    // message.
    if (option == nullptr || !DescribesAPlot(*option)) continue;
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          if constexpr (std::is_same_v<Member, bool RenderTexts::*>) {
            // Any text other than "true" switches the flag off, yet the option still counts as
            // given below.
            texts.*member = entry.text == "true";
          } else if constexpr (std::is_same_v<Member,
                                              std::string RenderTexts::*>) {
            texts.*member = entry.text;
          } else if constexpr (std::is_same_v<Member,
                                              std::string EditFields::*>) {
            texts.fields.*member = entry.text;
          }
        },
        option->target);
    texts.given.insert(option->name);
    // Remembered so that WithPlotFileLine can point to this line. A key that occurs twice keeps
    // the later line, along with the later text.
    texts.fileLines[option->name] = entry.line;
  }
  for (const PlotEntry& parameter : file.parameters) {
    // The two lists grow together, which lets ReadParameterTexts find a setting's line by its
    // index.
    texts.sets.push_back(parameter.key + "=" + parameter.text);
    texts.setLines.push_back(parameter.line);
  }
  ApplySurfaceEntries(file, texts);
}

// The way back from texts to a plot file, through the same table and member pointers as
// ApplyPlotFile. Options that were not given are left out, so the file holds the choices made and
// not the defaults.
PlotFile PlotFileOf(const RenderTexts& texts) {
  PlotFile file;
  for (const RenderOption& option : RenderOptionTable()) {
    if (!DescribesAPlot(option) || !texts.Given(option.name)) continue;
    PlotEntry entry;
    entry.key = std::string_view(option.name).substr(2);
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          if constexpr (std::is_same_v<Member, bool RenderTexts::*>) {
            entry.text = texts.*member ? "true" : "false";
          } else if constexpr (std::is_same_v<Member,
                                              std::string RenderTexts::*>) {
            entry.text = texts.*member;
          } else if constexpr (std::is_same_v<Member,
                                              std::string EditFields::*>) {
            entry.text = texts.fields.*member;
          }
        },
        option.target);
    file.settings.push_back(std::move(entry));
  }
  // The last value of each name, in the order of first mention.
  for (const std::string& setting : texts.sets) {
    const std::size_t equals = setting.find('=');
    // A setting without an equals sign has no key to store it under and is dropped;
    // ReadParameterTexts is what reports it.
    if (equals == std::string::npos) continue;
    PlotEntry entry{setting.substr(0, equals), setting.substr(equals + 1), 0};
    const auto same = std::find_if(
        file.parameters.begin(), file.parameters.end(),
        [&](const PlotEntry& earlier) { return earlier.key == entry.key; });
    if (same != file.parameters.end()) {
      // Replacing the text in place keeps the first position: a=1, b=2, a=3 is written as a=3,
      // b=2, the order ReadParameterTexts would give.
      same->text = entry.text;
    } else {
      file.parameters.push_back(std::move(entry));
    }
  }
  AddSurfaceEntries(texts, file);
  return file;
}

// Finds the option a message is about by searching the message for option names, so an error text
// has to spell the option out to be given a line.
std::string WithPlotFileLine(const std::string& message,
                             const RenderTexts& texts) {
  if (texts.fileLines.empty()) return message;
  static const std::regex kOption("--[a-z][a-z0-9-]*");
  for (std::sregex_iterator it(message.begin(), message.end(), kOption), end;
       it != end; ++it) {
    const auto line = texts.fileLines.find(it->str());
    // Options that did not come from the plot file are passed over and the next name in the
    // message is tried. The pattern takes in hyphens, so "--contours-base" is looked up whole and
    // not as "--contours".
    if (line == texts.fileLines.end()) continue;
    return texts.plotFile + " line " + std::to_string(line->second) +
           ": key '" + line->first.substr(2) + "': " + message;
  }
  return message;
}

}  // namespace persplot
